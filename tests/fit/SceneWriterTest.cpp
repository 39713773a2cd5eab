// The scene writer against the strict reader: what is written reads back complete, record by
// record, including awkward floats, the three key controllers and texts that would split.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "fit/SceneWriter.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/support/SceneCompare.h"

namespace {

// TheScene is cleared before the strict read so that only this text's records are compared.
bool ReadBack(const std::string& text) {
    ResetScene();
    return LoadSceneFromMemory(text.data(), text.size());
}

void SetText(char* field, size_t capacity, const char* text) {
    std::snprintf(field, capacity, "%s", text);
}

// The object is one triangle facing +z. The same name is used for the node and the TM, and callers
// pass it with its quotes.
GeomObject TriangleObject(const char* name) {
    GeomObject o{};
    SetText(o.nodeName, sizeof o.nodeName, name);
    SetText(o.tmNodeName, sizeof o.tmNodeName, name);
    o.numVertex = 3;
    o.numFaces = 1;
    o.vertices = std::vector<VertexPosition>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    o.faces = std::vector<MeshFace>{{0, 1, 2, 1, 1, 0}};
    o.faceNormals = std::vector<NormalRecord>{{0, 0, 0, 1}};
    o.vertexNormals = std::vector<NormalRecord>{{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}};
    return o;
}

// A scene that uses every record and field the writer carries, with values chosen to be hard
// to print exactly.
Scene AwkwardScene() {
    Scene scene{};
    // These are signed extremes and negative frame values, so the writer cannot rely on
    // non-negative fields.
    scene.header.version = -32768;
    SetText(scene.header.comment, sizeof scene.header.comment, "\"quoted\"");
    SetText(scene.sceneInfo.fileName, sizeof scene.sceneInfo.fileName, "\"C:\\x.max\"");
    scene.sceneInfo.firstFrame = -5;
    scene.sceneInfo.lastFrame = 32767;
    scene.sceneInfo.frameSpeed = 30;
    scene.sceneInfo.ticksPerFrame = 160;
    // The list holds negative zero, the smallest denormal, the largest finite float, a negative
    // smallest normal, infinity, and 0.1 and 0.3, which have no exact binary form. 16777217 cannot
    // be held exactly by a float.
    const float hard[] = {-0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::infinity(),
                          0.1f,
                          1e-38f,
                          3.4028234e38f,
                          16777217.0f,
                          0.3f};
    scene.sceneInfo.background[0] = hard[0];
    scene.sceneInfo.background[1] = hard[1];
    scene.sceneInfo.ambient[2] = hard[4];

    MaterialRecord m{};
    m.index = 0;
    SetText(m.name, sizeof m.name, "\"Steel\"");
    SetText(m.className, sizeof m.className, "\"Standard\"");
    for (int k = 0; k < 3; ++k) {
        // ambient takes hard[2..4], which are the maximum, the negative minimum and infinity.
        // diffuse takes hard[5..7].
        m.ambient[k] = hard[k + 2];
        m.diffuse[k] = hard[k + 5];
        m.specular[k] = 0.9f;
    }
    m.shine = 0.25f;
    m.soften = 0.1f;
    SetText(m.shading, sizeof m.shading, "Blinn");
    SetText(m.falloff, sizeof m.falloff, "In");
    SetText(m.xpType, sizeof m.xpType, "Filter");
    scene.materialList.count = 2;
    // The second material is value-initialised, so empty texts and zero fields must also write and
    // read back.
    scene.materialList.materials = std::vector<MaterialRecord>{m, MaterialRecord{}};

    GeomObject plain = TriangleObject("\"plain\"");
    plain.inheritPos[0] = -1;
    plain.tmRotAngle = -3.14159274f;
    plain.timeValue = -1;
    plain.numTVertex = 7;
    plain.motionBlur = 1;
    plain.materialRef = 1;
    // An edge-flag field of 65535 must come back unchanged.
    plain.faces->front() = {0, 1, 2, 65535, 0, 1};

    GeomObject animated = TriangleObject("\"moving\"");
    SetText(animated.animNodeName, sizeof animated.animNodeName, "\"moving\"");
    animated.posKeys =
        std::vector<PosKey>{{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0}, {-2147483647 - 1, {hard[9]}, -3}};
    animated.rotKeys = std::vector<RotKey>{{2147483647, {0, 0, 1, 0.5f}}};
    animated.scaleKeys = std::vector<ScaleKey>{{160, {1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, 7}};

    // Random bit patterns: every finite float must come back exactly.
    GeomObject noisy = TriangleObject("\"noisy\"");
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    noisy.numVertex = 20000;
    noisy.vertices->clear();
    while (noisy.vertices->size() < noisy.numVertex) {
        float xyz[3];
        for (float& value : xyz) {
            do {
                // Each 32-bit output of mt19937 is copied bit for bit into a float. NaN and
                // infinite patterns are drawn again.
                uint32_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));
        }
        noisy.vertices->push_back({xyz[0], xyz[1], xyz[2]});
    }

    scene.objects = {plain, animated, noisy};
    scene.objectCount = 3;
    return scene;
}

TEST(SceneWriter, WritesWhatTheReaderReadsBackRecordByRecord) {
    Scene scene = AwkwardScene();
    std::string text;
    WriteScene(scene, text);
    ASSERT_TRUE(ReadBack(text)) << "stopped at line " << LastReadStop().lineNumber;
    ExpectSameScene(scene, TheScene);
}

TEST(SceneWriter, EndsEveryLineInCarriageReturnLineFeed) {
    std::string text;
    WriteScene(AwkwardScene(), text);
    size_t lineFeeds = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        ++lineFeeds;
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
    }
    // The bound is above 20000 because the noisy object alone writes one line per vertex.
    EXPECT_GT(lineFeeds, 20000u);
    // The file must end with the final closing brace followed by CR LF.
    EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
}

TEST(SceneWriter, KeepsTheLayoutWhenTextsHoldBlanksOrArraysFallShort) {
    Scene scene{};
    GeomObject o{};
    // The space, the CR and the LF in this name would each split a token or a line.
    SetText(o.nodeName, sizeof o.nodeName, "\"two words\"\r\nline");
    o.numVertex = 4;  // no vertex, face or normal arrays at all
    o.numFaces = 2;
    scene.objects = {o};
    scene.objectCount = 1;
    std::string text;
    WriteScene(scene, text);
    ASSERT_TRUE(ReadBack(text));
    // Each of the three characters becomes an underscore.
    EXPECT_STREQ(TheScene.objects[0].nodeName, "\"two_words\"__line");
    // The writer fills the missing arrays to the declared counts: 4 vertices, and 6 vertex
    // normals, that is 3 corners for each of the 2 faces.
    ASSERT_EQ(TheScene.objects[0].vertices->size(), 4u);
    EXPECT_EQ(TheScene.objects[0].vertexNormals->size(), 6u);
    // A scene without a material list must read back without one.
    EXPECT_FALSE(TheScene.materialList.materials.has_value());
}

TEST(SceneWriter, WritesAFileAndReportsAnUnwritablePath) {
    Scene scene = AwkwardScene();
    std::string path = ::testing::TempDir() + "writer_roundtrip.ase";
    // The file is written to gtest's temporary directory and loaded through the file path rather
    // than from memory.
    ASSERT_TRUE(WriteSceneFile(scene, path.c_str()));
    ResetScene();
    ASSERT_TRUE(LoadScene(path.c_str()));
    ExpectSameScene(scene, TheScene);
    std::remove(path.c_str());
    // A path inside a directory that does not exist must make the write return false.
    EXPECT_FALSE(WriteSceneFile(scene, "/nonexistent-dir/x.ase"));
}

}  // namespace
