// Field parsers take tokens by position, whatever the keyword: short lines give zeros and empty
// texts, extra tokens are ignored, 16-bit fields keep the low bits of the 32-bit value.
#include "scene/FieldParsers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The line points into the string's buffer, so the string must outlive each parse that reads it; a
// temporary passed as the argument lasts until the end of the call it appears in.
SceneLine LineOf(const std::string& text) {
    return SceneLine{text.data(), text.size(), false};
}

// Worked values: 40000 is 0x9C40, which is 40000 unsigned and 40000 - 65536 = -25536 signed.
// 99999999999 saturates to INT32_MAX (0x7FFFFFFF), whose low half is 0xFFFF. -99999999999
// saturates to INT32_MIN (0x80000000), whose low half is 0.
TEST(FieldParsers, Int16KeepsTheLow16BitsOfTheSaturatedValue) {
    const struct {
        const char* line;
        uint16_t asUnsigned;
        int16_t asSigned;
    } cases[] = {
        {"*MESH_NUMVERTEX 65535", 65535, -1},
        {"*MESH_NUMVERTEX 65536", 0, 0},
        {"*MESH_NUMVERTEX -1", 65535, -1},
        {"*MESH_NUMVERTEX 40000", 40000, -25536},
        {"*MESH_NUMVERTEX 12abc", 12, 12},
        {"*MESH_NUMVERTEX", 0, 0},
        {"EOF", 0, 0},
        {"", 0, 0},
        {"*X 99999999999", 65535, -1},
        {"*X -99999999999", 0, 0},
        {"*X 7 8 9", 7, 7},
    };
    for (const auto& c : cases) {
        // Both fields start at 1, so a parser that skipped the store on a short line would leave 1
        // instead of the expected 0.
        uint16_t unsignedField = 1;
        int16_t signedField = 1;
        // The same call fills either 16-bit type, and both must come from the same low bits.
        ParseInt16(unsignedField, LineOf(c.line));
        ParseInt16(signedField, LineOf(c.line));
        EXPECT_EQ(unsignedField, c.asUnsigned) << c.line;
        EXPECT_EQ(signedField, c.asSigned) << c.line;
    }
}

// The second token ends at the first white space, so a quoted name holding a space keeps only its
// opening part with the leading quote.
TEST(FieldParsers, TextCopiesTheWholeSecondTokenWithItsQuotes) {
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"*NODE_NAME \"Box01\"", "\"Box01\""},
        {"*NODE_NAME \"My Box\"", "\"My"},
        {"*NODE_NAME", ""},
        {"EOF", ""},
        {"*NODE_NAME \xe9t\xe9", "\xe9t\xe9"},
    };
    for (const auto& c : cases) {
        char field[256];
        // Filling the buffer with 'z' makes a missing terminator show as trailing bytes, even when
        // there is no second token and the result must be empty.
        std::memset(field, 'z', sizeof field);
        ParseString(field, LineOf(c.line));
        EXPECT_STREQ(field, c.expected) << c.line;
    }
    // A 200-byte token comes back as 79 bytes followed by a terminator.
    char field[256];
    ParseString(field, LineOf(std::string("*N ").append(200, 'n')));
    EXPECT_EQ(std::string(field), std::string(79, 'n'));
}

// Face fields come from fixed positions, so the labels such as "A:" are never checked. 70000 keeps
// its low bits, 70000 - 65536 = 4464, and -1 reads back as 65535. "C:" has no value after it, so c
// and the three edge fields are zero.
TEST(FieldParsers, RecordParsersTakeTheirTokenPositions) {
    MeshFace face{};
    ParseFace(face, LineOf("*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 0 CA: 1 *MESH_SMOOTHING 1"));
    EXPECT_EQ((std::vector<int>{face.a, face.b, face.c, face.ab, face.bc, face.ca}),
              (std::vector<int>{0, 1, 2, 1, 0, 1}));
    ParseFace(face, LineOf("*MESH_FACE 0: A: 70000 B: -1 C:"));
    EXPECT_EQ((std::vector<int>{face.a, face.b, face.c, face.ab, face.bc, face.ca}),
              (std::vector<int>{4464, 65535, 0, 0, 0, 0}));

    // The fields start at 9, so a zero z shows that the missing token was written rather than
    // skipped.
    VertexPosition vertex{9, 9, 9};
    ParseVertex(vertex, LineOf("*MESH_VERTEX 7 1.5 -2.25"));
    EXPECT_EQ(vertex.x, 1.5f);
    EXPECT_EQ(vertex.y, -2.25f);
    EXPECT_EQ(vertex.z, 0.0f);  // a four-token line has no z

    NormalRecord normal{};
    // "12abc" gives its leading digits, 12. "x" converts to 0 but still takes its position, so z
    // comes from the token after it.
    ParseNormal(normal, LineOf("*MESH_VERTEXNORMAL 12abc 1.5e2 x 0.5"));
    EXPECT_EQ(normal.index, 12);
    EXPECT_EQ(normal.x, 150.0f);
    EXPECT_EQ(normal.y, 0.0f);
    EXPECT_EQ(normal.z, 0.5f);

    int16_t inherit[3] = {5, 5, 5};
    ParseInt16Triple(inherit, LineOf("*INHERIT_POS 1 -2"));
    EXPECT_EQ((std::vector<int>{inherit[0], inherit[1], inherit[2]}), (std::vector<int>{1, -2, 0}));

    // "-0" keeps its sign bit, 1e39 overflows float to infinity, and the fourth number is not
    // read.
    float row[3] = {5, 5, 5};
    ParseFloatTriple(row, LineOf("*TM_ROW0 0.25 -0 1e39 99"));
    EXPECT_EQ(row[0], 0.25f);
    EXPECT_TRUE(std::signbit(row[1]));
    EXPECT_TRUE(std::isinf(row[2]));
}

// A position key is laid out as time, then nine values, then a last value. 70000 again leaves
// 4464, and the time 2147483648 saturates to 2147483647.
TEST(FieldParsers, KeyParsersTakeTimeValuesAndLastValue) {
    PosKey pos{};
    ParsePosKey(pos, LineOf("*CONTROL_BEZIER_POS_KEY 3200 1 2 3 4 5 6 7 8 9 70000 13 14"));
    EXPECT_EQ(pos.time, 3200);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pos.values[i], static_cast<float>(i + 1));
    EXPECT_EQ(pos.lastValue, 4464);  // tokens after the twelfth are ignored

    RotKey rot{};
    ParseRotKey(rot, LineOf("*CONTROL_TCB_ROT_KEY 2147483648 0.5"));
    EXPECT_EQ(rot.time, 2147483647);
    EXPECT_EQ(rot.values[0], 0.5f);
    EXPECT_EQ(rot.values[8], 0.0f);

    // A scale key carries thirteen values before its last value, so -2 is the fifteenth token.
    ScaleKey scale{};
    std::string line = "*CONTROL_BEZIER_SCALE_KEY -5";
    for (int i = 1; i <= 13; ++i)
        line.append(" ").append(std::to_string(i)).append(".5");
    line += " -2";
    ParseScaleKey(scale, LineOf(line));
    EXPECT_EQ(scale.time, -5);
    EXPECT_EQ(scale.values[12], 13.5f);
    EXPECT_EQ(scale.lastValue, -2);
}

}  // namespace
