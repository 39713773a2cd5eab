// What the viewer draws from a fitted scene: the segments of its render data trace the model's
// visible edges, each once, and join only corners of one face. A box with and without edge flags,
// and every file of the shared corpus against an edge count of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fit/MeshEdges.h"
#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "render/RenderData.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/fit/FitChecks.h"
#include "tools/lib/SceneGenerator.h"

namespace {

namespace fs = std::filesystem;

// A box of 8 corners as 12 triangles, each side's diagonal hidden, as modelling packages write.
constexpr char FlaggedBox[] = R"(*3DSMAX_ASCIIEXPORT 200
*GEOMOBJECT {
	*NODE_NAME "Box"
	*MESH {
		*MESH_NUMVERTEX 8
		*MESH_NUMFACES 12
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0 -1 -1 -1
			*MESH_VERTEX 1 1 -1 -1
			*MESH_VERTEX 2 -1 1 -1
			*MESH_VERTEX 3 1 1 -1
			*MESH_VERTEX 4 -1 -1 1
			*MESH_VERTEX 5 1 -1 1
			*MESH_VERTEX 6 -1 1 1
			*MESH_VERTEX 7 1 1 1
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0: A: 0 B: 2 C: 3 AB: 1 BC: 1 CA: 0
			*MESH_FACE 1: A: 3 B: 1 C: 0 AB: 1 BC: 1 CA: 0
			*MESH_FACE 2: A: 4 B: 5 C: 7 AB: 1 BC: 1 CA: 0
			*MESH_FACE 3: A: 7 B: 6 C: 4 AB: 1 BC: 1 CA: 0
			*MESH_FACE 4: A: 0 B: 1 C: 5 AB: 1 BC: 1 CA: 0
			*MESH_FACE 5: A: 5 B: 4 C: 0 AB: 1 BC: 1 CA: 0
			*MESH_FACE 6: A: 1 B: 3 C: 7 AB: 1 BC: 1 CA: 0
			*MESH_FACE 7: A: 7 B: 5 C: 1 AB: 1 BC: 1 CA: 0
			*MESH_FACE 8: A: 3 B: 2 C: 6 AB: 1 BC: 1 CA: 0
			*MESH_FACE 9: A: 6 B: 7 C: 3 AB: 1 BC: 1 CA: 0
			*MESH_FACE 10: A: 2 B: 0 C: 4 AB: 1 BC: 1 CA: 0
			*MESH_FACE 11: A: 4 B: 6 C: 2 AB: 1 BC: 1 CA: 0
		}
	}
}
)";

using Point = std::array<uint32_t, 3>;  // a position by the bits of its coordinates
using PointPair = std::pair<Point, Point>;

// Adding +0 makes -0 and 0 one point, as fitting's placement arithmetic does.
Point PointOf(float x, float y, float z) {
    return {std::bit_cast<uint32_t>(x + 0.0f), std::bit_cast<uint32_t>(y + 0.0f),
            std::bit_cast<uint32_t>(z + 0.0f)};
}

PointPair Unordered(Point a, Point b) {
    return a < b ? PointPair{a, b} : PointPair{b, a};
}

struct Drawn {
    FitReport report;
    size_t segments = 0;  // pairs of two different indices
    size_t repeated = 0;  // pairs drawn before in the same object
    std::vector<PointPair> ends;
};

// The view's defaults but for moving: positions stay the file's, so segments can be traced
// back to the faces they come from.
FitOptions Unmoved() {
    FitOptions options;
    options.center = false;
    options.scaleTo = 0;
    options.zUpToYUp = false;
    options.broadSideFirst = false;
    return options;
}

// Fits `text` as `aseview FILE` and `asetool fit` do (without moving it), writes it, reads it
// back strictly and builds the render data; then reads the segments the frame loop would draw.
Drawn FitAndDraw(const std::string& text, const FitOptions& options = Unmoved()) {
    LooseScene loose = ReadLooseScene(text.data(), text.size());
    Scene fitted;
    Drawn drawn;
    EXPECT_TRUE(FitScene(loose, options, fitted, drawn.report));
    std::string written;
    WriteScene(fitted, written);
    ResetScene();
    EXPECT_TRUE(LoadSceneFromMemory(written.data(), written.size()));
    BuildRenderObjects();
    BuildRenderData();
    for (int32_t i = 0; i < RenderObjectCount; ++i) {
        const RenderObject& object = RenderObjects[i];
        std::set<std::pair<uint16_t, uint16_t>> seen;
        for (uint32_t k = 0; k + 1 < object.drawnIndexCount; k += 2) {
            uint16_t a = IndexStore[i][k], b = IndexStore[i][k + 1];
            if (a == b) continue;
            ++drawn.segments;
            if (!seen.insert({std::min(a, b), std::max(a, b)}).second) ++drawn.repeated;
            const RenderVertex &p = object.vertices[a], &q = object.vertices[b];
            drawn.ends.push_back(Unordered(PointOf(p.x, p.y, p.z), PointOf(q.x, q.y, q.z)));
        }
    }
    ResetRenderData();
    return drawn;
}

TEST(WireframeFit, BoxDrawsTwelveEdgesWithHiddenDiagonalsAndEighteenWithoutFlags) {
    const std::string flagged = FlaggedBox;
    const std::string bare = std::regex_replace(flagged, std::regex(" AB: . BC: . CA: ."), "");
    const std::string allHidden = std::regex_replace(flagged, std::regex("(AB|BC|CA): 1"), "$1: 0");
    ASSERT_NE(bare, flagged);
    ASSERT_NE(allHidden, flagged);
    struct Case {
        const char* name;
        const std::string& text;
        size_t segments;
    };
    for (const Case& c : {Case{"flagged", flagged, 12}, Case{"no flags", bare, 18},
                          Case{"all hidden", allHidden, 18}}) {
        SCOPED_TRACE(c.name);
        Drawn drawn = FitAndDraw(c.text);
        EXPECT_EQ(drawn.segments, c.segments);
        EXPECT_EQ(drawn.repeated, 0u);
    }
}

// Counts the original's visible edges by its own rule: per object, the sides its flags mark
// (every side when it marks none), each pair of vertex indices once; faces naming a vertex the
// object lacks cannot be drawn and are passed over. Also collects every face side's ends.
size_t CountVisibleEdges(const LooseScene& scene, std::set<PointPair>& sides) {
    size_t count = 0;
    for (const LooseObject& object : scene.objects) {
        const auto& v = object.vertices;
        bool flagged = false;
        for (const LooseFace& face : object.faces)
            flagged = flagged || face.edges[0] || face.edges[1] || face.edges[2];
        std::set<std::pair<uint32_t, uint32_t>> edges;
        for (const LooseFace& face : object.faces) {
            const uint32_t* c = face.corners;
            if (c[0] >= v.size() || c[1] >= v.size() || c[2] >= v.size()) continue;
            for (int k = 0; k < 3; ++k) {
                uint32_t a = c[k], b = c[(k + 1) % 3];
                sides.insert(
                    Unordered(PointOf(v[a].x, v[a].y, v[a].z), PointOf(v[b].x, v[b].y, v[b].z)));
                if (a != b && (!flagged || face.edges[k])) {
                    edges.insert({std::min(a, b), std::max(a, b)});
                }
            }
        }
        count += edges.size();
    }
    return count;
}

// A scene of generated shapes as a file of the general format.
std::string GeneratedFile(ShapeKind shape, int count, int detail) {
    Scene scene{};
    for (int i = 0; i < count; ++i) {
        const float centre[3] = {static_cast<float>(25 * i), 0, 0};
        scene.objects.push_back(GenerateObject(shape, centre, 10.0f, detail));
    }
    scene.objectCount = count;
    std::string text;
    WriteScene(scene, text);
    return text;
}

TEST(WireframeFit, PlansMergesAndSplitsByEdges) {
    constexpr size_t Capacity = FitMaxObjects * MaxSegmentsPerObject;
    struct Case {
        const char* what;
        std::string file;
        size_t objects;
    };
    const Case cases[] = {
        {"twelve small objects merge into five", GeneratedFile(ShapeKind::Cube, 12, 2), 5},
        {"one object beyond one object's edges splits", GeneratedFile(ShapeKind::Torus, 1, 25), 2},
        {"far beyond five objects keeps five full ones", GeneratedFile(ShapeKind::Knot, 2, 25), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<PointPair> sides;
        const size_t visible =
            CountVisibleEdges(ReadLooseScene(c.file.data(), c.file.size()), sides);
        FitOptions apart = Unmoved();
        apart.keepWhole = false;
        Drawn drawn = FitAndDraw(c.file, apart);
        EXPECT_EQ(static_cast<size_t>(TheScene.objectCount), c.objects);
        ExpectWithinLimitsAndAccounted(drawn.report);
        EXPECT_EQ(drawn.repeated, 0u);
        EXPECT_EQ(drawn.segments, std::min(visible, drawn.report.edgesOut));
        if (visible <= Capacity) {
            EXPECT_EQ(drawn.segments, visible);
        } else {
            EXPECT_GE(drawn.segments, 0.95 * Capacity);
        }
    }
}

TEST(WireframeFit, EveryCorpusFileDrawsItsVisibleEdgesOnceAndNothingElse) {
    const std::vector<fs::path> files = RealCorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no shared corpus in " << ASEVIEW_SHARED_DIR;
    constexpr size_t Capacity = FitMaxObjects * MaxSegmentsPerObject;

    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream stream(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), {});
        std::set<PointPair> sides;
        const size_t visible = CountVisibleEdges(ReadLooseScene(text.data(), text.size()), sides);

        Drawn drawn = FitAndDraw(text);
        EXPECT_EQ(drawn.repeated, 0u);
        if (visible <= Capacity) {
            EXPECT_NEAR(double(drawn.segments), double(visible), 0.01 * visible);
        } else {
            EXPECT_GE(drawn.segments, 0.95 * Capacity);
        }
        size_t strays = 0;
        for (const PointPair& ends : drawn.ends)
            strays += sides.contains(ends) ? 0 : 1;
        EXPECT_EQ(strays, 0u) << "segments joining points that share no face";
    }
}

}  // namespace
