// asetool dump FILE: the loaded records as JSON on standard output, whether or not the read
// was complete (exit 0); 2 for a usage error or a file that cannot be read.
#include "tools/asetool/Commands.h"

#include <cstdio>
#include <string>

#include "cli/CommandLine.h"
#include "tools/lib/SceneCheck.h"

int RunDump(int argc, char** argv) {
    CLI::App app{"Prints the records the viewer's reader loads from FILE as JSON, complete or "
                 "not.\nExit 0 printed, 2 usage error or a file that cannot be read.",
                 "asetool dump"};
    SetUpCommandLine(app);
    std::string path;
    app.add_option("FILE", path, "the scene file")->required();
    if (const auto status = ParseCommandLine(app, std::vector<std::string>(argv, argv + argc))) {
        return *status;
    }
    const ToolReport report = DumpSceneFile(path.c_str());
    std::fwrite(report.out.data(), 1, report.out.size(), stdout);
    std::fwrite(report.error.data(), 1, report.error.size(), stderr);
    return report.exitStatus;
}
