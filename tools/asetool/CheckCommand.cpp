// asetool check FILE: whether the scene file reads complete, where a stopped read stopped,
// and what was loaded. Exit 0 complete, 1 stopped, 2 usage error or unopenable file.
#include "tools/asetool/Commands.h"

#include <cstdio>

#include "tools/lib/SceneCheck.h"

int RunCheck(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: asetool check FILE\n");
        return 2;
    }
    const ToolReport report = CheckSceneFile(argv[0]);
    std::fwrite(report.out.data(), 1, report.out.size(), stdout);
    std::fwrite(report.error.data(), 1, report.error.size(), stderr);
    return report.exitStatus;
}
