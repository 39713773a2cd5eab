// Turns a loosely read scene into one the viewer draws whole: within its render limits, one
// material per object in object order, normals everywhere, optionally centred and scaled.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fit/TolerantReader.h"
#include "scene/SceneRecords.h"

// The viewer's render limits.
inline constexpr size_t FitMaxObjects = 5;
inline constexpr size_t FitMaxFaces = 3333;

struct FitOptions {
    bool center = false;  // move the bounding-box centre to the origin
    float scaleTo = 0;    // when above 0: scale so the farthest vertex is this far from the origin
    // Write the real triangles with the file's colours, for other tools. Otherwise each object's
    // faces are index triples whose pairs trace its visible edges once (the viewer draws index
    // pairs as lines), and colours are capped so every lit line stays legible on white.
    bool triangles = false;
};

// What went in, what came out, and where the difference went. These always hold:
//   facesOut    = facesIn - facesBadCorners - facesOverLimit
//   verticesOut = verticesIn - verticesUnreferenced + verticesSharedBySplits
//                 - verticesWithDroppedParts - verticesOnNoEdge
// facesOut counts the triangles drawn: as such, or as the edges they contribute.
struct FitReport {
    size_t objectsIn = 0, facesIn = 0, verticesIn = 0;
    size_t objectsOut = 0, facesOut = 0, verticesOut = 0;
    size_t facesBadCorners = 0;         // a corner beyond the object's vertex list
    size_t facesOverLimit = 0;          // in parts beyond the five objects
    size_t verticesUnreferenced = 0;    // named by no face (also all of a faceless object's)
    size_t verticesSharedBySplits = 0;  // copies made when an object is split
    size_t verticesWithDroppedParts = 0;
    size_t objectsMerged = 0, objectsSplit = 0;
    size_t objectsMissingMaterial = 0;  // "*MATERIAL_REF" beyond the list: default material
    size_t objectsWithBadCorners = 0;
    size_t edgesOut = 0;             // segments the written index triples trace (wireframe only)
    size_t triplesOut = 0;           // index triples written for them (wireframe only)
    size_t verticesOnNoEdge = 0;     // written as triangles' corners but on no drawn edge
    std::vector<std::string> notes;  // one line each: merges, splits, drops, skipped blocks
};

// Builds `out` from `in`. False when `in` has no face to show (then `out` is left empty).
bool FitScene(const LooseScene& in, const FitOptions& options, Scene& out, FitReport& report);

// The report as a few lines for people.
std::string FormatFitReport(const FitReport& report);
