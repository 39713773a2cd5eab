// Where fitting moves a scene: a turn by quarter turns (axes exchanged, signs changed), then a
// shift and a uniform scale. Applied alike to vertices, normals, transforms and animation keys.
#pragma once

#include "scene/SceneRecords.h"

struct AxisTurn {
    int from[3] = {0, 1, 2};    // new axis i takes the old axis from[i] ...
    float sign[3] = {1, 1, 1};  // ... times sign[i]
    bool IsIdentity() const;
    float Determinant() const;  // +1 or -1
    void TurnDirection(float* xyz) const;
    AxisTurn Then(const AxisTurn& next) const;  // this turn, then `next`
};

struct SceneMove {
    AxisTurn turn;
    double shift[3] = {0, 0, 0};  // added after the turn
    double scale = 1;             // multiplies after the shift

    void MovePoint(float* xyz) const;
    void MoveVector(float* xyz) const;  // turned and scaled, not shifted
    // The node transform rows, position, rotation axis and scale; position and rotation keys.
    void MoveObjectRecord(GeomObject& object) const;
};
