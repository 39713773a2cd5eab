// asetool dump FILE: the loaded records as JSON on standard output, whether or not the read
// was complete (exit 0); 2 for a usage error or an unopenable file.
#include "tools/asetool/Commands.h"

#include <cstdio>

#include "tools/lib/SceneCheck.h"

int RunDump(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: asetool dump FILE\n");
        return 2;
    }
    const ToolReport report = DumpSceneFile(argv[0]);
    std::fwrite(report.out.data(), 1, report.out.size(), stdout);
    std::fwrite(report.error.data(), 1, report.error.size(), stderr);
    return report.exitStatus;
}
