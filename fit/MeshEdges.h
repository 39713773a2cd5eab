// The edges a mesh shows as a wireframe: the sides its faces mark visible, each side once, and
// the index triples whose consecutive pairs trace those edges as the viewer's line list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/SceneRecords.h"

// The most segments one object's index list holds: 3333 faces give 9999 indices, 4999 pairs.
inline constexpr size_t MaxSegmentsPerObject = 4999;

// One side of a face, between two vertex indices; `first` < `second` once made unique.
struct MeshEdge {
    uint32_t first, second;
    friend bool operator==(const MeshEdge&, const MeshEdge&) = default;
};

// A triangle with its "AB", "BC", "CA" visibility flags (non-zero: visible).
struct FlaggedTriangle {
    uint32_t corners[3];
    uint16_t edges[3];
};

// The flags as the wireframe uses them: the file's own, unless no face marks any side visible
// (no flags at all, or all hidden); then every side is visible.
void ResolveEdgeVisibility(std::vector<FlaggedTriangle>& triangles);

// ResolveEdgeVisibility, then every visible edge kept on the first side that names it and
// cleared on the others, and sides without length cleared: afterwards a non-zero flag means
// "this side draws its edge", so counting flags counts unique edges. Returns that count.
size_t MarkDrawnEdges(std::vector<FlaggedTriangle>& triangles);

// How many sides of `triangle` have a non-zero flag.
inline size_t FlaggedSides(const FlaggedTriangle& triangle) {
    return (triangle.edges[0] != 0) + (triangle.edges[1] != 0) + (triangle.edges[2] != 0);
}

// Every visible side once, in the order the faces first name it; sides without length (both
// ends one vertex) are left out, since they draw nothing.
std::vector<MeshEdge> UniqueVisibleEdges(const std::vector<FlaggedTriangle>& triangles);

// Index triples whose pairs (0,1), (2,3), ... across the triples trace `edges` in order, each
// once. When 2 x edges is not a multiple of three the last edge's end repeats: either as a
// zero-length pair or as one trailing index that a line list leaves unpaired. Each triple marks
// the side that is a drawn edge within it (AB or BC) visible; the others are hidden. Vertex
// indices must be below 65536.
std::vector<MeshFace> TriplesTracingEdges(const std::vector<MeshEdge>& edges);

// How many index triples TriplesTracingEdges writes for `edgeCount` edges.
inline size_t TriplesForEdges(size_t edgeCount) {
    return (2 * edgeCount + 2) / 3;
}
