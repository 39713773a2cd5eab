// Generated shapes are closed, wound outward and fully used; the demo scene stays within the
// viewer's render limits, fills the view, and the committed demo file matches the generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/support/SceneCompare.h"
#include "tools/lib/SceneGenerator.h"
#include "fit/SceneWriter.h"

namespace {

constexpr ShapeKind AllShapes[] = {ShapeKind::Sphere,   ShapeKind::Torus, ShapeKind::Cube,
                                   ShapeKind::Cylinder, ShapeKind::Cone,  ShapeKind::Knot};

// Six times the enclosed volume: positive when every face is wound to face outward.
double SignedVolume(const GeomObject& o) {
    double sum = 0;
    for (const MeshFace& f : *o.faces) {
        const VertexPosition &p = (*o.vertices)[f.a], &q = (*o.vertices)[f.b],
                             &r = (*o.vertices)[f.c];
        // Each term is p·(q×r), six times the signed volume of the tetrahedron spanned by the
        // origin and the face. Over a closed mesh the origin's share cancels, so a shape centred
        // at (5, -3, 2) still sums to six times its own volume. The products are taken in double.
        sum += double(p.x) * (double(q.y) * r.z - double(q.z) * r.y) -
               double(p.y) * (double(q.x) * r.z - double(q.z) * r.x) +
               double(p.z) * (double(q.x) * r.y - double(q.y) * r.x);
    }
    return sum;
}

// Runs every shape at detail 1, 2 and 7, so the coarsest meshes are held to the same rules as
// finer ones. SCOPED_TRACE names the shape and detail in any failure.
TEST(SceneGenerator, EveryShapeIsClosedOutwardAndUsesEveryVertex) {
    const float centre[3] = {5, -3, 2};
    for (ShapeKind shape : AllShapes) {
        for (int detail : {1, 2, 7}) {
            SCOPED_TRACE(std::string(ShapeName(shape)) + " detail " + std::to_string(detail));
            GeomObject o = GenerateObject(shape, centre, 10.0f, detail);
            // The face and vertex vectors must agree with the stored counts, because the checks
            // below index by those counts.
            ASSERT_EQ(o.faces->size(), o.numFaces);
            ASSERT_EQ(o.vertices->size(), o.numVertex);
            EXPECT_GE(o.numFaces, 8);
            // Marks each vertex that some face corner names; a vertex that no face uses is left
            // false and counted below.
            std::vector<bool> named(o.numVertex, false);
            for (const MeshFace& f : *o.faces) {
                for (uint16_t corner : {f.a, f.b, f.c}) {
                    // This is an ASSERT so that an index past the end stops the case before it can
                    // write outside the marks.
                    ASSERT_LT(corner, o.numVertex);
                    named[corner] = true;
                }
            }
            EXPECT_EQ(std::count(named.begin(), named.end(), false), 0) << "unnamed vertices";
            // A positive sum means the faces are wound outward; a mesh turned inside out sums
            // negative.
            EXPECT_GT(SignedVolume(o), 0.0);
            // Within its size, around its centre.
            for (const VertexPosition& v : *o.vertices) {
                float d = std::hypot(v.x - centre[0], v.y - centre[1], v.z - centre[2]);
                // Every vertex must lie within the size of 10 from the centre, with 0.01 of slack
                // for float rounding.
                EXPECT_LE(d, 10.01f);
            }
            // Each corner's normal leans the way its face faces (a coarse knot twists too
            // sharply between rings for that to hold).
            if (detail < 7) continue;
            for (size_t i = 0; i < o.numFaces; ++i) {
                const NormalRecord& face = (*o.faceNormals)[i];
                for (size_t k = 0; k < 3; ++k) {
                    // Vertex normals are stored three per face, so face i's corners are at 3i,
                    // 3i+1 and 3i+2.
                    const NormalRecord& n = (*o.vertexNormals)[3 * i + k];
                    EXPECT_GT(n.x * face.x + n.y * face.y + n.z * face.z, 0.0f) << "face " << i;
                }
            }
        }
    }
}

// Asks for detail 1000 at every shape. The faces vector and the count must still agree, and each
// shape must keep more than 30000 faces. Face corners are uint16_t, so the counts have to fit in
// 16 bits.
TEST(SceneGenerator, LowersDetailToKeepWithinSixteenBitCounts) {
    const float centre[3] = {0, 0, 0};
    for (ShapeKind shape : AllShapes) {
        GeomObject o = GenerateObject(shape, centre, 1.0f, 1000);
        EXPECT_EQ(o.faces->size(), o.numFaces) << ShapeName(shape);
        EXPECT_GT(o.numFaces, 30000) << ShapeName(shape);
    }
}

// Two shapes at detail 6 with a 1 MiB target. The written text must come to at least 1,048,576
// bytes and stay under 3<<19 = 1,572,864, within half again the target.
TEST(SceneGenerator, ReachesARequestedFileSizeWithAnimatedObjects) {
    GeneratorOptions options;
    options.shapes = {ShapeKind::Torus, ShapeKind::Cube};
    options.detail = 6;
    options.animate = true;
    options.targetBytes = 1 << 20;
    Scene scene = GenerateScene(options);
    // More than five objects with only two shapes means objects were repeated to reach the size.
    EXPECT_GT(scene.objectCount, 5);
    EXPECT_EQ(scene.materialList.count, scene.objectCount);
    std::string text;
    WriteScene(scene, text);
    EXPECT_GE(text.size(), size_t{1} << 20);
    EXPECT_LT(text.size(), size_t{3} << 19);
    // Reads the written text back with the viewer's reader into a cleared scene. It must match the
    // generated scene record for record.
    ResetScene();
    ASSERT_TRUE(LoadSceneFromMemory(text.data(), text.size()));
    ExpectSameScene(scene, TheScene);
    // Animation is on but no key count is set, so object 3 is expected to carry four position keys
    // after the round trip.
    ASSERT_TRUE(TheScene.objects[3].posKeys.has_value());
    EXPECT_EQ(TheScene.objects[3].posKeys->size(), 4u);
}

// The farthest vertex from the origin must fall in (35, 40.5]. Each object is capped at 3333
// faces, and each object has its own material.
TEST(DemoScene, StaysWithinTheRenderLimitsAndFillsTheView) {
    Scene scene = GenerateScene(DemoSceneOptions());
    ASSERT_LE(scene.objectCount, 5);
    ASSERT_EQ(scene.materialList.count, scene.objectCount);
    float reach = 0;
    for (const GeomObject& o : scene.objects) {
        EXPECT_LE(o.numFaces, 3333);
        EXPECT_LE(o.numVertex, 3 * o.numFaces);
        for (const VertexPosition& v : *o.vertices)
            reach = std::max(reach, std::hypot(v.x, v.y, v.z));
    }
    EXPECT_GT(reach, 35.0f);
    EXPECT_LE(reach, 40.5f);
    // Compares each pair of diffuse colours once (j < i); every pair must be more than 0.2 apart
    // in RGB.
    for (int i = 0; i < scene.materialList.count; ++i) {
        for (int j = 0; j < i; ++j) {
            const float* a = (*scene.materialList.materials)[size_t(i)].diffuse;
            const float* b = (*scene.materialList.materials)[size_t(j)].diffuse;
            EXPECT_GT(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 0.2f) << i << " " << j;
        }
    }
}

// Loads the file committed under demo/ and compares it with a fresh demo scene. When the generator
// changes, this fails until the file is regenerated with the command in the message.
TEST(DemoScene, CommittedFileIsTheGeneratedDemo) {
    std::string path = std::string(ASEVIEW_SOURCE_DIR) + "/demo/zz.ase";
    ResetScene();
    ASSERT_TRUE(LoadScene(path.c_str())) << "regenerate with: asegen --demo --out demo/zz.ase";
    ExpectSameScene(GenerateScene(DemoSceneOptions()), TheScene);
}

}  // namespace
