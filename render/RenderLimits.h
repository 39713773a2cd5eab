// How much of a scene object the render data can hold: the drawn objects, faces and vertices.
// Everything the build writes and the frame path reads stays inside these bounds.
#pragma once

#include "render/RenderData.h"
#include "scene/SceneRecords.h"

#include <cstdint>

// One index list per object; three indices per face, and the last entry of a list stays unused.
constexpr int32_t MaxDrawnObjects = IndexListCount;
constexpr uint32_t MaxDrawnFaces = (IndexListLength - 1) / 3;  // 3333

// The counted objects that have a scene record, at most one per index list.
int32_t DrawnObjectCount(const Scene& scene);

// The entries of the object's vertex array that are turned and drawn: numVertex, but never
// more than the array's room of 3 x numFaces. Every drawn face corner lies below this.
uint32_t DrawnVertexCount(const GeomObject& object);

// A face is drawn only when each of its corners names a drawn vertex.
bool FaceIsDrawable(const MeshFace& face, uint32_t drawnVertexCount);
