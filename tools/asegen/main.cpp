// asegen: writes a generated scene file in the viewer's layout, from a few faces to any size.
// Exit 0 when the file was written, 2 on bad arguments or when it cannot be written.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "fit/ReportText.h"
#include "fit/SceneWriter.h"
#include "tools/lib/SceneGenerator.h"

namespace {

// Where --demo writes when no --out is given: the scene run.sh shows, from the checkout's top.
constexpr const char DemoPath[] = "demo/zz.ase";
// 2^40 bytes is the 1T ceiling named in the --bytes validator's message.
constexpr uint64_t MaxBytes = uint64_t{1} << 40;

// from_chars must consume the whole text. "12x", an empty text and a sign on an unsigned type all
// fail.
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
    // Dividing the limit by the unit rejects overflow before the multiply. For G, 2^40/2^30 =
    // 1024, so "1024G" passes and "1025G" fails.
    if (!ParseNumber(text, count) || count > MaxBytes / unit) return false;
    bytes = count * unit;
    return true;
}

// Splits on commas and looks up each piece. When no comma remains, the rest of the list is the
// last piece. A trailing comma leaves an empty rest, which ends the loop, so "sphere," is
// accepted. An empty list fails because no shape was added.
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

// CLI11 treats an empty returned string as valid. Any other string becomes the error shown to the
// user, and the parsed value is thrown away here.
CLI::Validator ByteSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t bytes = 0;
            if (ParseBytes(text, bytes)) return {};
            return "\"" + text + "\" is not a size from 0 to 1T (a whole number, optionally " +
                   "followed by K, M or G)";
        },
        "SIZE[K|M|G]");
}

// Only checks the list; main parses it again into the options after the command line is accepted.
CLI::Validator ShapeList() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::vector<ShapeKind> shapes;
            if (ParseShapes(text, shapes)) return {};
            return "\"" + text + "\" is not a comma-separated list of sphere, torus, cube, " +
                   "cylinder, cone, knot";
        },
        "LIST");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a generated scene in the viewer's layout. --demo writes the demo scene\n"
                 "(to demo/zz.ase unless --out says otherwise); the other options change it.\n"
                 "Exit 0 written, 2 usage error or a file that cannot be written.",
                 "asegen"};
    SetUpCommandLine(app);
    bool demo = false;
    bool animate = false;
    std::string shapes;
    std::string bytes;
    std::string out;
    // Option values land here, not in the options built below. They are copied over only when the
    // option was given, so an unused option never replaces a --demo value with a plain default.
    GeneratorOptions given;
    app.add_flag("--demo", demo, "start from the demo scene (five shapes, seed 7)");
    app.add_option("--shapes", shapes,
                   "shapes used in turn, one per object: sphere, torus, cube, cylinder, cone, knot "
                   "(default sphere)")
        ->option_text("LIST")
        ->check(ShapeList());
    app.add_option("--objects", given.objectCount,
                   "number of objects, 1 to 65535 (default: one per shape)")
        ->option_text("N")
        ->check(WholeNumberFrom(1, 65535));
    app.add_option("--detail", given.detail,
                   "segments along a shape's short way round, 1 to 1000 (default 12)")
        ->option_text("N")
        ->check(WholeNumberFrom(1, 1000));
    app.add_flag("--animate", animate, "give each object key animation");
    app.add_option("--keys", given.animationKeys,
                   "keys per animation controller, 1 to 100000 (default 4)")
        ->option_text("N")
        ->check(WholeNumberFrom(1, 100000));
    app.add_option("--seed", given.seed,
                   "varies colours and animation keys, 0 to 4294967295 (default 1)")
        ->option_text("N")
        ->check(WholeNumberFrom(0, 4294967295));
    app.add_option("--radius", given.sceneRadius,
                   "radius the scene stays within, above 0 and at most 1e30 (default 40)")
        ->option_text("R")
        ->check(NumberAbove(0, 1e30));
    app.add_option("--bytes", bytes,
                   "repeat objects until the file is about this size (at most 1T)")
        ->option_text("SIZE[K|M|G]")
        ->check(ByteSize());
    CLI::Option* outOption = app.add_option("--out", out, "the file to write")->option_text("FILE");
    if (const auto status = ParseCommandLine(app, argc, argv)) return *status;

    // The demo's values first; options given on the command line change them.
    GeneratorOptions options = demo ? DemoSceneOptions() : GeneratorOptions{};
    // The validator has already accepted this text, so the result of ParseShapes is not checked
    // again.
    if (!shapes.empty()) ParseShapes(shapes, options.shapes);
    if (app.count("--objects")) options.objectCount = given.objectCount;
    if (app.count("--detail")) options.detail = given.detail;
    if (app.count("--keys")) options.animationKeys = given.animationKeys;
    if (app.count("--seed")) options.seed = given.seed;
    if (app.count("--radius")) options.sceneRadius = given.sceneRadius;
    if (!bytes.empty()) ParseBytes(bytes, options.targetBytes);
    // The flag can only turn animation on; without it, the demo's own setting stays.
    options.animate = options.animate || animate;
    // Without --out, only --demo may proceed, and it writes to the demo path relative to the
    // working directory.
    if (outOption->count() == 0) {
        if (!demo) return ReportUsageError(app, "--out is required (only --demo has a default)");
        out = DemoPath;
    }

    Scene scene = GenerateScene(options);
    if (!WriteSceneFile(scene, out.c_str())) {
        // The hint about the working directory is added only when the demo's default path was
        // used.
        const bool demoDefault = outOption->count() == 0;
        std::fprintf(stderr, "asegen: cannot write %s%s\n", out.c_str(),
                     demoDefault ? " (run from the top of the checkout, or give --out FILE)" : "");
        return 2;
    }
    // Faces are summed in 64 bits because up to 65535 objects each add their own count.
    uint64_t faces = 0;
    for (const GeomObject& object : scene.objects)
        faces += object.numFaces;
    std::printf("%s: %s, %s\n", out.c_str(),
                Counted(static_cast<uint64_t>(scene.objectCount), "object").c_str(),
                Counted(faces, "face").c_str());
    return 0;
}
