// What every fitted scene must satisfy once the viewer's reader has read it back into TheScene:
// within the render limits, every vertex named, and every face and vertex of the input either
// written or accounted for by the report.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fit/SceneFit.h"
#include "scene/SceneRecords.h"

inline void ExpectWithinLimitsAndAccounted(const FitReport& report) {
    ASSERT_LE(TheScene.objectCount, 5);
    EXPECT_EQ(TheScene.materialList.count, TheScene.objectCount);
    size_t faces = 0, vertices = 0;
    for (const GeomObject& o : TheScene.objects) {
        EXPECT_LE(o.numFaces, 3333);
        EXPECT_LE(o.numVertex, 3 * o.numFaces);
        std::vector<bool> named(o.numVertex, false);
        for (const MeshFace& f : *o.faces) {
            for (uint16_t corner : {f.a, f.b, f.c}) {
                ASSERT_LT(corner, o.numVertex);
                named[corner] = true;
            }
        }
        EXPECT_EQ(std::count(named.begin(), named.end(), false), 0);
        faces += o.numFaces;
        vertices += o.numVertex;
    }
    EXPECT_EQ(faces, report.facesOut);
    EXPECT_EQ(vertices, report.verticesOut);
    EXPECT_EQ(report.facesOut, report.facesIn - report.facesBadCorners - report.facesOverLimit);
    EXPECT_EQ(report.verticesOut, report.verticesIn - report.verticesUnreferenced +
                                      report.verticesSharedBySplits -
                                      report.verticesWithDroppedParts);
}

// Centring and scaling to the view's radius alone, objects kept apart and axes as they are.
inline FitOptions CentredAndScaled() {
    FitOptions options = LayoutOnly();
    options.center = true;
    options.scaleTo = ViewRadius;
    return options;
}
