// asetool fit: reads any scene file forgivingly and writes it in the viewer's layout, within its
// render limits. Exit 0 when OUT was written, 1 when IN has no geometry, 2 on usage or I/O errors.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "tools/asetool/Commands.h"

namespace {

int FitUsage(const char* problem) {
    if (problem) std::fprintf(stderr, "asetool fit: %s\n", problem);
    std::fprintf(stderr, "usage: asetool fit IN.ase OUT.ase [--center] [--scale-to R]\n");
    return 2;
}

bool ParseRadius(const char* text, float& radius) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value > 0) || value > 1e30) return false;
    radius = static_cast<float>(value);
    return true;
}

}  // namespace

int RunFit(int argc, char** argv) {
    const char* paths[2] = {nullptr, nullptr};
    int pathCount = 0;
    FitOptions options;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--center") == 0) {
            options.center = true;
        } else if (std::strcmp(argv[i], "--scale-to") == 0) {
            if (i + 1 >= argc || !ParseRadius(argv[i + 1], options.scaleTo)) {
                return FitUsage("--scale-to needs a radius above 0");
            }
            ++i;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return FitUsage("unknown option");
        } else if (pathCount < 2) {
            paths[pathCount++] = argv[i];
        } else {
            return FitUsage("too many arguments");
        }
    }
    if (pathCount != 2) return FitUsage(nullptr);

    LooseScene in;
    if (!ReadLooseSceneFile(paths[0], in)) {
        std::fprintf(stderr, "asetool fit: cannot read %s\n", paths[0]);
        return 2;
    }
    Scene out;
    FitReport report;
    bool hasGeometry = FitScene(in, options, out, report);
    std::fputs(FormatFitReport(report).c_str(), stdout);
    if (!hasGeometry) {
        std::fprintf(stderr, "asetool fit: %s has no faces to show; nothing written\n", paths[0]);
        return 1;
    }
    if (!WriteSceneFile(out, paths[1])) {
        std::fprintf(stderr, "asetool fit: cannot write %s\n", paths[1]);
        return 2;
    }
    return 0;
}
