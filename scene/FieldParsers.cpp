// Field parsers: token positions counted from 1 as the file's formats name them.
// 16-bit fields keep the low 16 bits of the 32-bit integer conversion.
#include "scene/FieldParsers.h"

#include <cstring>

#include "scene/Conversions.h"

namespace {

int32_t Int32Of(const Token& token) {
    return ConvertInt(token.text, token.length);
}

// The low 16 bits of the 32-bit value, read back as the field's type (two's complement).
int16_t Int16Of(const Token& token) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(Int32Of(token))));
}

float FloatOf(const Token& token) {
    return ConvertFloat(token.text, token.length);
}

}  // namespace

void CopyTokenText(char* field, size_t fieldSize, const Token& token) {
    const size_t length = token.length < fieldSize - 1 ? token.length : fieldSize - 1;
    if (length > 0) std::memcpy(field, token.text, length);
    field[length] = '\0';
}

void ParseInt16(int16_t& field, const SceneLine& line) {
    Token tokens[2];
    SplitTokens(line, tokens, 2);
    field = Int16Of(tokens[1]);
}

void ParseInt16(uint16_t& field, const SceneLine& line) {
    Token tokens[2];
    SplitTokens(line, tokens, 2);
    field = static_cast<uint16_t>(Int16Of(tokens[1]));
}

void ParseFloat(float& field, const SceneLine& line) {
    Token tokens[2];
    SplitTokens(line, tokens, 2);
    field = FloatOf(tokens[1]);
}

void ParseInt16Triple(int16_t (&fields)[3], const SceneLine& line) {
    Token tokens[4];
    SplitTokens(line, tokens, 4);
    for (int i = 0; i < 3; ++i)
        fields[i] = Int16Of(tokens[i + 1]);
}

void ParseFloatTriple(float (&fields)[3], const SceneLine& line) {
    Token tokens[4];
    SplitTokens(line, tokens, 4);
    for (int i = 0; i < 3; ++i)
        fields[i] = FloatOf(tokens[i + 1]);
}

void ParseVertex(VertexPosition& vertex, const SceneLine& line) {
    Token tokens[5];
    SplitTokens(line, tokens, 5);
    vertex.x = FloatOf(tokens[2]);
    vertex.y = FloatOf(tokens[3]);
    vertex.z = FloatOf(tokens[4]);
}

void ParseFace(MeshFace& face, const SceneLine& line) {
    // Only tokens up to 14 are converted; splitting further would change nothing.
    Token tokens[14];
    SplitTokens(line, tokens, 14);
    face.a = static_cast<uint16_t>(Int16Of(tokens[3]));
    face.b = static_cast<uint16_t>(Int16Of(tokens[5]));
    face.c = static_cast<uint16_t>(Int16Of(tokens[7]));
    face.ab = static_cast<uint16_t>(Int16Of(tokens[9]));
    face.bc = static_cast<uint16_t>(Int16Of(tokens[11]));
    face.ca = static_cast<uint16_t>(Int16Of(tokens[13]));
}

void ParseNormal(NormalRecord& normal, const SceneLine& line) {
    Token tokens[5];
    SplitTokens(line, tokens, 5);
    normal.index = Int16Of(tokens[1]);
    normal.x = FloatOf(tokens[2]);
    normal.y = FloatOf(tokens[3]);
    normal.z = FloatOf(tokens[4]);
}

void ParsePosKey(PosKey& key, const SceneLine& line) {
    Token tokens[12];
    SplitTokens(line, tokens, 12);
    key.time = Int32Of(tokens[1]);
    for (int i = 0; i < 9; ++i)
        key.values[i] = FloatOf(tokens[i + 2]);
    key.lastValue = Int16Of(tokens[11]);
}

void ParseRotKey(RotKey& key, const SceneLine& line) {
    Token tokens[11];
    SplitTokens(line, tokens, 11);
    key.time = Int32Of(tokens[1]);
    for (int i = 0; i < 9; ++i)
        key.values[i] = FloatOf(tokens[i + 2]);
}

void ParseScaleKey(ScaleKey& key, const SceneLine& line) {
    Token tokens[16];
    SplitTokens(line, tokens, 16);
    key.time = Int32Of(tokens[1]);
    for (int i = 0; i < 13; ++i)
        key.values[i] = FloatOf(tokens[i + 2]);
    key.lastValue = Int16Of(tokens[15]);
}
