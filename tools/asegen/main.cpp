// asegen: writes a generated scene file in the viewer's layout, from a few faces to any size.
// Exit 0 when the file was written, 2 on bad arguments or when it cannot be written.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/lib/SceneGenerator.h"
#include "fit/SceneWriter.h"

namespace {

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "asegen: %s\n", problem);
    std::fprintf(stderr,
                 "usage: asegen [--demo] [--shapes sphere,torus,cube,cylinder,cone,knot]\n"
                 "              [--objects N] [--detail N] [--animate] [--keys N] [--seed N]\n"
                 "              [--radius R] [--bytes SIZE[K|M|G]] --out FILE\n");
    return 2;
}

template <typename T> bool ParseNumber(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "100M" -> 100 * 2^20; plain numbers are bytes.
bool ParseBytes(std::string_view text, uint64_t& bytes) {
    uint64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'K':
        case 'k':
            unit = uint64_t{1} << 10;
            break;
        case 'M':
        case 'm':
            unit = uint64_t{1} << 20;
            break;
        case 'G':
        case 'g':
            unit = uint64_t{1} << 30;
            break;
        default:
            break;
        }
        if (unit != 1) text.remove_suffix(1);
    }
    uint64_t count = 0;
    if (!ParseNumber(text, count) || count > (uint64_t{1} << 40) / unit) return false;
    bytes = count * unit;
    return true;
}

bool ParseShapes(std::string_view list, std::vector<ShapeKind>& shapes) {
    shapes.clear();
    while (!list.empty()) {
        size_t comma = list.find(',');
        auto shape = ShapeFromName(list.substr(0, comma));
        if (!shape) return false;
        shapes.push_back(*shape);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return !shapes.empty();
}

}  // namespace

int main(int argc, char** argv) {
    GeneratorOptions options;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        std::string_view value = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
        bool ok = true;
        if (arg == "--demo") {
            options = DemoSceneOptions();
            continue;
        }
        if (arg == "--animate") {
            options.animate = true;
            continue;
        }
        if (!hasValue) return Usage(("missing value after " + std::string(arg)).c_str());
        if (arg == "--out") {
            out = argv[i + 1];
        } else if (arg == "--shapes") {
            ok = ParseShapes(value, options.shapes);
        } else if (arg == "--objects") {
            ok = ParseNumber(value, options.objectCount) && options.objectCount > 0 &&
                 options.objectCount <= 65535;
        } else if (arg == "--detail") {
            ok =
                ParseNumber(value, options.detail) && options.detail >= 1 && options.detail <= 1000;
        } else if (arg == "--keys") {
            ok = ParseNumber(value, options.animationKeys) && options.animationKeys >= 1 &&
                 options.animationKeys <= 100000;
        } else if (arg == "--seed") {
            ok = ParseNumber(value, options.seed);
        } else if (arg == "--radius") {
            ok = ParseNumber(value, options.sceneRadius) && options.sceneRadius > 0 &&
                 options.sceneRadius < 1e30f;
        } else if (arg == "--bytes") {
            ok = ParseBytes(value, options.targetBytes);
        } else {
            return Usage(("unknown option " + std::string(arg)).c_str());
        }
        if (!ok) return Usage(("bad value for " + std::string(arg)).c_str());
        ++i;
    }
    if (!out) return Usage("--out FILE is required");

    Scene scene = GenerateScene(options);
    if (!WriteSceneFile(scene, out)) {
        std::fprintf(stderr, "asegen: cannot write %s\n", out);
        return 2;
    }
    size_t faces = 0;
    for (const GeomObject& object : scene.objects)
        faces += object.numFaces;
    std::printf("%s: %d objects, %zu faces\n", out, scene.objectCount, faces);
    return 0;
}
