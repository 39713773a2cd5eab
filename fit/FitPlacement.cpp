// Placing the turned scene in the view: its bounding-box centre at the origin (the viewer turns
// objects about it) and its farthest vertex at the asked radius.
#include <algorithm>
#include <cmath>

#include "fit/FitStages.h"
#include "fit/ReportText.h"
#include "fit/TurnedBounds.h"

SceneMove PlanPlacement(const std::vector<Piece>& pieces, const AxisTurn& turn,
                        const FitOptions& options, FitReport& report) {
    SceneMove move;
    move.turn = turn;
    const TurnedBox box = BoxAfterTurn(pieces, turn);
    // With nothing to measure, the move keeps the turn and its defaults.
    if (box.IsEmpty()) return move;
    if (options.center) {
        for (int k = 0; k < 3; ++k)
            move.shift[k] = -box.Middle(k);
        report.centred = true;
        report.notes.push_back(
            FitNote("centred: moved by (%s, %s, %s)", Decimal(move.shift[0]).c_str(),
                    Decimal(move.shift[1]).c_str(), Decimal(move.shift[2]).c_str()));
    }
    if (options.scaleTo <= 0) return move;
    double radius = 0;
    for (const Piece& piece : pieces) {
        for (const VertexPosition& v : piece.vertices) {
            float xyz[3] = {v.x, v.y, v.z};
            turn.TurnDirection(xyz);
            // Distance after the turn and the shift, before any scale; non-finite distances are
            // left out.
            double d =
                std::hypot(xyz[0] + move.shift[0], xyz[1] + move.shift[1], xyz[2] + move.shift[2]);
            if (std::isfinite(d)) radius = std::max(radius, d);
        }
    }
    if (radius > 0) {
        // scaleTo 1 with the farthest vertex at 4 gives scale 0.25.
        move.scale = options.scaleTo / radius;
        report.scale = move.scale;
        report.notes.push_back(
            FitNote("scaled by %g to radius %g", move.scale, double(options.scaleTo)));
    } else {
        report.notes.push_back("not scaled: every vertex stands at the origin");
    }
    return move;
}

void MoveObject(GeomObject& object, const SceneMove& move) {
    if (object.vertices) {
        for (VertexPosition& v : *object.vertices)
            move.MovePoint(&v.x);
    }
    // Normals keep their length: turned, not scaled.
    for (auto* normals : {&object.faceNormals, &object.vertexNormals}) {
        // An object without that normal list is skipped.
        if (!*normals) continue;
        for (NormalRecord& n : **normals)
            move.turn.TurnDirection(&n.x);
    }
    move.MoveObjectRecord(object);
}
