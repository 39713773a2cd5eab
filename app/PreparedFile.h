// Brings a file named on the command line to the strict layout the viewer reads, in memory:
// as it stands when it already reads complete with objects, otherwise read forgivingly and fitted.
#pragma once

#include <string>

#include "fit/SceneFit.h"

struct PreparedFile {
    int status = 0;       // 0 ready, 1 no faces to show, 2 the file cannot be read
    std::string bytes;    // the scene in the strict layout, when ready
    std::string message;  // what was done, or what is wrong: one or two lines, each ending in \n
    bool fitted = false;  // false: shown as it stands (or not at all)
    FitReport report;     // the fit's full account, when fitted or found without faces
};

// Reads the file at `path` whole and prepares it. Leaves TheScene reset. Tools that say what
// `aseview FILE` will do with a file call this too.
PreparedFile PrepareFile(const char* path, const FitOptions& options);
