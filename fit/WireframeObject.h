// An object written as a wireframe for the viewer's line list: index triples that trace its
// drawn edges, only the vertices those edges name, and every corner lit by its vertex's normal.
#pragma once

#include <cstddef>
#include <vector>

#include "fit/MeshEdges.h"
#include "scene/SceneRecords.h"

// Sets numVertex, vertices, numFaces, faces, faceNormals and vertexNormals of `object` from
// `edges` (indices into `vertices`; edges naming a vertex beyond it are passed over) and
// `normals` (one per vertex, zero where missing). Vertices keep their order; those no edge names
// are left out, and their number is returned. A triple's face normal is the normalised sum of
// its corners' normals. At most 65536 vertices may be named.
size_t FillWireframe(const std::vector<VertexPosition>& vertices,
                     const std::vector<NormalRecord>& normals, const std::vector<MeshEdge>& edges,
                     GeomObject& object);
