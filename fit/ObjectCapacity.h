// How much of one drawn object's room a piece takes. Merging and splitting plan by this one
// measure, so a different limit (faces today) changes in this file only.
#pragma once

#include <cstddef>

#include "fit/FitPieces.h"
#include "fit/SceneFit.h"

// The room of one drawn object, in the unit CapacityUsed counts.
inline constexpr size_t ObjectCapacity = FitMaxFaces;

// The room `piece` takes: its face count.
inline size_t CapacityUsed(const Piece& piece) {
    return piece.faces.size();
}

// How many objects `piece` needs: at least one.
inline size_t ObjectsNeeded(const Piece& piece) {
    size_t used = CapacityUsed(piece);
    return used == 0 ? 1 : (used + ObjectCapacity - 1) / ObjectCapacity;
}
