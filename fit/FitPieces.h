// The meshes that fitting passes from stage to stage, and the helpers the stages share.
// Internal to fit/: the stages are declared in fit/FitStages.h.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "fit/TolerantReader.h"
#include "scene/SceneRecords.h"

struct FitFace {
    uint32_t corners[3];
    uint16_t edges[3];
    bool hasNormals;
    NormalRecord faceNormal;
    NormalRecord cornerNormals[3];
    uint16_t drawn[3];  // wireframe: non-zero where this side draws its edge (each edge once)
};

// A mesh on its way out: one object, or several merged, or one part of a split.
struct Piece {
    const LooseObject* source;  // names, transform, properties and keys come from here
    std::string name;
    MaterialRecord material;
    long materialKey;  // equal keys: the same material of the file
    std::vector<VertexPosition> vertices;
    std::vector<FitFace> faces;
    bool drawsEdges = false;  // readied as a wireframe: its room is counted in edges
};

// How many merges, splits and drops the report names one by one before summing up.
inline constexpr size_t MaxNamedNotes = 6;

// A note line for the report, formatted as printf does.
template <typename... Values> std::string FitNote(const char* format, Values... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

inline std::string PieceName(const Piece& piece) {
    return piece.name.empty() ? "(unnamed)" : piece.name;
}
