// One FILE in, one report out: the command line and printing that check and dump share.
#include "tools/asetool/FileReportCommand.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

int RunFileReportCommand(int argc, char** argv, const char* description, const char* name,
                         ToolReport (*makeReport)(const char* path)) {
    CLI::App app{description, name};
    SetUpCommandLine(app);
    std::string path;
    app.add_option("FILE", path, "the scene file")->required();
    if (const auto status = ParseCommandLine(app, std::vector<std::string>(argv, argv + argc))) {
        return *status;
    }
    const ToolReport report = makeReport(path.c_str());
    std::fwrite(report.out.data(), 1, report.out.size(), stdout);
    std::fwrite(report.error.data(), 1, report.error.size(), stderr);
    return report.exitStatus;
}
