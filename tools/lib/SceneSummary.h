// What `asetool info` tells about a scene file of any layout: the exporter line, materials,
// objects with their bounds, animation, the strict reader's verdict and what `aseview FILE` does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Bounds {
    float min[3];
    float max[3];
};

struct ObjectSummary {
    std::string name;
    uint64_t faces = 0;
    uint64_t vertices = 0;
    std::string material;          // empty when the object names none the file has
    std::optional<Bounds> bounds;  // of its finite vertices; none without any
    uint64_t keys = 0;             // position, rotation and scale keys
};

struct SceneSummary {
    std::string exporterLine;  // the file's first line, as written (at most 200 bytes)
    std::string comment;
    std::vector<std::string> materials;  // "name (class)", sub-materials counted
    std::vector<ObjectSummary> objects;
    std::optional<Bounds> bounds;  // of every object's finite vertices
    uint64_t animatedObjects = 0;  // objects with keys
    uint64_t sampledTracks = 0;    // sampled animation tracks (the viewer's layout has no room)
    int firstFrame = 0, lastFrame = 0;

    int strictStatus = 0;       // what `asetool check` exits with: 0, 1 or 3
    std::string strictVerdict;  // check's verdict line

    // What `aseview FILE` does with it: "shown as it stands", "fitted: SUMMARY" (objects, faces,
    // axes, scale) or "nothing to show".
    std::string view;
    std::vector<std::string> viewNotes;  // the fit's summary and notes: merges, splits, drops...
};

// Reads `path` with the forgiving reader and the strict one. Nothing, with `error` set ("cannot
// open X: ...", "X is a directory"), when the file cannot be read.
std::optional<SceneSummary> SummarizeSceneFile(const char* path, std::string& error);

// For people: a few labelled lines and a table of objects.
std::string FormatSummaryText(const SceneSummary& summary);
// For scripts: the same as one JSON object (texts as UTF-8 from the file's Latin-1 bytes).
std::string FormatSummaryJson(const SceneSummary& summary);
