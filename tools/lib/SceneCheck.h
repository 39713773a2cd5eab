// What `asetool check` and `asetool dump` report for one scene file, as text and an exit status,
// so the commands stay thin and the reports can be tested without a process.
#pragma once

#include <string>

struct ToolReport {
    int exitStatus;
    std::string out;    // for standard output
    std::string error;  // for standard error
};

// Complete (0) or where the read stopped (1), plus the counts of what was loaded; 2 when the file
// cannot be opened.
ToolReport CheckSceneFile(const char* path);

// The loaded records as JSON (0, complete or not); 2 when the file cannot be opened.
ToolReport DumpSceneFile(const char* path);
