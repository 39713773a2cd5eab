// asetool check FILE: whether the scene file reads complete, where a stopped read stopped, and
// what was loaded. Exit 0 complete, 1 stopped, 3 nothing to draw, 2 usage or read error.
#include "tools/asetool/Commands.h"

#include <cstdio>
#include <string>

#include "cli/CommandLine.h"
#include "tools/lib/SceneCheck.h"

int RunCheck(int argc, char** argv) {
    CLI::App app{"Reads FILE as the viewer does and says whether the read is complete.\n"
                 "Exit 0 complete, 1 stopped, 3 complete but nothing to draw,\n"
                 "2 usage error or a file that cannot be read.",
                 "asetool check"};
    SetUpCommandLine(app);
    std::string path;
    app.add_option("FILE", path, "the scene file")->required();
    if (const auto status = ParseCommandLine(app, std::vector<std::string>(argv, argv + argc))) {
        return *status;
    }
    const ToolReport report = CheckSceneFile(path.c_str());
    std::fwrite(report.out.data(), 1, report.out.size(), stdout);
    std::fwrite(report.error.data(), 1, report.error.size(), stderr);
    return report.exitStatus;
}
