// The keyword table: 68 distinct texts in the format's order, every keyword the reader tests
// among them, and the exact keyword test (whole token, case-sensitive).
#include "scene/KeywordTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scene/SceneReader.h"

namespace {

// The table is filled before any entry is read. Spot indices pin the order, the set's size counts
// the distinct texts, and the loop checks that each keyword the reader compares against is
// present.
TEST(KeywordTable, HoldsTheFormatsKeywordsInOrder) {
    FillKeywordTable();
    EXPECT_STREQ(KeywordTable[0], "*3DSMAX_ASCIIEXPORT");
    EXPECT_STREQ(KeywordTable[2], "*SCENE");
    EXPECT_STREQ(KeywordTable[10], "*MATERIAL_LIST");
    EXPECT_STREQ(KeywordTable[28], "*GEOMOBJECT");
    EXPECT_STREQ(KeywordTable[44], "*MESH");
    EXPECT_STREQ(KeywordTable[60], "*TM_ANIMATION");
    EXPECT_STREQ(KeywordTable[KeywordCount - 1], "*MATERIAL_REF");
    const std::set<std::string> texts(KeywordTable, KeywordTable + KeywordCount);
    EXPECT_EQ(texts.size(), 68u);
    for (const char* tested :
         {"*SCENE", "*MATERIAL_LIST", "*GEOMOBJECT", "*NODE_TM", "*MESH", "*MESH_VERTEX_LIST",
          "*MESH_FACE_LIST", "*MESH_NORMALS", "*TM_ANIMATION", "*CONTROL_POS_BEZIER",
          "*CONTROL_BEZIER_POS_KEY", "*CONTROL_ROT_TCB", "*CONTROL_TCB_ROT_KEY",
          "*CONTROL_SCALE_BEZIER", "*CONTROL_BEZIER_SCALE_KEY", "*MATERIAL_REF"}) {
        EXPECT_TRUE(texts.count(tested)) << tested;
    }
    // Neither text is in the table, yet the next test matches "}" through KeywordIs, so that test
    // takes texts from outside the table too.
    EXPECT_FALSE(texts.count("*WIREFRAME_COLOR"));
    EXPECT_FALSE(texts.count("}"));
}

// PeekKeyword stores the first token of a line, and KeywordIs compares its argument against that
// stored token, so each check needs a peek first. A prefix never matches: "*MATERIAL_LIST" is not
// "*MATERIAL", and "}}" is not "}". Case must agree too.
TEST(KeywordTest, ComparesTheWholeFirstTokenExactly) {
    const struct {
        const char* line;
        const char* keyword;
        bool matches;
    } cases[] = {
        {"*MESH {", "*MESH", true},
        {"\t\t*MESH_NUMVERTEX 3", "*MESH", false},
        {"*MATERIAL_LIST {", "*MATERIAL", false},
        {"*MATERIAL 0 {", "*MATERIAL", true},
        {"*geomobject {", "*GEOMOBJECT", false},
        {"*SCENE_FILENAME x", "*SCENE", false},
        {"}", "}", true},
        {"}}", "}", false},
        {"", "", true},  // a line without a token leaves the empty text
        {"EOF", "EOF", true},
    };
    for (const auto& c : cases) {
        const std::string text = c.line;
        // Leading tabs are skipped here, which is why the "*MESH_NUMVERTEX" case fails on the
        // length of its token and not on its white space.
        PeekKeyword(SceneLine{text.c_str(), text.size(), false});
        EXPECT_EQ(KeywordIs(c.keyword), c.matches) << c.line << " vs " << c.keyword;
    }
}

}  // namespace
