// Turns a loosely read scene into one the viewer draws whole: within its render limits, one
// material per object in object order, normals everywhere, and placed for the view.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fit/TolerantReader.h"
#include "scene/SceneRecords.h"

// The viewer's render limits.
inline constexpr size_t FitMaxObjects = 5;
inline constexpr size_t FitMaxFaces = 3333;

// The radius at which a model fills the view without leaving it as it turns.
inline constexpr float ViewRadius = 40;

// The defaults are the view's: what `aseview FILE` shows and `asetool fit` writes.
struct FitOptions {
    bool center = true;          // move the bounding-box centre to the origin
    float scaleTo = ViewRadius;  // when above 0: the farthest vertex ends this far from the origin
    bool zUpToYUp = true;        // turn the file's Z-up axes to the view's Y-up
    bool broadSideFirst = true;  // quarter turns so the first frame shows the broad side
    bool keepWhole = true;       // one object where the limits allow; false keeps the file's
    // Write the real triangles with the file's colours, for other tools. Otherwise each object's
    // faces are index triples whose pairs trace its visible edges once (the viewer draws index
    // pairs as lines), and colours are capped so every lit line stays legible on white.
    bool triangles = false;
};

// Only what the strict layout and the render limits need: no move, no turn, objects kept apart,
// the real triangles and the file's colours.
inline FitOptions LayoutOnly() {
    return {false, 0, false, false, false, true};
}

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
    size_t edgesOut = 0;               // segments the written index triples trace (wireframe only)
    size_t triplesOut = 0;             // index triples written for them (wireframe only)
    size_t verticesOnNoEdge = 0;       // written as triangles' corners but on no drawn edge
    size_t listsLongerThanCounts = 0;  // vertex or face lists holding more than their count says
    bool turnedZUpToYUp = false;
    std::vector<std::string> broadSideTurns;  // quarter turns made to show the broad side first
    bool centred = false;
    double scale = 1;                // the factor applied to every position
    std::vector<std::string> notes;  // one line each: merges, splits, drops, skipped blocks
};

// Builds `out` from `in`. False when `in` has no face to show (then `out` is left empty).
bool FitScene(const LooseScene& in, const FitOptions& options, Scene& out, FitReport& report);

// The report as a few lines for people.
std::string FormatFitReport(const FitReport& report);

// The report in one line: "15 objects -> 1, 2,345 faces, Z-up turned to Y-up, scaled x0.148".
std::string FormatFitSummary(const FitReport& report);
