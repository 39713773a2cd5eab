// Gathers a file's summary from both readers: the forgiving one for what the file holds, the
// strict one for check's verdict; and the plan of `aseview FILE` for what the viewer will show.
#include "tools/lib/SceneSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fit/TolerantReader.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tools/lib/SceneCheck.h"
#include "tools/lib/ViewPlan.h"

namespace {

// Caps the bytes FirstLine keeps, so a file with no newline near its start gives a bounded
// exporter line rather than its whole content.
constexpr size_t MaxExporterLine = 200;

// A text field as a person reads it: without the quotes the file puts around it.
std::string Unquoted(const char* text) {
    // Drops a quote from both ends when both are there. A lone opening quote, as in a field cut
    // short, is dropped alone. For example, "Box01" in quotes gives Box01, and a leading quote
    // followed by Box gives Box. A single quote character has size 1, so it fails the first test
    // and the second returns an empty string.
    std::string value(text);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '"') return value.substr(1);
    return value;
}

// Reads byte by byte until the first newline, the end of file or MaxExporterLine bytes, whichever
// comes first. A file that cannot be opened gives an empty line. Trailing CR, blanks and tabs are
// trimmed, so a CRLF file shows the same line as an LF one.
std::string FirstLine(const char* path) {
    std::string line;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return line;
    for (int c = std::fgetc(file); c != EOF && c != '\n' && line.size() < MaxExporterLine;
         c = std::fgetc(file)) {
        line += static_cast<char>(c);
    }
    std::fclose(file);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// Skips any point with a NaN or infinite coordinate, so one bad vertex cannot stretch the box to
// infinity. The first finite point sets both corners.
void Include(std::optional<Bounds>& bounds, const float (&point)[3]) {
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2])) return;
    if (!bounds) {
        bounds = Bounds{{point[0], point[1], point[2]}, {point[0], point[1], point[2]}};
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        bounds->min[axis] = std::min(bounds->min[axis], point[axis]);
        bounds->max[axis] = std::max(bounds->max[axis], point[axis]);
    }
}

// A material named Metal of class Standard with 2 sub-materials reads "Metal (Standard), 2
// sub-materials". An empty class leaves out the parenthesis, and no sub-materials leaves out the
// count.
std::string MaterialText(const LooseMaterial& material) {
    std::string text = Unquoted(material.record.name);
    const std::string className = Unquoted(material.record.className);
    if (!className.empty()) text += " (" + className + ")";
    if (!material.subMaterials.empty()) {
        text += ", " + std::to_string(material.subMaterials.size()) + " sub-material" +
                (material.subMaterials.size() == 1 ? "" : "s");
    }
    return text;
}

template <typename Keys> uint64_t KeyCount(const Keys& keys) {
    // Each key list is optional; an absent list counts as zero keys.
    return keys ? keys->size() : 0;
}

ObjectSummary SummarizeObject(const LooseObject& object, const LooseScene& scene) {
    ObjectSummary summary;
    summary.name = Unquoted(object.record.nodeName);
    summary.faces = object.faces.size();
    summary.vertices = object.vertices.size();
    // A negative or out-of-range materialRef leaves the material empty instead of indexing past
    // the list.
    if (object.materialRef >= 0 &&
        static_cast<size_t>(object.materialRef) < scene.materials.size()) {
        summary.material =
            Unquoted(scene.materials[static_cast<size_t>(object.materialRef)].record.name);
    }
    for (const VertexPosition& vertex : object.vertices) {
        const float point[3] = {vertex.x, vertex.y, vertex.z};
        Include(summary.bounds, point);
    }
    summary.keys = KeyCount(object.record.posKeys) + KeyCount(object.record.rotKeys) +
                   KeyCount(object.record.scaleKeys);
    return summary;
}

}  // namespace

// Reads the same path three times: the strict reader for check's verdict and exit status, the
// forgiving reader for the contents, then the viewer's plan. Only a strict-read error or a failed
// forgiving read gives nullopt. A strict read that stops early still goes on.
std::optional<SceneSummary> SummarizeSceneFile(const char* path, std::string& error) {
    const ToolRead strict = ReadSceneForTool(path);
    if (!strict.error.empty()) {
        error = strict.error;
        return std::nullopt;
    }
    SceneSummary summary;
    summary.strictVerdict = CheckVerdict(path, strict.complete);
    // An incomplete read gives CheckStopped, a complete one with objects gives CheckComplete, and
    // a complete empty one gives CheckNothingToDraw. This reads TheScene, which the strict read
    // filled, so it must come before ResetScene().
    summary.strictStatus = !strict.complete           ? CheckStopped
                           : TheScene.objectCount > 0 ? CheckComplete
                                                      : CheckNothingToDraw;
    ResetScene();

    LooseScene scene;
    if (!ReadLooseSceneFile(path, scene)) {
        error = std::string("cannot read ") + path;
        return std::nullopt;
    }
    summary.exporterLine = FirstLine(path);
    summary.comment = Unquoted(scene.header.comment);
    for (const LooseMaterial& material : scene.materials)
        summary.materials.push_back(MaterialText(material));
    for (const LooseObject& object : scene.objects) {
        ObjectSummary objectSummary = SummarizeObject(object, scene);
        // Growing the scene box by each object's two corners gives the same box as growing it by
        // all of that object's finite vertices. Objects without any finite vertex are skipped.
        if (objectSummary.bounds) {
            Include(summary.bounds, objectSummary.bounds->min);
            Include(summary.bounds, objectSummary.bounds->max);
        }
        if (objectSummary.keys > 0) ++summary.animatedObjects;
        summary.objects.push_back(std::move(objectSummary));
    }
    summary.sampledTracks = scene.skipped.sampledTracks;
    // The frame range stays 0 to 0 when the file has no scene info.
    if (scene.hasSceneInfo) {
        summary.firstFrame = scene.sceneInfo.firstFrame;
        summary.lastFrame = scene.sceneInfo.lastFrame;
    }

    const ViewPlan plan = PlanView(path);
    summary.view = plan.action;
    summary.viewNotes = plan.notes;
    return summary;
}
