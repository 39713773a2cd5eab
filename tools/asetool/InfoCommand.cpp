// asetool info FILE [--json]: what a scene file of any layout holds and what the viewer will do
// with it. Exit 0 when summarized, 2 on a usage error or a file that cannot be read.
#include "tools/asetool/Commands.h"

#include <cstdio>
#include <string>

#include "cli/CommandLine.h"
#include "tools/lib/SceneSummary.h"

int RunInfo(int argc, char** argv) {
    CLI::App app{"Summarizes a scene file of any layout: exporter line, materials, objects with\n"
                 "their bounds, animation, the strict reader's verdict (check's line) and what\n"
                 "`aseview FILE` does with it. Exit 0 summarized, 2 usage error or a file that\n"
                 "cannot be read.",
                 "asetool info"};
    SetUpCommandLine(app);
    std::string path;
    bool json = false;
    app.add_option("FILE", path, "the scene file")->required();
    app.add_flag("--json", json, "the same as one JSON object, for scripts");
    if (const auto status = ParseCommandLine(app, std::vector<std::string>(argv, argv + argc))) {
        return *status;
    }
    std::string error;
    const auto summary = SummarizeSceneFile(path.c_str(), error);
    if (!summary) {
        std::fprintf(stderr, "asetool info: %s\n", error.c_str());
        return 2;
    }
    const std::string text = json ? FormatSummaryJson(*summary) : FormatSummaryText(*summary);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
