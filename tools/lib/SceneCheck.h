// What `asetool check` and `asetool dump` report for one scene file, as text and an exit status,
// so the commands stay thin and the reports can be tested without a process.
#pragma once

#include <string>

struct ToolReport {
    int exitStatus;
    std::string out;    // for standard output
    std::string error;  // for standard error
};

// The exit statuses of `asetool check`.
enum CheckStatus {
    CheckComplete = 0,       // read complete, at least one object
    CheckStopped = 1,        // the read stopped at a line
    CheckCannotRead = 2,     // a directory, a file that cannot be opened or read (or bad usage)
    CheckNothingToDraw = 3,  // read complete, but without any object
};

// Why `path` cannot be read as a scene file at all ("X is a directory", "cannot open X: REASON"),
// or empty when it opens as a file.
std::string SceneFileProblem(const char* path);

// A strict read of `path` into a fresh TheScene, as the viewer reads it. For the tools a path
// that is a directory, cannot be opened or fails to read is an error (`error` says which, for
// a line "COMMAND: error"); the viewer would take it for an empty or shortened file.
struct ToolRead {
    bool complete = false;
    std::string error;
};
ToolRead ReadSceneForTool(const char* path);

// After a complete read: why it holds no object (the file is empty, no line ends in CR LF, or
// what stands where an object block may begin), for a person; empty when it holds objects.
std::string NothingToDrawReason(const char* path);

// The verdict line of `check` for the read just made: "complete", "complete, but nothing to
// draw: REASON", or "stopped at line N: ...". No line end.
std::string CheckVerdict(const char* path, bool complete);

// Complete (0), stopped (1) or nothing to draw (3), each with a counts line; 2 when the file
// cannot be read.
ToolReport CheckSceneFile(const char* path);

// The loaded records as JSON (0, complete or not); 2 when the file cannot be read.
ToolReport DumpSceneFile(const char* path);
