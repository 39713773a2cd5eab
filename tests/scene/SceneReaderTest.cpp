// LoadScene's structure rules: optional blocks, required keyword lines and where a read stops,
// the object trailer, animation blocks and the pinned choices for broken input.
#include "scene/SceneReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "scene/SceneRecords.h"
#include "tests/scene/SceneText.h"

namespace {

using namespace scenetext;

// Every call starts from ResetScene, so records from an earlier case cannot leak into this one.
// The result is LoadSceneFromMemory's return: true when the read completed, false when it stopped.
bool Read(const std::string& text) {
    ResetScene();
    return LoadSceneFromMemory(text.data(), text.size());
}

// Only the first line equal to `from` changes, and that line must be present. Callers pass exact
// lines of the builders, with their tabs.
Lines Replace(Lines lines, const std::string& from, const std::string& to) {
    *std::find(lines.begin(), lines.end(), from) = to;
    return lines;
}

Lines InsertBefore(Lines lines, const std::string& at, const std::string& line) {
    // If `at` is absent, find returns end() and the line is appended instead.
    lines.insert(std::find(lines.begin(), lines.end(), at), line);
    return lines;
}

// The file's opening up to where objects may begin: header, scene block and material list.
Lines Top() {
    // Top is 31 lines: 2 of header, 9 of scene block and 20 of a one-material list.
    return Header() + SceneBlock() + MaterialListBlock(1);
}

// Returns the first token after leading spaces and tabs, or "" for a blank line. Example:
// "\t*WIREFRAME_COLOR 1 1 1" gives "*WIREFRAME_COLOR". A lone token such as "}" has no following
// separator, so find_first_of gives npos and substr takes the rest of the line.
std::string Token1(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return line.substr(start, line.find_first_of(" \t", start) - start);
}

// One input and its expected outcome. `complete` is the expected return of Read and `objects` the
// expected object count. The last two fields are only checked when `complete` is false.
struct StopCase {
    const char* name;
    Lines lines;
    bool complete;
    int objects;
    std::string stopLine = {};  // the line where the read stops, or EndOfFile
    // The keyword the reader wanted where it stopped, compared with ReadStop::required.
    std::string required = {};
};

// Used as `stopLine` when the read runs out of lines. The expected line number is then one past
// the last line, and the expected found token is "EOF".
constexpr const char* EndOfFile = "<end of file>";

std::vector<StopCase> StopCases() {
    const Lines oneMaterial = Top();
    const Lines box = Object("Box");
    const Lines boxUpToItsVertices(box.begin(), box.begin() + 23);
    // Cases expected to complete keep `stopLine` and `required` empty. Each stop line must be the
    // first line in its input with that text, because the test locates it with find.
    return {
        {"well-formed scene", WholeScene(), true, 1},
        {"empty file", {}, true, 0},
        {"ends after the header", Header(), true, 0},
        {"ends after the scene block", Header() + SceneBlock(), true, 0},
        {"ends after the material list", oneMaterial, true, 0},
        {"any line but an object after the last object",
         WholeScene() + Lines{"*CAMERAOBJECT {", "}"}, true, 1},
        {"empty line where an object may begin", WholeScene() + Lines{""} + Object("B"), true, 1},
        {"object keyword in lower case", Header() + Lines{"*geomobject {"}, true, 0},
        {"third line is not *SCENE", Header() + Lines{"*SCENE_FILENAME x"} + MaterialListBlock(1),
         true, 0},
        {"material list on the third line", Header() + MaterialListBlock(1) + Object("Box"), true,
         0},
        {"material count 0",
         Header() + SceneBlock() + Lines{"*MATERIAL_LIST {", "\t*MATERIAL_COUNT 0", "}"}, true, 0},
        {"scene block with an eighth value line",
         Header() + InsertBefore(SceneBlock(), "}", "\t*SCENE_EXTRA 1"), false, 0,
         "\t*SCENE_EXTRA 1", "}"},
        {"material with a seventeenth value line",
         Header() + SceneBlock() +
             InsertBefore(MaterialListBlock(1), "\t}", "\t\t*MATERIAL_EXTRA 1"),
         false, 0, "\t\t*MATERIAL_EXTRA 1", "}"},
        {"object without *NODE_TM", oneMaterial + Replace(Object("Box"), "\t*NODE_TM {", "*NODE"),
         false, 1, "*NODE", "*NODE_TM"},
        {"empty line where *MESH must stand", Top() + Replace(Object("Box"), "\t*MESH {", ""),
         false, 1, "", "*MESH"},
        {"properties followed directly by the brace", Top() + Object("Box", {}), false, 1,
         EndOfFile, "}"},
        {"material reference and wireframe colour",
         Top() + Object("Box", {"\t*MATERIAL_REF 0", "\t*WIREFRAME_COLOR 1 1 1"}), false, 1,
         "\t*WIREFRAME_COLOR 1 1 1", "}"},
        {"animation, material reference, brace",
         Top() + Object("Box", Animation(PosTrack(2)) + Lines{"\t*MATERIAL_REF 2"}), true, 1},
        {"animation followed directly by the brace", Top() + Object("Box", Animation(PosTrack(2))),
         false, 1, EndOfFile, "}"},
        {"end of the file inside an animation block",
         Top() + Object("Box",
                        {"\t*TM_ANIMATION {", "\t\t*NODE_NAME \"A\"", "\t\t*CONTROL_POS_BEZIER {"}),
         false, 1, EndOfFile, "}"},
        {"a line reading EOF inside an animation block is passed over",
         Top() + Object("Box", Animation({"EOF"}) + Lines{"\t*MATERIAL_REF 0"}), true, 1},
        {"unknown block standing last in an animation block",
         Top() + Object("Box", Animation({"\t\t*CONTROL_FLOAT {", "\t\t\t*KEY 1", "\t\t}"})), true,
         1},
        {"vertex list running past the end of the file", Top() + boxUpToItsVertices, false, 1,
         EndOfFile, "}"},
        {"misspelt list headers are read as lists",
         Top() + Replace(Replace(Replace(Object("Box"), "\t\t*MESH_VERTEX_LIST {", "\t\t*VL {"),
                                 "\t\t*MESH_FACE_LIST {", "\t\t*FL {"),
                         "\t\t*MESH_NORMALS {", ""),
         true, 1},
    };
}

TEST(LoadScene, StopsExactlyWhereARequiredKeywordIsMissing) {
    // Each case checks the return value, the stop flag and both the object counter and the vector
    // length. The stop position is checked only for cases that stop.
    for (const StopCase& c : StopCases()) {
        const bool complete = Read(Join(c.lines));
        const ReadStop& stop = LastReadStop();
        EXPECT_EQ(complete, c.complete) << c.name;
        EXPECT_EQ(stop.stopped, !c.complete) << c.name;
        EXPECT_EQ(TheScene.objectCount, c.objects) << c.name;
        EXPECT_EQ(TheScene.objects.size(), static_cast<size_t>(c.objects)) << c.name;
        if (c.complete) continue;
        const bool atEnd = c.stopLine == EndOfFile;
        const auto at = std::find(c.lines.begin(), c.lines.end(), c.stopLine);
        const auto expectedLine = atEnd ? c.lines.size() + 1 : (at - c.lines.begin()) + 1;
        EXPECT_EQ(stop.atEndOfFile, atEnd) << c.name;
        EXPECT_EQ(stop.lineNumber, static_cast<uint64_t>(expectedLine)) << c.name;
        EXPECT_STREQ(stop.required, c.required.c_str()) << c.name;
        // The reader reports only the first token of the line it stopped on, or "EOF" at the end.
        EXPECT_STREQ(stop.found, atEnd ? "EOF" : Token1(c.stopLine).c_str()) << c.name;
    }
}

TEST(LoadScene, FillsEveryRecordOfAWellFormedScene) {
    // Text values keep their surrounding quotes, as the comment, file name and material name show.
    ASSERT_TRUE(Read(Join(WholeScene())));
    EXPECT_EQ(TheScene.header.version, 200);
    EXPECT_STREQ(TheScene.header.comment, "\"Exported\"");
    const SceneInfo& info = TheScene.sceneInfo;
    EXPECT_STREQ(info.fileName, "\"box.max\"");
    EXPECT_EQ(info.lastFrame, 100);
    EXPECT_EQ(info.ticksPerFrame, 160);
    // "*SCENE_BACKGROUND_STATIC 0.1 0.2 0.3" gives background[2] == 0.3f.
    EXPECT_EQ(info.background[2], 0.3f);
    ASSERT_EQ(TheScene.materialList.count, 1);
    const MaterialRecord& material = TheScene.materialList.materials->at(0);
    EXPECT_STREQ(material.name, "\"Mat0\"");
    EXPECT_EQ(material.diffuse[1], 0.4f);
    EXPECT_EQ(material.soften, 0.1f);
    EXPECT_STREQ(material.xpType, "Filter");

    const GeomObject& object = TheScene.objects.at(0);
    EXPECT_STREQ(object.nodeName, "\"Box\"");
    EXPECT_EQ(object.inheritPos[2], 1);
    EXPECT_EQ(object.tmRow3[1], 6.0f);
    EXPECT_EQ(object.tmRotAngle, 0.5f);
    ASSERT_EQ(object.numVertex, 3);
    EXPECT_EQ((*object.vertices)[2].y, 2.5f);
    // The face line "A: 0 B: 1 C: 2 ... CA: 0" sets the third corner c to 2 and the last edge flag
    // ca to 0.
    EXPECT_EQ((*object.faces)[0].c, 2);
    EXPECT_EQ((*object.faces)[0].ca, 0);
    EXPECT_EQ(object.vertexNormals->size(), 3u);
    EXPECT_EQ((*object.vertexNormals)[2].index, 2);
    EXPECT_EQ((*object.faceNormals)[0].z, 1.0f);
    EXPECT_EQ(object.castShadow, 1);
    // The default trailer has no *TM_ANIMATION block, so all three key arrays stay absent.
    EXPECT_FALSE(object.posKeys || object.rotKeys || object.scaleKeys);
}

TEST(LoadScene, OptionalBlocksThatAreMissingLeaveZerosAndAbsentArrays) {
    // Lines standing where the scene block and material list may begin, but matching neither, do
    // not stop the read.
    ASSERT_TRUE(
        Read(Join(Header() + Lines{"*NOT_A_SCENE", "*NOT_A_MATERIAL_LIST"} + Object("Box"))));
    EXPECT_EQ(TheScene.objectCount, 1);
    EXPECT_EQ(TheScene.sceneInfo.firstFrame, 0);
    EXPECT_STREQ(TheScene.sceneInfo.fileName, "");
    EXPECT_FALSE(TheScene.materialList.materials);

    // An empty input completes with nothing filled.
    ASSERT_TRUE(Read(""));
    EXPECT_EQ(TheScene.header.version, 0);  // the parsers make zero of the marker "EOF"
    EXPECT_TRUE(TheScene.objects.empty());

    // A material list with count 0 still allocates its array, present but empty, unlike a missing
    // list whose array stays absent.
    ASSERT_TRUE(Read(
        Join(Header() + SceneBlock() + Lines{"*MATERIAL_LIST {", "\t*MATERIAL_COUNT 0", "}"})));
    ASSERT_TRUE(TheScene.materialList.materials);
    EXPECT_TRUE(TheScene.materialList.materials->empty());
}

TEST(LoadScene, EmptyListsStillReadTheirHeadersAndBraces) {
    // The object keeps its list headers and braces but holds no entries, and its counts are set to
    // 0 to match.
    Lines lines = Object("Empty");
    lines = Replace(lines, "\t\t*MESH_NUMVERTEX 3", "\t\t*MESH_NUMVERTEX 0");
    lines = Replace(lines, "\t\t*MESH_NUMFACES 1", "\t\t*MESH_NUMFACES 0");
    auto erase = [&](const std::string& prefix) {
        // The prefixes carry their exact tab depth, so each removes only entry lines and not list
        // headers.
        std::erase_if(lines, [&](const std::string& l) { return l.starts_with(prefix); });
    };
    erase("\t\t\t*MESH_VERTEX ");
    erase("\t\t\t*MESH_FACE ");
    erase("\t\t\t*MESH_FACENORMAL");
    erase("\t\t\t\t*MESH_VERTEXNORMAL");
    ASSERT_TRUE(Read(Join(Top() + lines)));
    const GeomObject& object = TheScene.objects.at(0);
    // All four arrays must exist even though each is empty.
    ASSERT_TRUE(object.vertices && object.faces && object.faceNormals && object.vertexNormals);
    EXPECT_TRUE(object.vertices->empty() && object.faces->empty());
    EXPECT_TRUE(object.faceNormals->empty() && object.vertexNormals->empty());
}

// A misspelt list header does not stop the read; the list is allocated and its lines land in it.
TEST(LoadScene, MisspeltListHeaderStillFillsTheList) {
    ASSERT_TRUE(Read(Join(Top() + Replace(Object("Box"), "\t\t*MESH_VERTEX_LIST {", "{"))));
    const GeomObject& object = TheScene.objects.at(0);
    ASSERT_TRUE(object.vertices);
    // The first vertex line "-1.0000 0.0000 0.0000" still lands at index 0.
    EXPECT_EQ((*object.vertices)[0].x, -1.0f);
}

TEST(LoadScene, TrailerAfterAnimationSetsTheMaterialReference) {
    // The single line between the animation block and the object's brace is read as the trailer,
    // whether it is *WIREFRAME_COLOR or *MATERIAL_REF.
    ASSERT_TRUE(Read(
        Join(Top() + Object("Box", Animation(PosTrack(1)) + Lines{"\t*WIREFRAME_COLOR 0.5 1 1"}))));
    EXPECT_EQ(TheScene.objects[0].wireframeColor[0], 0.5f);
    ASSERT_TRUE(
        Read(Join(Top() + Object("Box", Animation(PosTrack(1)) + Lines{"\t*MATERIAL_REF 2"}))));
    EXPECT_EQ(TheScene.objects[0].materialRef, 2);
    // The animation's own *NODE_NAME "Anim" fills animNodeName, quotes kept.
    EXPECT_STREQ(TheScene.objects[0].animNodeName, "\"Anim\"");
}

TEST(ReadAnimation, EachControllerBlockStartsItsKeysAnew) {
    const Lines rotHeaderThenBrace = {"\t\t*CONTROL_ROT_TCB {", "\t\t}"};
    const Lines scaleKey = {"\t\t*CONTROL_SCALE_BEZIER {",
                            "\t\t\t*CONTROL_BEZIER_SCALE_KEY 160 1 1 1 0 0 1 0 0 0 0 0 0 0 7",
                            "\t\t}"};
    // Two position blocks stand back to back: 3 keys from time 0, then 2 keys from time 100.
    ASSERT_TRUE(Read(Join(Top() + Object("Box", Animation(PosTrack(3, 0) + PosTrack(2, 100) +
                                                          rotHeaderThenBrace + scaleKey) +
                                                    Lines{"\t*MATERIAL_REF 0"}))));
    const GeomObject& object = TheScene.objects.at(0);
    ASSERT_TRUE(object.posKeys);
    // Only the second block's 2 keys survive, at times 100 and 101.
    ASSERT_EQ(object.posKeys->size(), 2u);
    EXPECT_EQ((*object.posKeys)[0].time, 100);
    EXPECT_EQ((*object.posKeys)[1].time, 101);
    // Each PosTrack key carries the nine values 1.0 to 9.0, then 11 as its last value.
    EXPECT_EQ((*object.posKeys)[1].values[8], 9.0f);
    EXPECT_EQ((*object.posKeys)[1].lastValue, 11);
    EXPECT_FALSE(object.rotKeys);  // a header directly followed by its brace reads no keys
    ASSERT_TRUE(object.scaleKeys);
    // The scale key's last number, 7, becomes lastValue.
    EXPECT_EQ((*object.scaleKeys)[0].lastValue, 7);
}

// The line that ends the keys is used up untested: a controller header there is lost, and its
// own key lines are then passed over one by one.
TEST(ReadAnimation, TheLineEndingTheKeysIsUsedUp) {
    const Lines lines = {"\t\t*CONTROL_POS_BEZIER {", "\t\t\t*CONTROL_BEZIER_POS_KEY 5",
                         "\t\t*CONTROL_ROT_TCB {", "\t\t\t*CONTROL_TCB_ROT_KEY 0 1 2 3", "\t\t}"};
    // Here the trailer is a bare "\t}", which is taken as the one line after the animation block.
    ASSERT_TRUE(Read(Join(Top() + Object("Box", Animation(lines) + Lines{"\t}"}))));
    EXPECT_EQ(TheScene.objects[0].posKeys->size(), 1u);
    EXPECT_FALSE(TheScene.objects[0].rotKeys);
}

TEST(LoadScene, FileThatCannotBeOpenedIsAStopWithNothingFilled) {
    ResetScene();
    // The path's directory does not exist, so opening fails before any line is read.
    EXPECT_FALSE(LoadScene("/nonexistent/zz.ase"));
    EXPECT_TRUE(LastReadStop().stopped);
    EXPECT_TRUE(LastReadStop().cannotOpen);
    EXPECT_EQ(TheScene.objectCount, 0);
    // ResetScene leaves version at 0, and a failed open does not change it.
    EXPECT_EQ(TheScene.header.version, 0);
}

// The viewer takes a failed read for the file's end; the error is kept so the tools can tell.
TEST(LoadScene, ReadErrorEndsTheReadAndIsKept) {
    ResetScene();
    // Reading a directory fails with EISDIR, which the reader treats as the end of the file. No
    // lines arrive, so the read still counts as complete.
    EXPECT_TRUE(LoadScene(testing::TempDir().c_str()));  // a directory opens, but reads fail
    EXPECT_FALSE(LastReadStop().cannotOpen);
    EXPECT_EQ(LastReadStop().readError, EISDIR);
    EXPECT_EQ(TheScene.objectCount, 0);

    EXPECT_TRUE(Read(Join(WholeScene())));
    // A later successful read clears the kept error back to 0.
    EXPECT_EQ(LastReadStop().readError, 0);
}

// A complete read notes the line where the object list ended: its number and token, or the end.
TEST(LoadScene, CompleteReadNotesWhereTheObjectListEnded) {
    const Lines top = Top();
    ASSERT_TRUE(Read(Join(top + Lines{"*CAMERAOBJECT {"})));
    EXPECT_EQ(TheScene.objectCount, 0);
    EXPECT_EQ(LastReadStop().objectListEnd.lineNumber, top.size() + 1);
    EXPECT_STREQ(LastReadStop().objectListEnd.found, "*CAMERAOBJECT");
    EXPECT_FALSE(LastReadStop().objectListEnd.atEndOfFile);

    const Lines scene = WholeScene();
    ASSERT_TRUE(Read(Join(scene)));
    EXPECT_TRUE(LastReadStop().objectListEnd.atEndOfFile);
    EXPECT_EQ(LastReadStop().objectListEnd.lineNumber, scene.size() + 1);
}

TEST(LoadScene, LastLineWithoutCrLfIsNeverDelivered) {
    std::string text = Join(Top() + Object("Box"));
    // Dropping the final CR LF leaves the object's "}" undelivered, so the reader reaches the end
    // of the file still requiring it.
    text.resize(text.size() - 2);  // the object's brace loses its CR LF
    EXPECT_FALSE(Read(text));
    EXPECT_TRUE(LastReadStop().atEndOfFile);
}

// A line longer than the reader's block (here 3 MB) reads like a short one: its tokens.
TEST(LoadScene, ReadsLinesLongerThanItsBlock) {
    Lines lines = Top() + Object("Box");
    // lines[1] is the header's comment line. lines[3] is the scene block's file-name line, now led
    // by 2 MB of spaces.
    lines[1] = Cat("*COMMENT ", std::string(3'000'000, 'c'));
    lines[3] = Cat(std::string(2'000'000, ' '), "\t*NODE_NAME \"Box\"");
    ASSERT_TRUE(Read(Join(lines)));
    // The stored comment is cut to its first 79 characters.
    EXPECT_EQ(std::string(TheScene.header.comment), std::string(79, 'c'));
    EXPECT_STREQ(TheScene.objects[0].nodeName, "\"Box\"");
}

TEST(LoadScene, ReadsFromAFileAsFromMemory) {
    const std::string path = testing::TempDir() + "scene_reader_test.ase";
    const std::string text = Join(WholeScene());
    // Binary mode keeps the CR LF line ends byte for byte.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    ResetScene();
    EXPECT_TRUE(LoadScene(path.c_str()));
    EXPECT_EQ(TheScene.objectCount, 1);
    // Vertex 1 is written as "1.0000 0.0000 0.0000".
    EXPECT_EQ((*TheScene.objects[0].vertices)[1].x, 1.0f);
    std::remove(path.c_str());
}

}  // namespace
