// Render data of scenes within the render limits: vertex arrays addressed by vertex index,
// the last corner's normal, materials by position, and the index lists copied unchanged.
#include "render/RenderData.h"
#include "tests/render/RenderSceneFixture.h"

#include <cstring>

namespace {

using RenderDataTest = RenderSceneTest;

// Every field is compared exactly with EXPECT_EQ, so a value must match bit for bit. The texture
// coordinates are always expected to be 0, so each test that uses this helper also checks that the
// build leaves tu and tv at zero.
void ExpectVertex(const RenderVertex& vertex, const float (&position)[3],
                  const float (&normal)[3]) {
    EXPECT_EQ(vertex.x, position[0]);
    EXPECT_EQ(vertex.y, position[1]);
    EXPECT_EQ(vertex.z, position[2]);
    EXPECT_EQ(vertex.nx, normal[0]);
    EXPECT_EQ(vertex.ny, normal[1]);
    EXPECT_EQ(vertex.nz, normal[2]);
    EXPECT_EQ(vertex.tu, 0.0f);
    EXPECT_EQ(vertex.tv, 0.0f);
}

// Faces {0,1,2} and {2,1,3} share vertices 1 and 2. The index list holds all six corners in face
// order, so no corner is merged. drawnVertexCount is 4, which here equals numVertex.
TEST_F(RenderDataTest, TwoFacesGiveTheirCornersInOrderAndTheirVertices) {
    AddObject(4, {{0, 1, 2, 1, 1, 1}, {2, 1, 3, 0, 0, 0}});
    // The node transform plays no part in the positions.
    TheScene.objects[0].tmPos[0] = 100.0f;
    TheScene.objects[0].tmRow0[0] = 2.0f;
    // Build runs BuildRenderObjects and then BuildRenderData, so the records exist before the
    // render data fills them.
    Build();

    ASSERT_EQ(RenderObjectCount, 1);
    const uint16_t expected[] = {0, 1, 2, 2, 1, 3, 0};
    // The memcmp covers seven entries, so the entry just past the six drawn corners must still be
    // 0.
    EXPECT_EQ(std::memcmp(IndexStore[0], expected, sizeof expected), 0);
    EXPECT_EQ(RenderObjects[0].drawnIndexCount, 6u);
    EXPECT_EQ(RenderObjects[0].drawnVertexCount, 4u);
    for (int k = 0; k < 4; ++k) {
        const float value = static_cast<float>(k);
        // For k = 2 this expects (2, 2.5, -2), the fixture's layout unchanged. The normal is zero
        // because AddObject gives every corner a zero normal.
        ExpectVertex(RenderObjects[0].vertices[k], {value, value + 0.5f, -value}, {0, 0, 0});
    }
}

TEST_F(RenderDataTest, TheLastCornerThatNamesAVertexGivesItsNormal) {
    // Vertex 2 is corner c of face 0 with (0, 0, 1), then corner a of face 1 with (1, 0, 0).
    AddObject(4, {{0, 1, 2, 0, 0, 0}, {2, 1, 3, 0, 0, 0}});
    // A corner's number is 3 × face + slot. Corner 2 is face 0's c and corner 3 is face 1's a, and
    // both name vertex 2. Corner 3 is written later, so its (1, 0, 0) is the one kept.
    SetCornerNormal(0, 2, 0, 0, 1);
    SetCornerNormal(0, 3, 1, 0, 0);
    // Corners a and c name vertex 0: corner c's normal wins within the face.
    AddObject(3, {{0, 1, 0, 0, 0, 0}});
    // In the single face {0,1,0}, corner 0 sets vertex 0 to (0,1,0), then corner 2 overwrites it
    // with (0,0,-1).
    SetCornerNormal(1, 0, 0, 1, 0);
    SetCornerNormal(1, 2, 0, 0, -1);
    Build();

    ExpectVertex(RenderObjects[0].vertices[2], {2, 2.5f, -2}, {1, 0, 0});
    ExpectVertex(RenderObjects[1].vertices[0], {0, 0.5f, 0}, {0, 0, -1});
}

// ambient, shine and selfIllum are set on the source, yet the expected record is zero apart from
// the copied diffuse and specular (alpha 0), dwSize 80, emissive 0.3 and power 10. This shows
// those source fields are not carried over.
TEST_F(RenderDataTest, MaterialTakesDiffuseAndSpecularAndFixedValues) {
    AddObject(3, {{0, 1, 2, 0, 0, 0}});
    AddMaterial({0.2f, 0.4f, 0.6f}, {0.9f, 0.9f, 0.9f});
    MaterialRecord& source = (*TheScene.materialList.materials)[0];
    source.ambient[0] = 0.7f;
    source.shine = 0.5f;
    source.selfIllum = 1.0f;
    Build();

    D3DMATERIAL expected{};
    expected.dwSize = 80;
    expected.diffuse = {0.2f, 0.4f, 0.6f, 0.0f};
    expected.specular = {0.9f, 0.9f, 0.9f, 0.0f};
    expected.emissive = {0.3f, 0.3f, 0.3f, 0.0f};
    expected.power = 10.0f;
    EXPECT_EQ(std::memcmp(&RenderObjects[0].material, &expected, sizeof expected), 0);
}

// materialRef runs 2, 0, 1, but object i still gets the material at position i. Object 0, with ref
// 2, gets diffuse red 0.1, not 0.3.
TEST_F(RenderDataTest, MaterialsGoByPositionNotByMaterialRef) {
    const int16_t refs[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        AddObject(3, {{0, 1, 2, 0, 0, 0}});
        TheScene.objects[i].materialRef = refs[i];
        const float level = 0.1f * static_cast<float>(i + 1);
        AddMaterial({level, 0, 0}, {0, 0, level});
    }
    Build();

    for (int i = 0; i < 3; ++i) {
        const float level = 0.1f * static_cast<float>(i + 1);
        EXPECT_EQ(RenderObjects[i].material.diffuse.r, level) << "object " << i;
        EXPECT_EQ(RenderObjects[i].material.specular.b, level) << "object " << i;
    }
}

// Face j names vertices 3j to 3j+2, so the last face ends at 9998 and the 9999 corners fill
// entries 0 to 9998 with e. Entry 9999 must stay 0.
TEST_F(RenderDataTest, AnObjectOf3333FacesFillsItsListUpToTheLastEntry) {
    std::vector<MeshFace> faces;
    for (uint16_t j = 0; j < 3333; ++j) {
        const auto first = static_cast<uint16_t>(3 * j);
        faces.push_back(
            {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2), 0, 0, 0});
    }
    AddObject(9999, faces);
    Build();

    EXPECT_EQ(RenderObjects[0].drawnIndexCount, 9999u);
    // ASSERT stops at the first wrong entry instead of reporting up to 9999 failures.
    for (uint16_t e = 0; e < 9999; ++e)
        ASSERT_EQ(IndexStore[0][e], e) << "entry " << e;
    EXPECT_EQ(IndexStore[0][9999], 0);
}

// An object with no vertices or faces still takes record 0 with a non-null vertex pointer and zero
// counts. The next object's list starts at IndexStore[1], so the lists go by object position.
TEST_F(RenderDataTest, AnObjectWithoutFacesKeepsItsRecordAndDrawsNothing) {
    AddObject(0, {});
    AddObject(3, {{0, 1, 2, 0, 0, 0}});
    Build();

    ASSERT_EQ(RenderObjectCount, 2);
    EXPECT_NE(RenderObjects[0].vertices, nullptr);
    EXPECT_EQ(RenderObjects[0].drawnVertexCount, 0u);
    EXPECT_EQ(RenderObjects[0].drawnIndexCount, 0u);
    EXPECT_EQ(IndexStore[0][0], 0);
    const uint16_t second[] = {0, 1, 2};
    EXPECT_EQ(std::memcmp(IndexStore[1], second, sizeof second), 0);
}

}  // namespace
