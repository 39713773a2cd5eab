// Scenes beyond the render limits and stopped reads: what is built from them and that the build
// and the animation stay inside every array (run under ASan to catch any stray access).
#include "render/Animation.h"
#include "render/RenderData.h"
#include "tests/render/RenderSceneFixture.h"

#include <cstring>

namespace {

using RenderLimitsTest = RenderSceneTest;

MeshFace Face(uint16_t a, uint16_t b, uint16_t c) {
    return {a, b, c, 0, 0, 0};
}

void BuildAndAnimate() {
    BuildRenderObjects();
    BuildRenderData();
    for (int frame = 0; frame < 3; ++frame)
        AnimateObjects();
}

TEST_F(RenderLimitsTest, OnlyTheFirstFiveObjectsAreDrawn) {
    for (int i = 0; i < 7; ++i) {
        AddObject(3, {Face(0, 1, 2)});
        AddMaterial({0.1f * static_cast<float>(i), 0, 0}, {0, 0, 0});
    }
    BuildAndAnimate();

    ASSERT_EQ(RenderObjectCount, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RenderObjects[i].drawnIndexCount, 3u);
        EXPECT_EQ(RenderObjects[i].material.diffuse.r, 0.1f * static_cast<float>(i));
    }
}

TEST_F(RenderLimitsTest, OnlyTheFirst3333FacesAreDrawn) {
    std::vector<MeshFace> faces(3400, Face(0, 1, 2));
    faces[3332] = Face(3, 4, 5);
    faces[3333] = Face(6, 7, 8);  // the first face past the limit
    AddObject(9, faces);
    SetCornerNormal(0, 3 * 3333, 1, 1, 1);
    BuildAndAnimate();

    EXPECT_EQ(RenderObjects[0].drawnIndexCount, 9999u);
    EXPECT_EQ(IndexStore[0][9996], 3);
    EXPECT_EQ(IndexStore[0][9999], 0);  // the unused last entry
    // Vertex 6 is named only by a face that is not drawn: it is never written.
    EXPECT_EQ(RenderObjects[0].vertices[6].x, 0.0f);
    EXPECT_EQ(RenderObjects[0].vertices[6].nx, 0.0f);
}

// A face with a corner outside the drawn vertices is left out; the faces after it move up, and
// keep their own corners' normals: vertex 3 takes corner 8's (face 2's corner c), not corner 5's.
TEST_F(RenderLimitsTest, FacesWithACornerOutsideTheDrawnVerticesAreLeftOut) {
    struct Case {
        const char* name;
        uint16_t numVertex;
        MeshFace badFace;
    };
    const Case cases[] = {
        {"corner a at numVertex", 4, Face(4, 1, 2)},
        {"corner b far past numVertex", 4, Face(0, 65535, 2)},
        // numVertex allows corner 9, but three faces give the array room for only 9 entries.
        {"corner c at 3 x numFaces", 12, Face(0, 1, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAll();
        AddObject(c.numVertex, {Face(0, 1, 2), c.badFace, Face(2, 1, 3)});
        SetCornerNormal(0, 3, 5, 5, 5);  // the bad face's first corner
        SetCornerNormal(0, 5, 6, 6, 6);  // the bad face's corner c
        SetCornerNormal(0, 8, 8, 8, 8);  // the last face's corner c, vertex 3
        BuildRenderObjects();
        BuildRenderData();
        const RenderVertex& three = RenderObjects[0].vertices[3];
        EXPECT_EQ(three.nx, 8.0f);
        EXPECT_EQ(three.ny, 8.0f);
        EXPECT_EQ(three.nz, 8.0f);
        BuildAndAnimate();

        const uint16_t expected[] = {0, 1, 2, 2, 1, 3, 0};
        EXPECT_EQ(std::memcmp(IndexStore[0], expected, sizeof expected), 0);
        EXPECT_EQ(RenderObjects[0].drawnIndexCount, 6u);
        EXPECT_NE(RenderObjects[0].vertices[0].nx, 5.0f);
    }
}

TEST_F(RenderLimitsTest, VerticesBeyondTheArrayRoomAreNeitherTurnedNorDrawn) {
    AddObject(10, {Face(0, 1, 2)});  // room for 3 entries
    BuildAndAnimate();

    EXPECT_EQ(RenderObjects[0].drawnVertexCount, 3u);
    EXPECT_EQ(RenderObjects[0].drawnIndexCount, 3u);
}

TEST_F(RenderLimitsTest, VertexEntriesNoCornerNamesStartZeroed) {
    AddObject(4, {Face(0, 1, 3)});
    BuildRenderObjects();
    BuildRenderData();

    const RenderVertex& unnamed = RenderObjects[0].vertices[2];
    const RenderVertex zero{};
    EXPECT_EQ(std::memcmp(&unnamed, &zero, sizeof zero), 0);
}

TEST_F(RenderLimitsTest, AStoppedReadIsDrawnAsAnEmptyScene) {
    // The reader counted two objects, but records are only built after a complete read.
    AddObject(3, {Face(0, 1, 2)});
    AddObject(3, {Face(0, 1, 2)});
    BuildRenderData();
    AnimateObjects();

    EXPECT_EQ(RenderObjects, nullptr);
    EXPECT_EQ(RenderObjectCount, 0);
    EXPECT_EQ(IndexStore[0][1], 0);
}

TEST_F(RenderLimitsTest, ACountWithoutRecordsIsNotDrawn) {
    AddObject(3, {Face(0, 1, 2)});
    TheScene.objectCount = 3;  // more than the records that exist
    BuildAndAnimate();
    EXPECT_EQ(RenderObjectCount, 1);

    ClearAll();
    AddObject(3, {Face(0, 1, 2)});
    TheScene.objectCount = -1;
    BuildAndAnimate();
    EXPECT_EQ(RenderObjectCount, 0);
}

TEST_F(RenderLimitsTest, ObjectsWithoutAMaterialOfTheirOwnGetTheBaseMaterial) {
    D3DMATERIAL base{};
    base.dwSize = 80;
    base.emissive = {0.3f, 0.3f, 0.3f, 0.0f};
    base.power = 10.0f;
    for (int materials : {0, 1, 7}) {
        SCOPED_TRACE(materials);
        ClearAll();
        AddObject(3, {Face(0, 1, 2)});
        AddObject(3, {Face(0, 1, 2)});
        for (int m = 0; m < materials; ++m)
            AddMaterial({0.5f, 0.5f, 0.5f}, {0, 0, 0});
        BuildAndAnimate();

        ASSERT_EQ(RenderObjectCount, 2);
        EXPECT_EQ(RenderObjects[0].material.diffuse.r, materials >= 1 ? 0.5f : 0.0f);
        const bool secondHasOwn = materials >= 2;
        EXPECT_EQ(std::memcmp(&RenderObjects[1].material, &base, sizeof base) == 0, !secondHasOwn);
    }
}

TEST_F(RenderLimitsTest, ACountedMaterialListThatIsAbsentGivesTheBaseMaterial) {
    AddObject(3, {Face(0, 1, 2)});
    TheScene.materialList.count = 4;  // a count line without its records
    BuildAndAnimate();
    EXPECT_EQ(RenderObjects[0].material.diffuse.r, 0.0f);
    EXPECT_EQ(RenderObjects[0].material.power, 10.0f);
}

TEST_F(RenderLimitsTest, MissingListsReadAsZero) {
    AddObject(3, {Face(0, 1, 2)});
    AddObject(3, {Face(0, 1, 2)});
    AddObject(3, {Face(0, 1, 2)});
    TheScene.objects[0].vertexNormals.reset();
    TheScene.objects[1].vertices.reset();
    TheScene.objects[2].faces.reset();
    SetCornerNormal(1, 2, 0, 0, 1);
    BuildAndAnimate();

    EXPECT_EQ(RenderObjects[0].vertices[2].nx, 0.0f);
    EXPECT_EQ(RenderObjects[0].drawnIndexCount, 3u);
    EXPECT_EQ(RenderObjects[1].vertices[2].y, 0.0f);
    EXPECT_EQ(RenderObjects[1].vertices[2].nz, 1.0f);
    EXPECT_EQ(RenderObjects[1].drawnIndexCount, 3u);
    EXPECT_EQ(RenderObjects[2].drawnIndexCount, 0u);
}

TEST_F(RenderLimitsTest, RebuildingReleasesTheEarlierRenderData) {
    AddObject(3, {Face(0, 1, 2)});
    AddObject(3, {Face(0, 1, 2)});
    BuildRenderObjects();
    BuildRenderData();
    // The leak checker of the sanitizer build reports the first build's arrays if they leak.
    TheScene.objects.pop_back();
    TheScene.objectCount = 1;
    BuildRenderObjects();
    BuildRenderData();
    EXPECT_EQ(RenderObjectCount, 1);
    EXPECT_EQ(IndexStore[1][1], 0);
}

}  // namespace
