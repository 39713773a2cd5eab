// The pieces' finite vertices as a turn places them, and the box around them: what the turn and
// the placement plans measure.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "fit/FitPieces.h"
#include "fit/SceneMove.h"

// Calls visit(xyz) with each finite vertex of the pieces after `turn`.
template <typename Visit>
void ForEachTurnedVertex(const std::vector<Piece>& pieces, const AxisTurn& turn, Visit visit) {
    for (const Piece& piece : pieces) {
        for (const VertexPosition& v : piece.vertices) {
            float xyz[3] = {v.x, v.y, v.z};
            if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
                continue;
            turn.TurnDirection(xyz);
            visit(xyz);
        }
    }
}

struct TurnedBox {
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    bool IsEmpty() const { return low[0] > high[0]; }  // no finite vertex
    double Extent(int axis) const { return IsEmpty() ? 0 : high[axis] - low[axis]; }
    double Middle(int axis) const { return (low[axis] + high[axis]) / 2; }
};

inline TurnedBox BoxAfterTurn(const std::vector<Piece>& pieces, const AxisTurn& turn) {
    TurnedBox box;
    ForEachTurnedVertex(pieces, turn, [&box](const float* xyz) {
        for (int k = 0; k < 3; ++k) {
            box.low[k] = std::min(box.low[k], double(xyz[k]));
            box.high[k] = std::max(box.high[k], double(xyz[k]));
        }
    });
    return box;
}
