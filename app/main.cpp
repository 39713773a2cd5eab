// The viewer. With no argument it hands over to WinMain as it stands: "zz.ase", no words, exit
// status 0, or 5 (E_FAIL's low 8 bits) without a display. With FILE it prepares that file's
// scene in memory first, then runs the same WinMain on it.
#include "app/Application.h"
#include "app/FitOptionFlags.h"
#include "app/PreparedFile.h"
#include "app/SceneSource.h"

#include "cli/CommandLine.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int RunViewer() {
    char commandLine[] = "";  // WinMain reads no command line
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL);
}

int ViewFile(const std::string& path, const FitOptions& options) {
    PreparedFile prepared = PrepareFile(path.c_str(), options);
    std::fputs(prepared.message.c_str(), stderr);
    if (prepared.status != 0) return prepared.status;
    UseSceneBytes(std::move(prepared.bytes));
    const int result = RunViewer();
    if (result == E_FAIL) std::fputs("no display: set DISPLAY, or ASEVIEW_HEADLESS=1\n", stderr);
    return result;
}

int ViewFromCommandLine(int argc, char** argv) {
    CLI::App app{"Shows a scene file's objects turning as lit lines, until Escape or F12.\n"
                 "Without FILE it shows zz.ase from the current folder as it stands. A FILE in\n"
                 "another layout is fitted in memory: centred, scaled to fill the view, turned\n"
                 "from Z-up to Y-up with its broad side first, and kept whole.",
                 "aseview"};
    SetUpCommandLine(app);
    std::string path;
    FitOptions options;
    app.add_option("FILE", path, "the scene file to show")->required();
    AddFitOptionFlags(app, options);
    if (const auto status = ParseCommandLine(app, argc, argv)) return *status;
    return ViewFile(path, options);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc <= 1) return RunViewer();
    try {
        return ViewFromCommandLine(argc, argv);
    } catch (const std::exception& error) {  // e.g. no memory left for a huge file
        std::fprintf(stderr, "aseview: %s\n", error.what());
        return 2;
    }
}
