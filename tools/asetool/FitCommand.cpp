// asetool fit: reads any scene file forgivingly and writes it in the viewer's layout, within its
// render limits and placed for the view as `aseview IN` shows it. Exit 0 when OUT was written,
// 1 when IN has no geometry, 2 on usage or I/O errors.
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/FitOptionFlags.h"
#include "cli/CommandLine.h"
#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "tools/asetool/Commands.h"
#include "tools/lib/SceneCheck.h"

namespace {

// True when both paths name one file (also through links), so writing OUT would destroy IN.
bool SameFile(const std::string& in, const std::string& out) {
    struct stat a {
    }, b{};
    if (::stat(in.c_str(), &a) != 0 || ::stat(out.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes beside OUT and renames over it, so a failed write never leaves half a file at OUT.
// The temporary file keeps OUT's folder (a rename cannot cross file systems).
bool WriteWhole(const Scene& scene, const std::string& out) {
    const std::string temporary = out + ".fit-" + std::to_string(::getpid()) + ".tmp";
    if (!WriteSceneFile(scene, temporary.c_str())) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunFit(int argc, char** argv) {
    CLI::App app{"Reads any layout of the scene format and writes the viewer's strict layout,\n"
                 "within its render limits and placed for the view as `aseview IN` shows it.",
                 "asetool fit"};
    SetUpCommandLine(app);
    std::string in, out;
    FitOptions options;
    app.add_option("IN", in, "the scene file to read")->required();
    app.add_option("OUT", out, "the file to write (never IN itself)")->required();
    app.add_flag("--center", options.center,
                 "centre the model (the default; --keep-position turns it off)");
    app.add_option("--scale-to", options.scaleTo,
                   "the distance of the farthest vertex from the centre (default 40: fills "
                   "the view)")
        ->option_text("R")
        ->check(NumberAbove(0, 1e30));
    AddFitOptionFlags(app, options);
    app.add_flag("--triangles", options.triangles,
                 "write the real triangles and the file's own colours, for other tools (the "
                 "default writes index triples tracing the visible edges, in colours legible "
                 "on white)");
    if (const auto status = ParseCommandLine(app, std::vector<std::string>(argv, argv + argc))) {
        return *status;
    }

    if (SameFile(in, out)) {
        std::fprintf(stderr, "asetool fit: OUT is IN (%s); nothing written\n", out.c_str());
        return 2;
    }
    LooseScene scene;
    if (const std::string problem = SceneFileProblem(in.c_str()); !problem.empty()) {
        std::fprintf(stderr, "asetool fit: %s\n", problem.c_str());
        return 2;
    }
    if (!ReadLooseSceneFile(in.c_str(), scene)) {
        std::fprintf(stderr, "asetool fit: cannot read %s\n", in.c_str());
        return 2;
    }
    Scene fitted;
    FitReport report;
    bool hasGeometry = FitScene(scene, options, fitted, report);
    std::fputs(FormatFitReport(report).c_str(), stdout);
    if (!hasGeometry) {
        std::fprintf(stderr, "asetool fit: %s has no faces to show; nothing written\n", in.c_str());
        return 1;
    }
    if (!WriteWhole(fitted, out)) {
        std::fprintf(stderr, "asetool fit: cannot write %s\n", out.c_str());
        return 2;
    }
    return 0;
}
