// Visible edges of a mesh and their tracing as a line list: the box with hidden quad diagonals,
// the same box without flags, and the packing of pairs into triples for every remainder.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "fit/MeshEdges.h"

namespace {

// A box of 8 corners as 12 triangles, two per side, each side's diagonal (a, c) hidden.
std::vector<FlaggedTriangle> BoxWithHiddenDiagonals() {
    const uint32_t sides[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                  {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    std::vector<FlaggedTriangle> box;
    for (const auto& q : sides) {
        box.push_back({{q[0], q[1], q[2]}, {1, 1, 0}});
        box.push_back({{q[0], q[2], q[3]}, {0, 1, 1}});
    }
    return box;
}

std::set<std::pair<uint32_t, uint32_t>> AsSet(const std::vector<MeshEdge>& edges) {
    std::set<std::pair<uint32_t, uint32_t>> set;
    for (const MeshEdge& e : edges)
        set.insert({e.first, e.second});
    return set;
}

TEST(MeshEdges, BoxShowsTwelveEdgesWithFlagsAndEighteenWithout) {
    std::vector<FlaggedTriangle> box = BoxWithHiddenDiagonals();
    ResolveEdgeVisibility(box);
    std::vector<MeshEdge> edges = UniqueVisibleEdges(box);
    EXPECT_EQ(edges.size(), 12u);
    EXPECT_EQ(AsSet(edges).size(), 12u);
    EXPECT_FALSE(AsSet(edges).contains({0, 2}));  // a diagonal

    for (bool allHidden : {true, false}) {
        SCOPED_TRACE(allHidden ? "all hidden" : "no flags");
        std::vector<FlaggedTriangle> bare = BoxWithHiddenDiagonals();
        for (FlaggedTriangle& t : bare) {
            std::fill(std::begin(t.edges), std::end(t.edges), uint16_t{0});
        }
        ResolveEdgeVisibility(bare);
        EXPECT_EQ(AsSet(UniqueVisibleEdges(bare)).size(), 18u);
        EXPECT_EQ(UniqueVisibleEdges(bare).size(), 18u);
    }
}

TEST(MeshEdges, SideVisibleFromEitherFaceCountsOnceAndPointsDrawNothing) {
    std::vector<FlaggedTriangle> faces = {
        {{0, 1, 2}, {1, 0, 0}},  // 0-1 visible here ...
        {{1, 0, 3}, {0, 1, 1}},  // ... and hidden from the neighbour, which shows 0-3 and 3-1
        {{4, 4, 5}, {1, 1, 1}},  // a face with two corners on one vertex
    };
    ResolveEdgeVisibility(faces);
    std::vector<MeshEdge> edges = UniqueVisibleEdges(faces);
    std::vector<MeshEdge> expected = {{0, 1}, {0, 3}, {1, 3}, {4, 5}};
    EXPECT_EQ(edges, expected);
}

TEST(MeshEdges, TriplesTraceEachEdgeOncePaddedOnlyByTheLastPoint) {
    for (uint32_t count = 0; count <= 7; ++count) {
        SCOPED_TRACE(count);
        std::vector<MeshEdge> edges;
        for (uint32_t i = 0; i < count; ++i)
            edges.push_back({10 + i, 20 + i});
        std::vector<MeshFace> triples = TriplesTracingEdges(edges);
        ASSERT_EQ(triples.size(), TriplesForEdges(count));
        EXPECT_EQ(triples.size(), (2 * count + 2) / 3);

        std::vector<uint16_t> indices;
        for (const MeshFace& t : triples)
            indices.insert(indices.end(), {t.a, t.b, t.c});
        std::vector<MeshEdge> pairs;
        for (size_t i = 0; i + 1 < indices.size(); i += 2) {
            if (indices[i] != indices[i + 1]) pairs.push_back({indices[i], indices[i + 1]});
        }
        EXPECT_EQ(pairs, edges);
        for (size_t i = 2 * count; i < indices.size(); ++i)
            EXPECT_EQ(indices[i], 20 + count - 1);  // padding repeats the last edge's end

        // The side that holds a whole pair inside a triple is the one marked visible.
        for (size_t i = 0; i < triples.size(); ++i) {
            const MeshFace& t = triples[i];
            EXPECT_EQ(t.ab, i % 2 == 0 ? 1 : 0);
            EXPECT_EQ(t.bc, i % 2 == 0 ? 0 : 1);
            EXPECT_EQ(t.ca, 0);
        }
    }
}

}  // namespace
