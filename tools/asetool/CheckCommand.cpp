// asetool check FILE: whether the scene file reads complete, where a stopped read stopped, and
// what was loaded. Exit 0 complete, 1 stopped, 3 nothing to draw, 2 usage or read error.
#include "tools/asetool/Commands.h"
#include "tools/asetool/FileReportCommand.h"

int RunCheck(int argc, char** argv) {
    return RunFileReportCommand(argc, argv,
                                "Reads FILE as the viewer does and says whether the read is "
                                "complete.\nExit 0 complete, 1 stopped, 3 complete but nothing to "
                                "draw,\n2 usage error or a file that cannot be read.",
                                "asetool check", CheckSceneFile);
}
