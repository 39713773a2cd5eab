// Wireframe objects: the traced edges become the face list, and each corner takes the normal of
// its vertex, so that every appearance of a vertex is lit the same way.
#include "fit/WireframeObject.h"

#include <cmath>

namespace {

NormalRecord NormalOf(const std::vector<NormalRecord>& normals, uint16_t vertex) {
    NormalRecord n = vertex < normals.size() ? normals[vertex] : NormalRecord{};
    n.index = static_cast<int16_t>(vertex);
    return n;
}

NormalRecord FaceNormal(size_t face, const NormalRecord (&corners)[3]) {
    double x = 0, y = 0, z = 0;
    for (const NormalRecord& c : corners) {
        x += c.x;
        y += c.y;
        z += c.z;
    }
    double length = std::sqrt(x * x + y * y + z * z);
    NormalRecord n{static_cast<int16_t>(face), 0, 0, 0};
    if (length > 0 && std::isfinite(length)) {
        n.x = static_cast<float>(x / length);
        n.y = static_cast<float>(y / length);
        n.z = static_cast<float>(z / length);
    }
    return n;
}

}  // namespace

void FillWireframe(const std::vector<MeshEdge>& edges, const std::vector<NormalRecord>& normals,
                   GeomObject& object) {
    std::vector<MeshFace> triples = TriplesTracingEdges(edges);
    object.numFaces = static_cast<uint16_t>(triples.size());
    object.faceNormals.emplace();
    object.vertexNormals.emplace();
    object.faceNormals->reserve(triples.size());
    object.vertexNormals->reserve(3 * triples.size());
    for (size_t i = 0; i < triples.size(); ++i) {
        const MeshFace& t = triples[i];
        const NormalRecord corners[3] = {NormalOf(normals, t.a), NormalOf(normals, t.b),
                                         NormalOf(normals, t.c)};
        object.faceNormals->push_back(FaceNormal(i, corners));
        object.vertexNormals->insert(object.vertexNormals->end(), corners, corners + 3);
    }
    object.faces = std::move(triples);
}
