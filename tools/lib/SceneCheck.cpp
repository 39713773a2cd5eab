// Check and dump reports: each reads the file into a fresh TheScene with the viewer's reader.
// A directory, an unopenable file and a failed read are told apart from a stopped or empty read.
#include "tools/lib/SceneCheck.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fit/ReportText.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tools/lib/SceneDump.h"

namespace {}  // namespace

// Checks for a directory first, since opening one for reading may not fail. The error_code keeps
// is_directory from throwing. errno is read right after the failed fopen, so the message names
// that failure. An empty string means the file could be opened.
std::string SceneFileProblem(const char* path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return std::string(path) + " is a directory";
    std::FILE* probe = std::fopen(path, "rb");
    if (probe == nullptr) {
        return std::string("cannot open ") + path + ": " + std::strerror(errno);
    }
    std::fclose(probe);
    return {};
}

namespace {

// A negative result from snprintf gives an empty string; the text is built in a 256-byte buffer.
std::string Printed(const char* format, auto... values) {
    char text[256];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, length < 0 ? 0 : static_cast<size_t>(length));
}

std::string StopText(const ReadStop& stop) {
    std::string text =
        Printed("stopped at line %llu: ", static_cast<unsigned long long>(stop.lineNumber));
    if (stop.atEndOfFile) {
        text += "the file ended";
    } else if (stop.found[0] == '\0') {
        text += "found a line without a keyword";
    } else {
        text += Printed("found \"%s\"", stop.found);
    }
    return text + Printed(" where \"%s\" is required", stop.required);
}

bool FileIsEmpty(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    // A file that cannot be opened is also reported as empty.
    const bool empty = file == nullptr || std::fgetc(file) == EOF;
    if (file != nullptr) std::fclose(file);
    return empty;
}

// Counts whatever the last read left in TheScene, so it must run after ReadSceneForTool.
std::string CountsLine() {
    uint64_t vertices = 0;
    uint64_t faces = 0;
    for (const GeomObject& object : TheScene.objects) {
        vertices += object.numVertex;
        faces += object.numFaces;
    }
    return Counted(TheScene.materialList.count, "material") + ", " +
           Counted(static_cast<uint64_t>(TheScene.objectCount), "object") + ", " +
           Counted(vertices, "vertex", "vertices") + ", " + Counted(faces, "face") + "\n";
}

}  // namespace

// Rejects directories and unopenable files before touching the scene. The reset stops a previous
// read's records from mixing into this one. An open or read failure noted by the reader becomes an
// error, and callers check that before looking at complete.
ToolRead ReadSceneForTool(const char* path) {
    ToolRead read;
    read.error = SceneFileProblem(path);
    if (!read.error.empty()) return read;
    ResetScene();
    read.complete = LoadScene(path);
    const ReadStop& stop = LastReadStop();
    if (stop.cannotOpen) {
        read.error = std::string("cannot open ") + path;
    } else if (stop.readError != 0) {
        read.error = std::string("cannot read ") + path + ": " + std::strerror(stop.readError);
    }
    return read;
}

// Depends on LastReadStop from the preceding read. The checks go in order: objects present, empty
// file, no line read (a file of LF-only endings), then where the object list ended. The last step
// reports either the end of file or the keyword found in place of *GEOMOBJECT.
std::string NothingToDrawReason(const char* path) {
    if (TheScene.objectCount > 0) return {};
    if (FileIsEmpty(path)) return "the file is empty";
    const ReadStop& stop = LastReadStop();
    if (stop.linesRead == 0) {
        return "no line ends in CR LF (LF alone does not end a line), so no line was read";
    }
    const KeywordPlace& end = stop.objectListEnd;
    if (end.atEndOfFile) {
        return Printed("no object block: the file ends at line %llu, where one could begin",
                       static_cast<unsigned long long>(end.lineNumber));
    }
    return Printed("no object block where one may begin: line %llu holds \"%s\", not "
                   "\"*GEOMOBJECT\"",
                   static_cast<unsigned long long>(end.lineNumber), end.found);
}

std::string CheckVerdict(const char* path, bool complete) {
    // A stopped read reports only where it stopped; the nothing-to-draw check applies only to a
    // complete read.
    if (!complete) return StopText(LastReadStop());
    const std::string reason = NothingToDrawReason(path);
    return reason.empty() ? "complete" : "complete, but nothing to draw: " + reason;
}

// A read error leaves the standard output empty and puts the message on standard error. Otherwise
// the verdict and the counts line are printed, and a complete read with no objects adds a hint
// about aseview.
ToolReport CheckSceneFile(const char* path) {
    const ToolRead read = ReadSceneForTool(path);
    if (!read.error.empty())
        return ToolReport{CheckCannotRead, "", "asetool check: " + read.error + "\n"};
    ToolReport report{};
    report.out = CheckVerdict(path, read.complete) + "\n" + CountsLine();
    if (!read.complete) {
        report.exitStatus = CheckStopped;
    } else if (TheScene.objectCount == 0) {
        report.exitStatus = CheckNothingToDraw;
        report.out += std::string("hint: `aseview ") + path +
                      "` reads any layout and fits it to what the viewer draws\n";
    } else {
        report.exitStatus = CheckComplete;
    }
    return report;
}

ToolReport DumpSceneFile(const char* path) {
    const ToolRead read = ReadSceneForTool(path);
    if (!read.error.empty()) return ToolReport{2, "", "asetool dump: " + read.error + "\n"};
    // Dumps whatever records were loaded, even after a stopped read, and passes the complete flag
    // along into the JSON.
    return ToolReport{0, DumpSceneJson(TheScene, read.complete), ""};
}
