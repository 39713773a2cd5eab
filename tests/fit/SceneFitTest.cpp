// asetool fit's reading and fitting: an awkward file checked record by record, the render limits
// (merge, split, drop) with the report's accounting, centring and scaling, and cut-short input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/fit/FitChecks.h"
#include "tests/support/SceneCompare.h"
#include "tools/lib/SceneGenerator.h"

namespace {

// LF line ends, blank lines, a header with a space, a multi-material with maps, texture and colour
// lists, a quoted name with blanks, lines out of order, a face naming a missing vertex, an
// unused vertex, no normals in the first object, unknown blocks, a light, a sampled track.
constexpr char AwkwardFile[] = R"(*3DSMAX_ASCIIEXPORT 200
*COMMENT "Made by hand"

*MATERIAL_LIST {
	*MATERIAL_COUNT 2
	*MATERIAL 0 {
		*MATERIAL_NAME "Plain"
		*MATERIAL_DIFFUSE 0.1 0.2 0.3
		*MAP_DIFFUSE {
			*MAP_NAME "tex"
			*BITMAP "a b.tga"
		}
	}
	*MATERIAL 1 {
		*MATERIAL_NAME "Multi"
		*MATERIAL_CLASS "Multi/Sub-Object"
		*NUMSUBMTLS 2
		*SUBMATERIAL 0 {
			*MATERIAL_NAME "Red"
			*MATERIAL_DIFFUSE 1 0 0
		}
		*SUBMATERIAL 1 {
			*MATERIAL_SPECULAR 0.5 0.5 0.5
			*MATERIAL_NAME "Green"
			*MATERIAL_DIFFUSE 0 1 0
			*MAP_BUMP {
				*MAP_NAME "bump"
			}
		}
	}
}
*LIGHTOBJECT {
	*NODE_NAME "Sun"
	*LIGHT_SETTINGS {
		*LIGHT_COLOR 1 1 1
	}
}
*GEOMOBJECT {
	*NODE_NAME "Two Words"
	*NODE_TM {
		*NODE_NAME "Two Words"
		*TM_ROW3 1 2 3
		*TM_POS 1 2 3
	}
	*MESH {
		*TIMEVALUE 0
		*MESH_NUMVERTEX 5
		*MESH_NUMFACES 3
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0	0 0 0
			*MESH_VERTEX 1	1 0 0

			*MESH_VERTEX 2	0 1 0
			*MESH_VERTEX 3	9 9 9
			*MESH_VERTEX 4	1 1 0
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1 *MESH_MTLID 1
			*MESH_FACE 1: A: 2 B: 1 C: 4 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1 *MESH_MTLID 3
			*MESH_FACE 2: A: 2 B: 7 C: 4 AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1 *MESH_MTLID 0
		}
		*MESH_NUMTVERTEX 2
		*MESH_TVERTLIST {
			*MESH_TVERT 0 0 0 0
			*MESH_TVERT 1 1 1 0
		}
		*MESH_NUMTVFACES 1
		*MESH_TFACELIST {
			*MESH_TFACE 0 0 1 1
		}
		*MESH_NUMCVERTEX 1
		*MESH_CVERTLIST {
			*MESH_VERTCOL 0 1 1 1
		}
		*MESH_MAPPINGCHANNEL 2 {
			*MESH_NUMTVERTEX 1
			*MESH_TVERTLIST {
				*MESH_TVERT 0 0 0 0
			}
		}
	}
	*PROP_RECVSHADOW 0
	*PROP_MOTIONBLUR 1
	*MATERIAL_REF 1
	*PROP_CASTSHADOW 1
}
*GEOMOBJECT {
	*NODE_NAME "Moving"
	*MESH {
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 0 0 5
			*MESH_VERTEX 1 0 1 5
			*MESH_VERTEX 2 1 0 5
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1
		}
		*MESH_NORMALS {
			*MESH_FACENORMAL 0 0 0 -1
				*MESH_VERTEXNORMAL 0 0 0 -1
				*MESH_VERTEXNORMAL 1 0.5 0 -1
				*MESH_VERTEXNORMAL 2 0 0.5 -1
		}
	}
	*TM_ANIMATION {
		*NODE_NAME "Moving"
		*CONTROL_POS_TRACK {
			*CONTROL_POS_SAMPLE 0 0 0 0
		}
		*CONTROL_ROT_TCB {
			*CONTROL_TCB_ROT_KEY 160 0 0 1 0.5 0 0 0 0 0
		}
	}
	*MATERIAL_REF 0
}
)";

// snprintf with "%s" copies the text cut to capacity - 1 characters and always terminates it, so
// an overlong text truncates instead of overrunning the field.
void SetText(char* field, size_t capacity, const char* text) {
    std::snprintf(field, capacity, "%s", text);
}

// This is what the strict reader must hold after AwkwardFile is fitted with LayoutOnly and read
// back. Blanks in quoted names become underscores, and the frame values are expected even though
// AwkwardFile has no scene block.
Scene ExpectedAwkwardScene() {
    Scene s{};
    s.header.version = 200;
    SetText(s.header.comment, sizeof s.header.comment, "\"Made_by_hand\"");
    s.sceneInfo.lastFrame = 100;
    s.sceneInfo.frameSpeed = 30;
    s.sceneInfo.ticksPerFrame = 160;

    // Object 0 uses the multi-material; ids 1 and 3 wrap to sub-material 1 ("Green").
    MaterialRecord green = DefaultMaterial();
    // Green's specular 0.5 comes from its own sub-material. Red is absent because the only face
    // with MTLID 0 is the one that names the missing vertex 7. The MTLIDs 1 and 3 give 1 % 2 and 3
    // % 2, which are both 1.
    SetText(green.name, sizeof green.name, "\"Green\"");
    // Materials are numbered in the order the objects use them: object 0's green becomes 0, and
    // the file's material 0, "Plain", moves to 1.
    green.index = 0;
    green.diffuse[0] = 0, green.diffuse[1] = 1, green.diffuse[2] = 0;
    green.specular[0] = green.specular[1] = green.specular[2] = 0.5f;
    MaterialRecord plain = DefaultMaterial();
    SetText(plain.name, sizeof plain.name, "\"Plain\"");
    plain.index = 1;
    plain.diffuse[0] = 0.1f, plain.diffuse[1] = 0.2f, plain.diffuse[2] = 0.3f;
    s.materialList.count = 2;
    s.materialList.materials = std::vector<MaterialRecord>{green, plain};

    GeomObject a{};
    SetText(a.nodeName, sizeof a.nodeName, "\"Two_Words\"");
    SetText(a.tmNodeName, sizeof a.tmNodeName, "\"Two_Words\"");
    // The rotation rows are the identity, while TM_ROW3 and TM_POS both carry the file's 1 2 3.
    // Any row the file omits must not keep garbage.
    a.tmRow0[0] = a.tmRow1[1] = a.tmRow2[2] = 1;
    a.tmRow3[0] = a.tmPos[0] = 1, a.tmRow3[1] = a.tmPos[1] = 2, a.tmRow3[2] = a.tmPos[2] = 3;
    a.tmScale[0] = a.tmScale[1] = a.tmScale[2] = 1;
    // The face naming vertex 7 is gone, and unused vertex 3 with it; vertex 4 becomes 3.
    a.numVertex = 4;
    a.numFaces = 2;
    // Vertices 0, 1 and 2 stay in place, and the file's vertex 4, at (1, 1, 0), takes slot 3 once
    // the unused vertex 3 has gone.
    a.vertices = std::vector<VertexPosition>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // The second face's C corner was 4 and is renumbered to 3. Each face keeps its AB, BC, CA edge
    // flags of 1, 1, 0.
    a.faces = std::vector<MeshFace>{{0, 1, 2, 1, 1, 0}, {2, 1, 3, 1, 1, 0}};
    // Both faces face +z, so every computed normal is (0, 0, 1).
    a.faceNormals = std::vector<NormalRecord>{{0, 0, 0, 1}, {1, 0, 0, 1}};
    // There is one vertex normal per face corner, in face order: face 0 gives corners 0, 1, 2 and
    // face 1 gives 2, 1, 3, hence the vertex indices 0, 1, 2, 2, 1, 3.
    a.vertexNormals = std::vector<NormalRecord>{{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1},
                                                {2, 0, 0, 1}, {1, 0, 0, 1}, {3, 0, 0, 1}};
    // The PROP lines and MATERIAL_REF appear out of order in the file, but each lands in its own
    // field.
    a.motionBlur = 1;
    a.castShadow = 1;
    a.recvShadow = 0;
    // This is 0 rather than the file's 1, following the reordered material list.
    a.materialRef = 0;

    GeomObject b{};
    SetText(b.nodeName, sizeof b.nodeName, "\"Moving\"");
    // "Moving" has no NODE_TM block, so tmNodeName stays empty. The name comes only from its
    // TM_ANIMATION.
    SetText(b.animNodeName, sizeof b.animNodeName, "\"Moving\"");
    b.tmRow0[0] = b.tmRow1[1] = b.tmRow2[2] = 1;
    b.tmScale[0] = b.tmScale[1] = b.tmScale[2] = 1;
    // The file gives no NUMVERTEX or NUMFACES for this object, so the counts must come from the
    // lists themselves.
    b.numVertex = 3;
    b.numFaces = 1;
    b.vertices = std::vector<VertexPosition>{{0, 0, 5}, {0, 1, 5}, {1, 0, 5}};
    b.faces = std::vector<MeshFace>{{0, 1, 2, 1, 1, 1}};
    b.faceNormals = std::vector<NormalRecord>{{0, 0, 0, -1}};  // the file's own normals
    b.vertexNormals = std::vector<NormalRecord>{{0, 0, 0, -1}, {1, 0.5f, 0, -1}, {2, 0, 0.5f, -1}};
    // The TCB rotation key survives at tick 160 with its nine values. The sampled position track
    // leaves posKeys empty and is named in the report instead.
    b.rotKeys = std::vector<RotKey>{{160, {0, 0, 1, 0.5f, 0, 0, 0, 0, 0}}};
    // Both shadow flags are expected as 1 even though this object has no PROP lines, unlike object
    // a, whose recvShadow of 0 came from the file.
    b.castShadow = b.recvShadow = 1;
    // This points at "Plain", which is index 1 after the reordering.
    b.materialRef = 1;

    s.objects = {a, b};
    s.objectCount = 2;
    return s;
}

// Fits, writes and reads back with the viewer's strict reader into TheScene.
bool FitAndReadBack(const LooseScene& loose, const FitOptions& options, FitReport& report) {
    Scene fitted;
    // When fitting refuses, TheScene is neither reset nor reloaded.
    if (!FitScene(loose, options, fitted, report)) return false;
    std::string text;
    WriteScene(fitted, text);
    // TheScene is global, so it is cleared first to keep an earlier test's objects from mixing
    // into this read.
    ResetScene();
    bool complete = LoadSceneFromMemory(text.data(), text.size());
    // This uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from a
    // void function, and this helper returns bool.
    EXPECT_TRUE(complete) << "strict read stopped at line " << LastReadStop().lineNumber;
    return complete;
}

TEST(SceneFit, BringsAnAwkwardFileToTheStrictLayoutRecordByRecord) {
    // The size excludes the literal's terminating NUL.
    LooseScene loose = ReadLooseScene(AwkwardFile, sizeof AwkwardFile - 1);
    FitReport report;
    ASSERT_TRUE(FitAndReadBack(loose, LayoutOnly(), report));
    ExpectSameScene(ExpectedAwkwardScene(), TheScene);

    // Trace: 3 faces in the first object plus 1 in the second gives 4 in. Dropping the face naming
    // vertex 7 leaves 3. The vertices are 5 plus 3, giving 8 in, with vertex 3 unreferenced.
    EXPECT_EQ(report.facesIn, 4u);
    EXPECT_EQ(report.facesOut, 3u);
    EXPECT_EQ(report.facesBadCorners, 1u);
    EXPECT_EQ(report.verticesIn, 8u);
    EXPECT_EQ(report.verticesUnreferenced, 1u);
    std::string text = FormatFitReport(report);
    // The report must name the light block it skipped and the sampled track it did not carry.
    EXPECT_NE(text.find("*LIGHTOBJECT"), std::string::npos) << text;
    EXPECT_NE(text.find("sampled"), std::string::npos) << text;
}

TEST(SceneFit, ReadsCarriageReturnLineEndsAndBracesOnTheirOwnLine) {
    std::string file = AwkwardFile;
    std::string crlf;
    // A CR is inserted before every LF, so the whole text uses CRLF.
    for (char c : file) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // The 16 characters of "*MATERIAL_LIST {" are replaced so that the opening brace stands alone
    // on the next line. The expected scene stays the same.
    size_t at = crlf.find("*MATERIAL_LIST {");
    crlf.replace(at, 16, "*MATERIAL_LIST\r\n{");
    LooseScene loose = ReadLooseScene(crlf.data(), crlf.size());
    FitReport report;
    ASSERT_TRUE(FitAndReadBack(loose, LayoutOnly(), report));
    ExpectSameScene(ExpectedAwkwardScene(), TheScene);
}

// A loose scene from generated shapes, through the writer and the tolerant reader.
LooseScene GeneratedLooseScene(const std::vector<std::pair<ShapeKind, int>>& shapes) {
    Scene scene{};
    const float centre[3] = {0, 0, 0};
    scene.materialList.count = static_cast<uint16_t>(shapes.size());
    // This makes the optional hold an empty vector, so the push_back calls below have a vector to
    // append to.
    scene.materialList.materials.emplace();
    for (size_t i = 0; i < shapes.size(); ++i) {
        GeomObject o = GenerateObject(shapes[i].first, centre, 10.0f, shapes[i].second);
        // Alternating between two materials is what lets many small objects share a material and
        // merge.
        o.materialRef = static_cast<int16_t>(i % 2);  // two materials in turn
        scene.objects.push_back(std::move(o));
        MaterialRecord m = DefaultMaterial();
        // The red channel differs by index (i / 10), so the materials do not all look alike.
        m.diffuse[0] = static_cast<float>(i) / 10;
        scene.materialList.materials->push_back(m);
    }
    scene.objectCount = static_cast<int32_t>(shapes.size());
    std::string text;
    WriteScene(scene, text);
    // The scene goes through text and the tolerant reader, so the fit sees a LooseScene exactly as
    // it would from a file.
    return ReadLooseScene(text.data(), text.size());
}

TEST(SceneFit, KeepsWithinTheRenderLimitsAndAccountsForEveryFace) {
    struct Case {
        const char* what;
        std::vector<std::pair<ShapeKind, int>> shapes;
        size_t objects, merged, split;
        bool dropsFaces;
    };
    // Expected results: 8 objects merge down to 5, which is 3 merged. One large torus splits into
    // 3 objects. Two large cubes split into 5 objects and still lose faces.
    const Case cases[] = {
        {"eight small objects merge by material",
         {{ShapeKind::Cube, 1},
          {ShapeKind::Cube, 2},
          {ShapeKind::Cube, 1},
          {ShapeKind::Sphere, 3},
          {ShapeKind::Cube, 1},
          {ShapeKind::Torus, 3},
          {ShapeKind::Cone, 2},
          {ShapeKind::Cube, 1}},
         5,
         3,
         0,
         false},
        {"one large object splits over three", {{ShapeKind::Torus, 40}}, 3, 0, 1, false},
        {"too many faces for five objects keeps the largest parts",
         {{ShapeKind::Cube, 30}, {ShapeKind::Cube, 30}},
         5,
         0,
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitReport report;
        ASSERT_TRUE(FitAndReadBack(GeneratedLooseScene(c.shapes), LayoutOnly(), report));
        EXPECT_EQ(static_cast<size_t>(TheScene.objectCount), c.objects);
        EXPECT_EQ(report.objectsMerged, c.merged);
        EXPECT_EQ(report.objectsSplit, c.split);
        // Only whether faces were dropped is fixed here. The exact totals are checked by
        // ExpectWithinLimitsAndAccounted.
        EXPECT_EQ(report.facesOverLimit > 0, c.dropsFaces);
        ExpectWithinLimitsAndAccounted(report);
    }
}

TEST(SceneFit, CentresAndScalesToTheRequestedRadius) {
    // The cube starts far from the origin, so both centring and scaling have visible work to do.
    const float centre[3] = {100, -50, 7};
    Scene scene{};
    scene.objects = {GenerateObject(ShapeKind::Cube, centre, 3.0f, 2)};
    scene.objectCount = 1;
    std::string text;
    WriteScene(scene, text);
    FitReport report;
    ASSERT_TRUE(
        FitAndReadBack(ReadLooseScene(text.data(), text.size()), CentredAndScaled(), report));
    // The bounds start at plus and minus 1e9 so that the first vertex replaces them. reach is the
    // largest distance of any vertex from the origin.
    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f}, reach = 0;
    for (const VertexPosition& v : *TheScene.objects[0].vertices) {
        const float xyz[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k)
            low[k] = std::min(low[k], xyz[k]), high[k] = std::max(high[k], xyz[k]);
        reach = std::max(reach, std::hypot(v.x, v.y, v.z));
    }
    // Centring on the bounding box makes the lowest and highest value on each axis cancel.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(low[k] + high[k], 0.0f, 1e-3f);
    // The farthest vertex ends at 40, the radius CentredAndScaled asks for.
    EXPECT_NEAR(reach, 40.0f, 1e-3f);
}

TEST(SceneFit, RefusesInputWithoutFaces) {
    // The inputs are an empty text, an object without a mesh, and a face whose vertices are never
    // given. None of them yields a face that can be kept.
    const char* inputs[] = {"", "*3DSMAX_ASCIIEXPORT 200\n*GEOMOBJECT {\n*NODE_NAME \"a\"\n}\n",
                            ("*GEOMOBJECT {\n*MESH {\n*MESH_FACE_LIST {\n*MESH_FACE 0: A: 0 B: 1 "
                             "C: 2\n}\n}\n}\n")};
    for (const char* input : inputs) {
        Scene out;
        FitReport report;
        EXPECT_FALSE(FitScene(ReadLooseScene(input, std::strlen(input)), LayoutOnly(), out, report))
            << input;
        // A refused fit leaves the output scene with no objects.
        EXPECT_EQ(out.objectCount, 0);
    }
}

TEST(SceneFit, CapsTheObjectsItReadsAndMergesThousandsDownToFive) {
    std::string file;
    // Each object is a single triangle, and MATERIAL_REF cycles through 0 to 6, so the objects
    // differ by material.
    for (int i = 0; i < 5000; ++i) {
        file += "*GEOMOBJECT {\n*MATERIAL_REF " + std::to_string(i % 7) +
                "\n*MESH {\n*MESH_VERTEX_LIST {\n*MESH_VERTEX 0 0 0 0\n*MESH_VERTEX 1 1 0 "
                "0\n*MESH_VERTEX 2 0 1 0\n}\n*MESH_FACE_LIST {\n*MESH_FACE 0: A: 0 B: 1 C: "
                "2\n}\n}\n}\n";
    }
    LooseScene loose = ReadLooseScene(file.data(), file.size());
    // The reader keeps only the first 4096 objects and counts the other 904 as beyond the limit.
    EXPECT_EQ(loose.objects.size(), 4096u);
    EXPECT_EQ(loose.skipped.objectsBeyondLimit, 5000u - 4096u);
    FitReport report;
    ASSERT_TRUE(FitAndReadBack(loose, LayoutOnly(), report));
    EXPECT_EQ(TheScene.objectCount, 5);
    // The 4096 objects read come down to 5, so 4096 - 5 = 4091 are merged.
    EXPECT_EQ(report.objectsMerged, 4091u);
    ExpectWithinLimitsAndAccounted(report);
    EXPECT_NE(FormatFitReport(report).find("beyond the first 4096"), std::string::npos);
}

// Every prefix of the awkward file, and the file with every brace dropped in turn: the reader
// never fails, and whatever fits reads back complete within the limits.
TEST(SceneFit, SurvivesInputCutShortOrUnbalanced) {
    std::string file = AwkwardFile;
    std::vector<std::string> inputs;
    // Every seventh prefix length is taken, starting at 0, so cuts land mid-token, mid-line and
    // mid-block.
    for (size_t length = 0; length <= file.size(); length += 7)
        inputs.push_back(file.substr(0, length));
    for (size_t at = file.find_first_of("{}"); at != std::string::npos;
         at = file.find_first_of("{}", at + 1)) {
        // Each of these inputs drops exactly one brace, so every block in turn becomes unbalanced.
        inputs.push_back(file.substr(0, at) + file.substr(at + 1));
    }
    // Ten thousand extra brace pairs around the file test very deep nesting.
    inputs.push_back(std::string(10000, '{') + file + std::string(10000, '}'));
    for (const std::string& input : inputs) {
        LooseScene loose = ReadLooseScene(input.data(), input.size());
        Scene fitted;
        FitReport report;
        // Refusing is allowed. Only what the fit accepts must read back complete.
        if (!FitScene(loose, FitOptions{}, fitted, report)) continue;
        std::string text;
        WriteScene(fitted, text);
        ResetScene();
        ASSERT_TRUE(LoadSceneFromMemory(text.data(), text.size())) << input;
        ExpectWithinLimitsAndAccounted(report);
        // The loop stops at the first failing input so that one fault does not repeat across
        // hundreds of inputs.
        if (HasFailure()) return;
    }
}

}  // namespace
