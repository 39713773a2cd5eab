// Builds the render data from TheScene: one RenderObject per drawn object, its vertex array
// addressed by vertex index, its material by position, and its index list in IndexStore.
#include "render/RenderData.h"

#include "render/MaterialLevels.h"
#include "render/RenderLimits.h"
#include "scene/SceneRecords.h"

#include <algorithm>
#include <cstring>

uint16_t IndexStore[IndexListCount][IndexListLength];
RenderObject* RenderObjects = nullptr;
int32_t RenderObjectCount = 0;

namespace {

constexpr DWORD MaterialRecordSize = 80;
constexpr D3DVALUE EmissiveLevel = MaterialEmissiveLevel;
constexpr D3DVALUE SpecularPower = MaterialSpecularPower;

// What an object without a material of its own is drawn with: only the fixed emissive grey
// and power, so it still shows against the white background.
D3DMATERIAL BaseMaterial() {
    D3DMATERIAL material{};
    material.dwSize = MaterialRecordSize;
    material.emissive = {EmissiveLevel, EmissiveLevel, EmissiveLevel, 0.0f};
    material.power = SpecularPower;
    return material;
}

D3DMATERIAL MaterialFrom(const MaterialRecord& record) {
    D3DMATERIAL material = BaseMaterial();
    material.diffuse = {record.diffuse[0], record.diffuse[1], record.diffuse[2], 0.0f};
    material.specular = {record.specular[0], record.specular[1], record.specular[2], 0.0f};
    return material;
}

// The lists of an object built by hand or cut short may be absent or shorter than its counts;
// a value they do not hold reads as zero.
template <typename T> const T* ElementOrNull(const SceneArray<T>& list, size_t index) {
    if (!list || index >= list->size()) {
        return nullptr;
    }
    return &(*list)[index];
}

RenderVertex VertexFor(const GeomObject& object, uint16_t vertexIndex, size_t normalIndex) {
    RenderVertex vertex{};  // tu and tv stay 0
    if (const VertexPosition* position = ElementOrNull(object.vertices, vertexIndex)) {
        vertex.x = position->x;
        vertex.y = position->y;
        vertex.z = position->z;
    }
    if (const NormalRecord* normal = ElementOrNull(object.vertexNormals, normalIndex)) {
        vertex.nx = normal->x;
        vertex.ny = normal->y;
        vertex.nz = normal->z;
    }
    return vertex;
}

// Writes the drawable faces of one object, in face order: each corner's vertex (the last corner
// that names a vertex decides its normal) and the corners into the index list.
void FillObject(const GeomObject& object, RenderObject& record, uint16_t* indexList) {
    const size_t faceCount =
        object.faces ? std::min<size_t>(object.numFaces, object.faces->size()) : 0;
    size_t drawnFaces = 0;
    for (size_t j = 0; j < faceCount && drawnFaces < MaxDrawnFaces; ++j) {
        const MeshFace& face = (*object.faces)[j];
        if (!FaceIsDrawable(face, record.drawnVertexCount)) {
            continue;
        }
        const uint16_t corners[3] = {face.a, face.b, face.c};
        for (size_t k = 0; k < 3; ++k) {
            record.vertices[corners[k]] = VertexFor(object, corners[k], 3 * j + k);
            indexList[3 * drawnFaces + k] = corners[k];
        }
        ++drawnFaces;
    }
    record.drawnIndexCount = static_cast<uint32_t>(3 * drawnFaces);
}

}  // namespace

void ResetRenderData() {
    if (RenderObjects != nullptr) {
        for (int32_t i = 0; i < RenderObjectCount; ++i) {
            delete[] RenderObjects[i].vertices;
        }
        delete[] RenderObjects;
    }
    RenderObjects = nullptr;
    RenderObjectCount = 0;
    std::memset(IndexStore, 0, sizeof IndexStore);
}

void BuildRenderObjects() {
    ResetRenderData();
    const Scene& scene = TheScene;
    const int32_t count = DrawnObjectCount(scene);
    RenderObjects = new RenderObject[count]();
    RenderObjectCount = count;
    for (int32_t i = 0; i < count; ++i) {
        const GeomObject& object = scene.objects[i];
        RenderObject& record = RenderObjects[i];
        // Entries that no face corner names are turned and drawn all the same: zero, not garbage.
        record.vertices = new RenderVertex[3 * size_t{object.numFaces}]();
        record.material = BaseMaterial();
        record.drawnVertexCount = DrawnVertexCount(object);
    }
    // Materials go by position; materials beyond the drawn objects have no record to fill.
    const MaterialList& list = scene.materialList;
    const size_t materialCount =
        list.materials ? std::min<size_t>(list.count, list.materials->size()) : 0;
    const size_t filled = std::min<size_t>(materialCount, static_cast<size_t>(count));
    for (size_t i = 0; i < filled; ++i) {
        RenderObjects[i].material = MaterialFrom((*list.materials)[i]);
    }
}

void BuildRenderData() {
    // Without records (a stopped read) the scene is drawn as one without objects.
    if (RenderObjects == nullptr) {
        RenderObjectCount = 0;
        return;
    }
    const Scene& scene = TheScene;
    const int32_t count = std::min(RenderObjectCount, DrawnObjectCount(scene));
    for (int32_t i = 0; i < count; ++i) {
        FillObject(scene.objects[i], RenderObjects[i], IndexStore[i]);
    }
}
