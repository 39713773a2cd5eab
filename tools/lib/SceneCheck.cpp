// Check and dump reports: each reads the file into a fresh TheScene with the viewer's reader.
// The file is opened once beforehand so that "cannot open" is told apart from a stopped read.
#include "tools/lib/SceneCheck.h"

#include <cstdio>

#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tools/lib/SceneDump.h"

namespace {

bool CanOpen(const char* path, const char* command, ToolReport& report) {
    std::FILE* probe = std::fopen(path, "rb");
    if (probe != nullptr) {
        std::fclose(probe);
        return true;
    }
    report = ToolReport{2, "", std::string("asetool ") + command + ": cannot open " + path + "\n"};
    return false;
}

std::string Printed(const char* format, auto... values) {
    char text[256];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, length < 0 ? 0 : static_cast<size_t>(length));
}

std::string StopText(const ReadStop& stop) {
    std::string text =
        Printed("stopped at line %llu: ", static_cast<unsigned long long>(stop.lineNumber));
    if (stop.atEndOfFile) {
        text += "the file ended";
    } else if (stop.found[0] == '\0') {
        text += "found a line without a keyword";
    } else {
        text += Printed("found \"%s\"", stop.found);
    }
    return text + Printed(" where \"%s\" is required\n", stop.required);
}

}  // namespace

ToolReport CheckSceneFile(const char* path) {
    ToolReport report{};
    if (!CanOpen(path, "check", report)) return report;
    ResetScene();
    const bool complete = LoadScene(path);
    report.out = complete ? "complete\n" : StopText(LastReadStop());
    unsigned long long vertices = 0;
    unsigned long long faces = 0;
    for (const GeomObject& object : TheScene.objects) {
        vertices += object.numVertex;
        faces += object.numFaces;
    }
    report.out += Printed("materials %u, objects %d, vertices %llu, faces %llu\n",
                          static_cast<unsigned>(TheScene.materialList.count), TheScene.objectCount,
                          vertices, faces);
    // A file whose lines end in LF alone never completes a line: it reads as empty.
    std::FILE* file = std::fopen(path, "rb");
    const bool hasBytes = file != nullptr && std::fgetc(file) != EOF;
    if (file != nullptr) std::fclose(file);
    if (hasBytes && LastReadStop().linesRead == 0) {
        report.out += "note: no line of the file ends in CR LF, so no line was read\n";
    }
    report.exitStatus = complete ? 0 : 1;
    return report;
}

ToolReport DumpSceneFile(const char* path) {
    ToolReport report{};
    if (!CanOpen(path, "dump", report)) return report;
    ResetScene();
    const bool complete = LoadScene(path);
    report.out = DumpSceneJson(TheScene, complete);
    report.exitStatus = 0;
    return report;
}
