// The view's fitting defaults: the turn from Z-up to Y-up keeps the model's handedness, broad
// side turns are quarter turns that never mirror, parts merge so the model turns whole, and
// transforms and keys move with the vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fit/SceneFit.h"
#include "fit/TolerantReader.h"
#include "scene/SceneRecords.h"

namespace {

// Three arms of different lengths from a corner: +X, +Y and +Z of the file, told apart by
// length. Corners name the vertices in order, so they keep their order in the fitted object.
std::string Arms(float x, float y, float z, const std::string& extra = "") {
    auto number = [](float v) { return std::to_string(v); };
    return "*GEOMOBJECT {\n *NODE_NAME \"arms\"\n" + extra +
           " *MESH {\n  *MESH_VERTEX_LIST {\n   *MESH_VERTEX 0 0 0 0\n   *MESH_VERTEX 1 " +
           number(x) + " 0 0\n   *MESH_VERTEX 2 0 " + number(y) + " 0\n   *MESH_VERTEX 3 0 0 " +
           number(z) +
           "\n  }\n  *MESH_FACE_LIST {\n   *MESH_FACE 0: A: 0 B: 1 C: 2\n   *MESH_FACE 1: A: 0 "
           "B: 2 C: 3\n   *MESH_FACE 2: A: 0 B: 3 C: 1\n  }\n }\n}\n";
}

struct Vector {
    double x, y, z;
};

Vector Arm(const GeomObject& object, int index) {
    const VertexPosition& o = (*object.vertices)[0];
    const VertexPosition& v = (*object.vertices)[static_cast<size_t>(index)];
    return {v.x - o.x, v.y - o.y, v.z - o.z};
}

double TripleProduct(const Vector& a, const Vector& b, const Vector& c) {
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
           a.z * (b.x * c.y - b.y * c.x);
}

Scene Fit(const std::string& text, const FitOptions& options, FitReport& report) {
    Scene out;
    EXPECT_TRUE(FitScene(ReadLooseScene(text.data(), text.size()), options, out, report));
    return out;
}

TEST(ViewDefaults, ZUpBecomesYUpWithoutAMirrorImage) {
    FitOptions options;
    options.broadSideFirst = false;
    FitReport report;
    Scene scene = Fit(Arms(4, 3, 2), options, report);
    ASSERT_EQ(scene.objectCount, 1);
    const GeomObject& o = scene.objects[0];
    // File +X stays right, file +Z (up) becomes the view's up, file +Y (away from a front view)
    // goes into the screen.
    Vector x = Arm(o, 1), y = Arm(o, 2), z = Arm(o, 3);
    EXPECT_GT(x.x, 0);
    EXPECT_NEAR(x.y, 0, 1e-4);
    EXPECT_GT(z.y, 0);
    EXPECT_NEAR(z.x, 0, 1e-4);
    EXPECT_GT(y.z, 0);
    EXPECT_NEAR(y.y, 0, 1e-4);
    // The file's axes are right-handed and the view's left-handed: the same physical model has
    // a negative triple product in view coordinates. A mirror image would give a positive one.
    EXPECT_LT(TripleProduct(x, y, z), 0);
    EXPECT_TRUE(report.turnedZUpToYUp);
    EXPECT_TRUE(report.broadSideTurns.empty());
}

TEST(ViewDefaults, BroadSideTurnsNeverMirrorAndLeaveNoEndOnView) {
    struct Case {
        const char* what;
        float x, y, z;     // the file's arm lengths
        const char* turn;  // the first broad-side turn expected, "" for none
    };
    const Case cases[] = {
        {"broad front: no turn", 4, 1, 3.5f, ""},
        {"long away from the viewer: turned to its side", 1, 8, 3, "turned its side to the front"},
        {"flat: turned to its top", 4, 3, 0.2f, "turned its top to the front"},
        {"tall and thin: laid across", 1, 0.5f, 6, "laid its long side across"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitReport report;
        Scene scene = Fit(Arms(c.x, c.y, c.z), FitOptions{}, report);
        ASSERT_EQ(scene.objectCount, 1);
        const GeomObject& o = scene.objects[0];
        EXPECT_LT(TripleProduct(Arm(o, 1), Arm(o, 2), Arm(o, 3)), 0);
        if (*c.turn == '\0') {
            EXPECT_TRUE(report.broadSideTurns.empty());
        } else {
            ASSERT_FALSE(report.broadSideTurns.empty());
            EXPECT_EQ(report.broadSideTurns[0], c.turn);
        }
        // The depth is never the largest extent: the first frame shows a broad side.
        float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
        for (const VertexPosition& v : *o.vertices) {
            const float p[3] = {v.x, v.y, v.z};
            for (int k = 0; k < 3; ++k)
                low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
        }
        EXPECT_LE(high[2] - low[2], std::max(high[0] - low[0], high[1] - low[1]));
    }
}

TEST(ViewDefaults, PartsMergeIntoOneObjectUnlessKeptApart) {
    std::string text = "*MATERIAL_LIST {\n *MATERIAL 0 {\n  *MATERIAL_DIFFUSE 1 0 0\n }\n"
                       " *MATERIAL 1 {\n  *MATERIAL_DIFFUSE 0 0 1\n }\n}\n" +
                       Arms(1, 1, 1, " *MATERIAL_REF 0\n") + Arms(2, 2, 2, " *MATERIAL_REF 1\n");
    // The second object is larger in faces once it has one more face.
    text.insert(text.rfind("  }\n }\n}"), "   *MESH_FACE 3: A: 1 B: 2 C: 3\n");
    // Real triangles and the file's colours, so faces and colours can be compared as given.
    FitOptions options;
    options.triangles = true;
    FitReport report;
    Scene whole = Fit(text, options, report);
    ASSERT_EQ(whole.objectCount, 1);
    EXPECT_EQ(whole.objects[0].numFaces, 7);
    EXPECT_EQ((*whole.materialList.materials)[0].diffuse[2], 1.0f);  // the larger part's
    EXPECT_EQ(report.objectsMerged, 1u);

    FitOptions parts = options;
    parts.keepWhole = false;
    Scene apart = Fit(text, parts, report);
    ASSERT_EQ(apart.objectCount, 2);
    EXPECT_EQ((*apart.materialList.materials)[0].diffuse[0], 1.0f);
    EXPECT_EQ((*apart.materialList.materials)[1].diffuse[2], 1.0f);
}

TEST(ViewDefaults, TransformRowsPositionAndKeysMoveWithTheVertices) {
    const std::string transform =
        " *NODE_TM {\n  *TM_ROW0 1 0 0\n  *TM_ROW1 0 1 0\n  *TM_ROW2 0 0 1\n  *TM_ROW3 10 20 30\n"
        "  *TM_POS 10 20 30\n }\n *TM_ANIMATION {\n  *CONTROL_POS_BEZIER {\n"
        "   *CONTROL_BEZIER_POS_KEY 0 10 20 30 1 0 0 0 0 1 0\n  }\n }\n";
    // Vertices at 10..12 on each axis: centre (11, 11, 11) moves to the origin.
    std::string text = "*GEOMOBJECT {\n *NODE_NAME \"box\"\n" + transform +
                       " *MESH {\n  *MESH_VERTEX_LIST {\n   *MESH_VERTEX 0 10 10 10\n"
                       "   *MESH_VERTEX 1 12 10 10\n   *MESH_VERTEX 2 10 12 12\n  }\n"
                       "  *MESH_FACE_LIST {\n   *MESH_FACE 0: A: 0 B: 1 C: 2\n  }\n }\n}\n";
    FitOptions options = LayoutOnly();
    options.center = true;
    options.scaleTo = 3;  // the farthest vertex lies sqrt(3) from the centre
    FitReport report;
    Scene scene = Fit(text, options, report);
    ASSERT_EQ(scene.objectCount, 1);
    const GeomObject& o = scene.objects[0];
    const double scale = 3 / std::sqrt(3.0);
    EXPECT_NEAR(report.scale, scale, 1e-6);
    const float expected[3] = {static_cast<float>((10 - 11) * scale),
                               static_cast<float>((20 - 11) * scale),
                               static_cast<float>((30 - 11) * scale)};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(o.tmPos[k], expected[k], 1e-4);
        EXPECT_NEAR(o.tmRow3[k], expected[k], 1e-4);
        EXPECT_NEAR((*o.posKeys)[0].values[k], expected[k], 1e-4);
    }
    EXPECT_NEAR(o.tmRow0[0], scale, 1e-4);
    EXPECT_NEAR((*o.posKeys)[0].values[3], scale, 1e-4);  // a tangent scales, not shifts
    EXPECT_NEAR((*o.vertices)[1].x, (12 - 11) * scale, 1e-4);
}

TEST(ViewDefaults, ListsLongerThanTheirCountsAreReadWholeAndReported) {
    std::string text = Arms(1, 2, 3);
    text.insert(text.find("  *MESH_VERTEX_LIST"), "  *MESH_NUMVERTEX 2\n  *MESH_NUMFACES 1\n");
    FitOptions options;
    options.triangles = true;  // faces counted as given
    FitReport report;
    Scene scene = Fit(text, options, report);
    ASSERT_EQ(scene.objectCount, 1);
    EXPECT_EQ(scene.objects[0].numVertex, 4);
    EXPECT_EQ(scene.objects[0].numFaces, 3);
    EXPECT_EQ(report.listsLongerThanCounts, 2u);
    EXPECT_NE(FormatFitReport(report).find("4 vertices where its count says 2 and 3 faces where "
                                           "its count says 1"),
              std::string::npos)
        << FormatFitReport(report);
    EXPECT_NE(FormatFitSummary(report).find("2 lists longer than their counts"), std::string::npos);
}

}  // namespace
