// What every fitted scene must satisfy once the viewer's reader has read it back into TheScene:
// within the render limits, every vertex named, and every face and vertex of the input either
// written or accounted for by the report. Also the list of the shared corpus's real files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "fit/SceneFit.h"
#include "scene/SceneRecords.h"

// The ".ase" files of the shared corpus in name order; none when the corpus is absent.
inline std::vector<std::filesystem::path> RealCorpusFiles() {
    const std::filesystem::path corpus =
        std::filesystem::path(ASEVIEW_SHARED_DIR) / "corpus" / "real";
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(corpus)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() == ".ase") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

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
    // A wireframe's faces are index triples tracing edges; the report counts both.
    EXPECT_EQ(faces, report.edgesOut > 0 ? report.triplesOut : report.facesOut);
    EXPECT_EQ(vertices, report.verticesOut);
    EXPECT_EQ(report.facesOut, report.facesIn - report.facesBadCorners - report.facesOverLimit);
    EXPECT_EQ(report.verticesOut, report.verticesIn - report.verticesUnreferenced +
                                      report.verticesSharedBySplits -
                                      report.verticesWithDroppedParts - report.verticesOnNoEdge);
}

// Centring and scaling to the view's radius alone, objects kept apart and axes as they are.
inline FitOptions CentredAndScaled() {
    FitOptions options = LayoutOnly();
    options.center = true;
    options.scaleTo = ViewRadius;
    return options;
}
