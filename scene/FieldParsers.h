// The eleven field parsers: each splits a line into a fixed number of tokens and converts the
// tokens at fixed positions into one field or record. They never look at the line's keyword.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/LineTokens.h"
#include "scene/SceneRecords.h"

// Copies a token and a NUL into a text field (tokens are at most 79 bytes, fields 255 or more).
void CopyTokenText(char* field, size_t fieldSize, const Token& token);

void ParseInt16(int16_t& field, const SceneLine& line);   // token 2, low 16 bits
void ParseInt16(uint16_t& field, const SceneLine& line);  // token 2, low 16 bits
void ParseFloat(float& field, const SceneLine& line);     // token 2
template <size_t N> void ParseString(char (&field)[N], const SceneLine& line) {
    Token tokens[2];
    SplitTokens(line, tokens, 2);
    CopyTokenText(field, N, tokens[1]);
}
void ParseInt16Triple(int16_t (&fields)[3], const SceneLine& line);  // tokens 2, 3, 4
void ParseFloatTriple(float (&fields)[3], const SceneLine& line);    // tokens 2, 3, 4
void ParseVertex(VertexPosition& vertex, const SceneLine& line);     // tokens 3, 4, 5
void ParseFace(MeshFace& face, const SceneLine& line);               // tokens 4, 6, 8, 10, 12, 14
void ParseNormal(NormalRecord& normal, const SceneLine& line);       // tokens 2; 3, 4, 5
void ParsePosKey(PosKey& key, const SceneLine& line);                // 2; 3..11; 12
void ParseRotKey(RotKey& key, const SceneLine& line);                // 2; 3..11
void ParseScaleKey(ScaleKey& key, const SceneLine& line);            // 2; 3..15; 16
