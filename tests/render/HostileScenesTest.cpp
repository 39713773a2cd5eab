// Hostile scene files through the whole start-up path (read, build, three frames of animation):
// each ends in bounded time with its defined result. The sanitizer build checks every access.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/render/RenderSceneFixture.h"
#include "tests/scene/SceneText.h"

#include <string>

namespace {

using namespace scenetext;

struct StartUpResult {
    bool complete;
    int32_t objectCount;
    int32_t drawnObjects;
};

StartUpResult StartUp(const std::string& text) {
    ResetRenderData();
    ResetScene();
    const bool complete = LoadSceneFromMemory(text.data(), text.size());
    if (complete) BuildRenderObjects();
    BuildRenderData();
    for (int frame = 0; frame < 3; ++frame)
        AnimateObjects();
    return {complete, TheScene.objectCount, RenderObjectCount};
}

// One triangle object in as few bytes as the reader allows: the values it takes by position
// and empty lines for the transform it stores only.
std::string SmallObject() {
    std::string text = "*GEOMOBJECT {\r\n*NODE_NAME \"o\"\r\n*NODE_TM {\r\n";
    for (int line = 0; line < 14; ++line)
        text += "\r\n";
    text += "}\r\n*MESH {\r\n*TIMEVALUE 0\r\n*MESH_NUMVERTEX 3\r\n*MESH_NUMFACES 1\r\n"
            "*MESH_VERTEX_LIST {\r\n*MESH_VERTEX 0 1 0 0\r\n*MESH_VERTEX 1 0 1 0\r\n"
            "*MESH_VERTEX 2 0 0 1\r\n}\r\n*MESH_FACE_LIST {\r\n"
            "*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1\r\n}\r\n"
            "*MESH_NUMTVERTEX 0\r\n*MESH_NUMCVERTEX 0\r\n*MESH_NORMALS {\r\n"
            "*MESH_FACENORMAL 0 0 0 1\r\n*MESH_VERTEXNORMAL 0 0 0 1\r\n"
            "*MESH_VERTEXNORMAL 1 0 0 1\r\n*MESH_VERTEXNORMAL 2 0 0 1\r\n}\r\n}\r\n"
            "*PROP_MOTIONBLUR 0\r\n*PROP_CASTSHADOW 0\r\n*PROP_RECVSHADOW 0\r\n"
            "*MATERIAL_REF 0\r\n}\r\n";
    return text;
}

std::string Opening() {
    return Join(Header() + SceneBlock() + MaterialListBlock(1));
}

using HostileScenesTest = RenderSceneTest;

TEST_F(HostileScenesTest, TheEndOfTheFileInsideAnAnimationBlockStopsTheRead) {
    Lines object = Object("Box", Animation(PosTrack(2)));
    object.resize(object.size() - 3);  // the file ends after the key lines
    const StartUpResult result = StartUp(Opening() + Join(object));

    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(LastReadStop().atEndOfFile);
    EXPECT_EQ(result.objectCount, 1);
    EXPECT_EQ(result.drawnObjects, 0);
    EXPECT_EQ(TheScene.objects[0].posKeys->size(), 2u);
}

// Without a CR LF the whole file is one unfinished line, which is never delivered: the read
// meets the end of the file where the scene block could begin, an empty complete scene.
TEST_F(HostileScenesTest, FilesWithoutCrLfReadAsCompleteAndEmpty) {
    std::string lineFeedsOnly;  // about 1.3 MB
    for (int copy = 0; copy < 1000; ++copy)
        lineFeedsOnly += Join(WholeScene());
    std::erase(lineFeedsOnly, '\r');
    std::string carriageReturnsOnly(4u << 20, '\r');

    for (const std::string* text : {&lineFeedsOnly, &carriageReturnsOnly}) {
        const StartUpResult result = StartUp(*text);
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.objectCount, 0);
        EXPECT_EQ(result.drawnObjects, 0);
        EXPECT_EQ(TheScene.header.version, 0);
    }
}

TEST_F(HostileScenesTest, ALineOfSeveralMegabytesIsReadWhole) {
    std::string longFirstLine = "*3DSMAX_ASCIIEXPORT\t200";
    for (int token = 0; token < (2 << 20); ++token)
        longFirstLine += " 9";
    Lines rest = WholeScene();
    rest.erase(rest.begin());
    const StartUpResult result = StartUp(longFirstLine + "\r\n" + Join(rest));

    EXPECT_TRUE(result.complete);
    EXPECT_EQ(TheScene.header.version, 200);
    EXPECT_EQ(result.drawnObjects, 1);
}

TEST_F(HostileScenesTest, AMillionKeysInOneTrackAreAllKept) {
    constexpr int KeyCount = 1000000;
    std::string track = "\t\t*CONTROL_POS_BEZIER {\r\n";
    for (int key = 0; key < KeyCount; ++key) {
        track += "*CONTROL_BEZIER_POS_KEY ";
        track += std::to_string(key);
        track += "\r\n";
    }
    track += "\t\t}\r\n";
    const Lines object = Object(
        "Box", {"\t*TM_ANIMATION {", "\t\t*NODE_NAME \"Anim\"", "@", "\t}", "\t*MATERIAL_REF 0"});
    std::string text = Opening() + Join(object);
    text.replace(text.find("@\r\n"), 3, track);
    const StartUpResult result = StartUp(text);

    EXPECT_TRUE(result.complete);
    ASSERT_EQ(TheScene.objects[0].posKeys->size(), size_t{KeyCount});
    EXPECT_EQ(TheScene.objects[0].posKeys->back().time, KeyCount - 1);
}

TEST_F(HostileScenesTest, AHundredThousandObjectsReadAndTheFirstFiveAreDrawn) {
    constexpr int Objects = 100000;
    const std::string object = SmallObject();
    std::string text = Opening();
    text.reserve(text.size() + Objects * object.size());
    for (int i = 0; i < Objects; ++i)
        text += object;
    const StartUpResult result = StartUp(text);

    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.objectCount, Objects);
    ASSERT_EQ(result.drawnObjects, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RenderObjects[i].drawnIndexCount, 3u);
}

}  // namespace
