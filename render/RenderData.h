// What the frame loop draws: one RenderObject per scene object (vertex array + material) and
// the fixed IndexStore of 16-bit line indices. Built once at start-up, never freed.
#pragma once

#include "platform/directx/DirectXTypes.h"

#include <cstdint>

using RenderVertex = D3DVERTEX;  // x, y, z, nx, ny, nz, tu, tv: 32 bytes

struct RenderObject {
    RenderVertex* vertices;  // room for numFaces x 3 entries, addressed by vertex index
    D3DMATERIAL material;
    // How much of the object the frame path turns and draws. For a scene within the render
    // limits these are the object's numVertex and 3 x numFaces; for one beyond them, the part
    // that can be drawn without reading or writing out of bounds.
    uint32_t drawnVertexCount;
    uint32_t drawnIndexCount;
};

constexpr int IndexListCount = 5;
constexpr int IndexListLength = 10000;
extern uint16_t IndexStore[IndexListCount][IndexListLength];

// One record per object that the frame path draws, or nullptr before BuildRenderObjects.
extern RenderObject* RenderObjects;
// How many objects the frame path walks: objectCount within the render limits, fewer when
// the scene is cut down (more than five objects, or a stopped read without RenderObjects).
extern int32_t RenderObjectCount;

// Creates the records of the drawn objects (the first five counted objects), their zeroed vertex
// arrays and their materials: material i by position, or the base material (emissive grey only)
// for an object without one. Run after a complete read; any earlier render data is released.
void BuildRenderObjects();
// Fills the vertex arrays and index lists of the drawn faces: those whose corners all lie below
// drawnVertexCount, the first 3333 of them. Without records it leaves a scene with no objects.
void BuildRenderData();
// Returns the render data to its program-start state (no records, IndexStore zero). The viewer
// builds once per run; tools, tests and fuzzing build many times in one process.
void ResetRenderData();
