// Applying a fit's move. Rotation axes turn as axes do under a change of axes: times the turn's
// determinant, so a rotation keeps its sense about the turned axis.
#include "fit/SceneMove.h"

bool AxisTurn::IsIdentity() const {
    for (int i = 0; i < 3; ++i) {
        if (from[i] != i || sign[i] != 1) return false;
    }
    return true;
}

float AxisTurn::Determinant() const {
    float product = sign[0] * sign[1] * sign[2];
    // An exchange of two axes is odd; a cycle of three is even.
    int fixed = (from[0] == 0) + (from[1] == 1) + (from[2] == 2);
    return fixed == 1 ? -product : product;
}

void AxisTurn::TurnDirection(float* xyz) const {
    const float old[3] = {xyz[0], xyz[1], xyz[2]};
    for (int i = 0; i < 3; ++i)
        xyz[i] = sign[i] * old[from[i]];
}

AxisTurn AxisTurn::Then(const AxisTurn& next) const {
    AxisTurn both;
    for (int i = 0; i < 3; ++i) {
        both.from[i] = from[next.from[i]];
        both.sign[i] = next.sign[i] * sign[next.from[i]];
    }
    return both;
}

void SceneMove::MovePoint(float* xyz) const {
    turn.TurnDirection(xyz);
    for (int i = 0; i < 3; ++i)
        xyz[i] = static_cast<float>((xyz[i] + shift[i]) * scale);
}

void SceneMove::MoveVector(float* xyz) const {
    turn.TurnDirection(xyz);
    for (int i = 0; i < 3; ++i)
        xyz[i] = static_cast<float>(xyz[i] * scale);
}

void SceneMove::MoveObjectRecord(GeomObject& o) const {
    MoveVector(o.tmRow0);
    MoveVector(o.tmRow1);
    MoveVector(o.tmRow2);
    MovePoint(o.tmRow3);
    MovePoint(o.tmPos);
    turn.TurnDirection(o.tmRotAxis);
    turn.TurnDirection(o.tmScaleAxis);
    const float determinant = turn.Determinant();
    for (int i = 0; i < 3; ++i) {
        o.tmRotAxis[i] *= determinant;
        o.tmScaleAxis[i] *= determinant;
        o.tmScale[i] = static_cast<float>(o.tmScale[i] * scale);
    }
    // Position keys: the position, then its in and out tangents.
    if (o.posKeys) {
        for (PosKey& key : *o.posKeys) {
            MovePoint(key.values);
            MoveVector(key.values + 3);
            MoveVector(key.values + 6);
        }
    }
    // Rotation keys: an axis, then the angle and the spline's settings.
    if (o.rotKeys) {
        for (RotKey& key : *o.rotKeys) {
            turn.TurnDirection(key.values);
            for (int i = 0; i < 3; ++i)
                key.values[i] *= determinant;
        }
    }
}
