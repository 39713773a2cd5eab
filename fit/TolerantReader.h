// A forgiving reader of the general scene format, for bringing real files to the viewer's layout:
// blocks by braces, keyword lines in any order, unknown blocks skipped whole, CR LF or LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/SceneRecords.h"

struct LooseMaterial {
    MaterialRecord record;                     // fields the file does not give keep their defaults
    std::vector<MaterialRecord> subMaterials;  // "*SUBMATERIAL" blocks, in file order
};

struct LooseFace {
    uint32_t corners[3];  // a, b, c as the file gives them (not yet checked against vertices)
    uint16_t edges[3];    // ab, bc, ca
    int32_t materialId;   // "*MESH_MTLID", 0 when absent
};

struct LooseObject {
    // Names, transform, properties and animation keys as read; counts and lists stay empty here.
    GeomObject record;
    std::vector<VertexPosition> vertices;     // "*MESH_VERTEX" lines in order
    std::vector<LooseFace> faces;             // "*MESH_FACE" lines in order
    std::vector<NormalRecord> faceNormals;    // "*MESH_FACENORMAL" lines in order
    std::vector<NormalRecord> vertexNormals;  // "*MESH_VERTEXNORMAL" lines in order
    int32_t materialRef = -1;                 // -1 when the object names no material
    int64_t statedVertices = -1;              // "*MESH_NUMVERTEX", -1 when absent
    int64_t statedFaces = -1;                 // "*MESH_NUMFACES", -1 when absent
};

// What the reader passed over, for the report.
struct SkippedBlocks {
    std::vector<std::pair<std::string, size_t>> topLevel;  // e.g. {"*LIGHTOBJECT", 2}
    size_t sampledTracks = 0;         // "*CONTROL_*_TRACK" blocks of sampled animation
    size_t otherControllers = 0;      // key controllers the viewer's layout has no room for
    size_t extraMeshes = 0;           // a second "*MESH" in one object
    size_t unclosedBlocks = 0;        // times a top-level block began while others were still open
    size_t objectsBeyondLimit = 0;    // "*GEOMOBJECT" blocks past the first 4096
    size_t materialsBeyondLimit = 0;  // material and sub-material blocks past the first 16384
};

struct LooseScene {
    ExportHeader header;
    SceneInfo sceneInfo;
    bool hasSceneInfo = false;
    std::vector<LooseMaterial> materials;
    std::vector<LooseObject> objects;  // "*GEOMOBJECT" blocks, also inside "*GROUP" blocks
    SkippedBlocks skipped;
};

// The defaults of a material's value lines that a file leaves out.
MaterialRecord DefaultMaterial();

// Reads any bytes; never fails and never reads outside [data, data + size). Memory grows with
// the number of lines, not with numbers found in them; objects and materials past fixed caps
// are skipped and counted. This is the entry point for fuzzing.
LooseScene ReadLooseScene(const char* data, size_t size);

// Reads the file at `path`; false when it cannot be opened or read.
bool ReadLooseSceneFile(const char* path, LooseScene& scene);
