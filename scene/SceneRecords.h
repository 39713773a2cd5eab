// The loaded scene: plain records filled by LoadScene and read by the renderer.
// Integers are two's complement, floats single precision, text fields NUL-terminated byte arrays.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// An array that the file brings into being: absent (never allocated) differs from allocated
// with zero elements. The length is kept for the tools and for freeing; the viewer's rules
// never read it for the key arrays.
template <typename T> using SceneArray = std::optional<std::vector<T>>;

struct ExportHeader {
    int16_t version;
    char comment[256];
};

struct SceneInfo {
    char fileName[256];
    int16_t firstFrame;
    int16_t lastFrame;
    int16_t frameSpeed;
    int16_t ticksPerFrame;
    float background[3];
    float ambient[3];
};

struct MaterialRecord {
    int16_t index;
    char name[255];
    char className[255];
    float ambient[3];
    float diffuse[3];   // red, green, blue, 0..1
    float specular[3];  // red, green, blue, 0..1
    float shine;
    float shineStrength;
    float transparency;
    float wireSize;
    char shading[256];
    float xpFalloff;
    float selfIllum;
    char falloff[256];
    float soften;
    char xpType[256];
};

struct MaterialList {
    uint16_t count;
    SceneArray<MaterialRecord> materials;  // exactly `count` records once allocated
};

struct VertexPosition {
    float x, y, z;
};

struct MeshFace {
    uint16_t a, b, c;     // corners: indices into the object's vertices
    uint16_t ab, bc, ca;  // edge visibility flags, stored only
};

struct NormalRecord {
    int16_t index;
    float x, y, z;
};

struct PosKey {
    int32_t time;
    float values[9];
    int16_t lastValue;
};

struct RotKey {
    int32_t time;
    float values[9];
};

struct ScaleKey {
    int32_t time;
    float values[13];
    int16_t lastValue;
};

struct GeomObject {
    char nodeName[256];
    char tmNodeName[256];
    int16_t inheritPos[3];
    int16_t inheritRot[3];
    int16_t inheritScl[3];
    float tmRow0[3];
    float tmRow1[3];
    float tmRow2[3];
    float tmRow3[3];
    float tmPos[3];
    float tmRotAxis[3];
    float tmRotAngle;
    float tmScale[3];
    float tmScaleAxis[3];
    float tmScaleAxisAng;
    int16_t timeValue;
    uint16_t numVertex;
    uint16_t numFaces;
    SceneArray<VertexPosition> vertices;  // numVertex positions once allocated
    SceneArray<MeshFace> faces;           // numFaces faces once allocated
    int16_t numTVertex;
    int16_t numCVertex;
    SceneArray<NormalRecord> faceNormals;    // numFaces entries once allocated
    SceneArray<NormalRecord> vertexNormals;  // 3 x numFaces entries: face i at 3i, 3i+1, 3i+2
    int16_t motionBlur;
    int16_t castShadow;
    int16_t recvShadow;
    char animNodeName[256];
    SceneArray<PosKey> posKeys;
    SceneArray<RotKey> rotKeys;
    SceneArray<ScaleKey> scaleKeys;
    int16_t materialRef;
    float wireframeColor[3];
};

struct Scene {
    ExportHeader header;
    SceneInfo sceneInfo;
    MaterialList materialList;
    std::vector<GeomObject> objects;  // absent while objectCount is 0
    int32_t objectCount;
};

// The one scene of the program, zero until LoadScene fills it.
extern Scene TheScene;

// Returns TheScene to its program-start state (zeros, no arrays). The viewer reads once per
// run; tools, tests and fuzzing read many times in one process.
void ResetScene();
