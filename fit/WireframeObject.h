// An object's faces and normals written as a wireframe for the viewer's line list: index
// triples that trace its visible edges, every corner carrying its vertex's smooth normal.
#pragma once

#include <vector>

#include "fit/MeshEdges.h"
#include "scene/SceneRecords.h"

// Sets numFaces, faces, faceNormals and vertexNormals of `object` from `edges` (vertex indices
// below 65536) and `normals` (one per vertex; a vertex beyond it gets a zero normal). A triple's
// face normal is the normalised sum of its corners' normals. Vertices are left to the caller.
void FillWireframe(const std::vector<MeshEdge>& edges, const std::vector<NormalRecord>& normals,
                   GeomObject& object);
