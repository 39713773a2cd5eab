// Field parsers: token positions counted from 1 as the file's formats name them. Each walks the
// NUL-ended line once, skipping the tokens it drops and converting the ones it stores.
#include "scene/FieldParsers.h"

#include <cstring>

#include "scene/Conversions.h"

namespace {

// 16-bit fields keep the low 16 bits of the 32-bit conversion, read as the field's type.
const char* ReadInt16(const char* p, int16_t& field) {
    int32_t value = 0;
    p = ReadIntToken(p, value);
    field = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value)));
    return p;
}

const char* ReadUInt16(const char* p, uint16_t& field) {
    int32_t value = 0;
    p = ReadIntToken(p, value);
    field = static_cast<uint16_t>(static_cast<uint32_t>(value));
    return p;
}

const char* ReadFloats(const char* p, float* fields, int count) {
    for (int i = 0; i < count; ++i)
        p = ReadFloatToken(p, fields[i]);
    return p;
}

// Token 1 of every line is its keyword, which no parser converts.
const char* AfterKeyword(const SceneLine& line) {
    return SkipTokens(line.text, 1);
}

}  // namespace

void CopyTokenText(char* field, size_t fieldSize, const Token& token) {
    const size_t length = token.length < fieldSize - 1 ? token.length : fieldSize - 1;
    if (length > 0) std::memcpy(field, token.text, length);
    field[length] = '\0';
}

void ParseInt16(int16_t& field, const SceneLine& line) {
    ReadInt16(AfterKeyword(line), field);
}

void ParseInt16(uint16_t& field, const SceneLine& line) {
    ReadUInt16(AfterKeyword(line), field);
}

void ParseFloat(float& field, const SceneLine& line) {
    ReadFloatToken(AfterKeyword(line), field);
}

void ParseInt16Triple(int16_t (&fields)[3], const SceneLine& line) {
    const char* p = AfterKeyword(line);
    for (int16_t& field : fields)
        p = ReadInt16(p, field);
}

void ParseFloatTriple(float (&fields)[3], const SceneLine& line) {
    ReadFloats(AfterKeyword(line), fields, 3);
}

void ParseVertex(VertexPosition& vertex, const SceneLine& line) {
    const char* p = SkipTokens(line.text, 2);  // keyword, vertex number
    p = ReadFloatToken(p, vertex.x);
    p = ReadFloatToken(p, vertex.y);
    ReadFloatToken(p, vertex.z);
}

void ParseFace(MeshFace& face, const SceneLine& line) {
    // "*MESH_FACE n: A: a B: b C: c AB: ab BC: bc CA: ca": each value follows its label.
    const char* p = SkipTokens(line.text, 2);
    for (uint16_t* field : {&face.a, &face.b, &face.c, &face.ab, &face.bc, &face.ca}) {
        p = ReadUInt16(SkipTokens(p, 1), *field);
    }
}

void ParseNormal(NormalRecord& normal, const SceneLine& line) {
    const char* p = ReadInt16(AfterKeyword(line), normal.index);
    p = ReadFloatToken(p, normal.x);
    p = ReadFloatToken(p, normal.y);
    ReadFloatToken(p, normal.z);
}

void ParsePosKey(PosKey& key, const SceneLine& line) {
    const char* p = ReadIntToken(AfterKeyword(line), key.time);
    p = ReadFloats(p, key.values, 9);
    ReadInt16(p, key.lastValue);
}

void ParseRotKey(RotKey& key, const SceneLine& line) {
    const char* p = ReadIntToken(AfterKeyword(line), key.time);
    ReadFloats(p, key.values, 9);
}

void ParseScaleKey(ScaleKey& key, const SceneLine& line) {
    const char* p = ReadIntToken(AfterKeyword(line), key.time);
    p = ReadFloats(p, key.values, 13);
    ReadInt16(p, key.lastValue);
}
