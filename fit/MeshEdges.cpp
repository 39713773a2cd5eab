// Visible sides of triangles made unique without regard to direction, and written as the pairs
// of a line list packed three indices to a face.
#include "fit/MeshEdges.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

uint64_t EdgeKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t{a} << 32) | b;
}

}  // namespace

void ResolveEdgeVisibility(std::vector<FlaggedTriangle>& triangles) {
    bool anyVisible = std::any_of(triangles.begin(), triangles.end(), [](const auto& t) {
        return t.edges[0] != 0 || t.edges[1] != 0 || t.edges[2] != 0;
    });
    if (anyVisible) return;
    for (FlaggedTriangle& t : triangles) {
        t.edges[0] = t.edges[1] = t.edges[2] = 1;
    }
}

size_t MarkDrawnEdges(std::vector<FlaggedTriangle>& triangles) {
    ResolveEdgeVisibility(triangles);
    std::unordered_set<uint64_t> seen;
    seen.reserve(3 * triangles.size());
    for (FlaggedTriangle& t : triangles) {
        for (size_t k = 0; k < 3; ++k) {
            uint32_t a = t.corners[k], b = t.corners[(k + 1) % 3];
            if (t.edges[k] != 0 && (a == b || !seen.insert(EdgeKey(a, b)).second)) t.edges[k] = 0;
        }
    }
    return seen.size();
}

std::vector<MeshEdge> UniqueVisibleEdges(const std::vector<FlaggedTriangle>& triangles) {
    std::vector<MeshEdge> edges;
    std::unordered_set<uint64_t> seen;
    seen.reserve(3 * triangles.size());
    for (const FlaggedTriangle& t : triangles) {
        for (size_t k = 0; k < 3; ++k) {
            uint32_t a = t.corners[k], b = t.corners[(k + 1) % 3];
            if (t.edges[k] == 0 || a == b || !seen.insert(EdgeKey(a, b)).second) continue;
            edges.push_back({std::min(a, b), std::max(a, b)});
        }
    }
    return edges;
}

std::vector<MeshFace> TriplesTracingEdges(const std::vector<MeshEdge>& edges) {
    std::vector<uint16_t> indices;
    indices.reserve(3 * TriplesForEdges(edges.size()));
    for (const MeshEdge& edge : edges) {
        indices.push_back(static_cast<uint16_t>(edge.first));
        indices.push_back(static_cast<uint16_t>(edge.second));
    }
    while (indices.size() % 3 != 0)
        indices.push_back(indices.back());

    std::vector<MeshFace> triples;
    triples.reserve(indices.size() / 3);
    for (size_t i = 0; i < indices.size(); i += 3) {
        // A triple starting on an even index holds a whole pair in AB, one starting on an odd
        // index in BC; its other sides join corners of different edges.
        bool evenStart = i % 2 == 0;
        triples.push_back({indices[i], indices[i + 1], indices[i + 2],
                           static_cast<uint16_t>(evenStart ? 1 : 0),
                           static_cast<uint16_t>(evenStart ? 0 : 1), 0});
    }
    return triples;
}
