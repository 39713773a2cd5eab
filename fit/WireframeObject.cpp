// Wireframe objects: the traced edges become the face list, and each corner takes the normal of
// its vertex, so that every appearance of a vertex is lit the same way.
#include "fit/WireframeObject.h"

#include <cmath>
#include <cstdint>

namespace {

// Sums the three corner normals and scales the sum to unit length. For example, corners (1,0,0),
// (0,1,0) and (0,0,0) give (0.707, 0.707, 0); a zero or non-finite sum stays (0,0,0).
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

size_t FillWireframe(const std::vector<VertexPosition>& vertices,
                     const std::vector<NormalRecord>& normals, const std::vector<MeshEdge>& edges,
                     GeomObject& object) {
    // Number the named vertices in their original order.
    std::vector<uint32_t> slot(vertices.size(), UINT32_MAX);
    std::vector<MeshEdge> kept;
    kept.reserve(edges.size());
    for (const MeshEdge& e : edges) {
        // An edge with either end outside the vertex list is dropped whole, so neither of its ends
        // counts as named.
        if (e.first >= vertices.size() || e.second >= vertices.size()) continue;
        // Zero here only marks the vertex as named; its real number is given in the next loop.
        slot[e.first] = slot[e.second] = 0;
        kept.push_back(e);
    }
    object.vertices.emplace();
    std::vector<NormalRecord> keptNormals;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (slot[i] == UINT32_MAX) continue;
        // With five vertices and edges (0,2), (2,4), (7,1), the last edge is dropped, and vertices
        // 0, 2 and 4 become 0, 1 and 2, so the function returns 2.
        slot[i] = static_cast<uint32_t>(object.vertices->size());
        object.vertices->push_back(vertices[i]);
        // Kept parallel to object.vertices, so a new index finds its own vertex's normal.
        keptNormals.push_back(i < normals.size() ? normals[i] : NormalRecord{});
    }
    // The edges are renumbered before tracing because the triples must index object.vertices.
    for (MeshEdge& e : kept)
        e = {slot[e.first], slot[e.second]};

    std::vector<MeshFace> triples = TriplesTracingEdges(kept);
    object.numVertex = static_cast<uint16_t>(object.vertices->size());
    object.numFaces = static_cast<uint16_t>(triples.size());
    object.faceNormals.emplace();
    object.vertexNormals.emplace();
    object.faceNormals->reserve(triples.size());
    object.vertexNormals->reserve(3 * triples.size());
    for (size_t i = 0; i < triples.size(); ++i) {
        const MeshFace& t = triples[i];
        NormalRecord corners[3] = {keptNormals[t.a], keptNormals[t.b], keptNormals[t.c]};
        const uint16_t cornerVertices[3] = {t.a, t.b, t.c};
        // Each corner's record is relabelled with its new vertex number; vertexNormals grows by
        // three per triple, in triple order.
        for (size_t k = 0; k < 3; ++k)
            corners[k].index = static_cast<int16_t>(cornerVertices[k]);
        object.faceNormals->push_back(FaceNormal(i, corners));
        object.vertexNormals->insert(object.vertexNormals->end(), corners, corners + 3);
    }
    object.faces = std::move(triples);
    return vertices.size() - object.vertices->size();
}
