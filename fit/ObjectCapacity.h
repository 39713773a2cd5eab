// How much of one drawn object's room a piece takes. Merging and splitting plan by this one
// measure: edges for a wireframe (pairs of indices), faces for real triangles.
#pragma once

#include <cstddef>

#include "fit/FitPieces.h"
#include "fit/MeshEdges.h"
#include "fit/SceneFit.h"

// How many sides of `face` draw their edge.
inline size_t DrawnEdges(const FitFace& face) {
    return (face.drawn[0] != 0) + (face.drawn[1] != 0) + (face.drawn[2] != 0);
}

// The room of one drawn object, in the unit CapacityUsed counts: 4999 edges (3333 index
// triples) or 3333 faces.
inline size_t ObjectCapacity(const Piece& piece) {
    return piece.drawsEdges ? MaxSegmentsPerObject : FitMaxFaces;
}

// The unit of ObjectCapacity, for the report.
inline const char* CapacityUnit(const Piece& piece) {
    return piece.drawsEdges ? "edges" : "faces";
}

// The room `piece` takes: the edges it draws, or its face count.
inline size_t CapacityUsed(const Piece& piece) {
    if (!piece.drawsEdges) return piece.faces.size();
    size_t edges = 0;
    for (const FitFace& face : piece.faces)
        edges += DrawnEdges(face);
    return edges;
}

// How many objects `piece` needs: at least one.
inline size_t ObjectsNeeded(const Piece& piece) {
    size_t used = CapacityUsed(piece);
    size_t room = ObjectCapacity(piece);
    return used == 0 ? 1 : (used + room - 1) / room;
}
