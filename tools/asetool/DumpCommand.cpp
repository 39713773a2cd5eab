// asetool dump FILE: the loaded records as JSON on standard output, whether or not the read
// was complete (exit 0); 2 for a usage error or a file that cannot be read.
#include "tools/asetool/Commands.h"
#include "tools/asetool/FileReportCommand.h"

int RunDump(int argc, char** argv) {
    return RunFileReportCommand(argc, argv,
                                "Prints the records the viewer's reader loads from FILE as JSON, "
                                "complete or not.\nExit 0 printed, 2 usage error or a file that "
                                "cannot be read.",
                                "asetool dump", DumpSceneFile);
}
