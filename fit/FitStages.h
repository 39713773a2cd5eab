// The stages of fitting, in the order FitScene runs them: clean each object, merge, split,
// plan the turn and the placement, move. Each stage takes pieces and adds to the report.
#pragma once

#include <vector>

#include "fit/FitPieces.h"
#include "fit/SceneFit.h"
#include "fit/SceneMove.h"

// Keeps the faces whose corners all name vertices, and only the vertices they name; resolves
// the object's material.
Piece CleanObject(const LooseScene& in, const LooseObject& object, FitReport& report);

// Readies a cleaned piece to be written as a wireframe: marks the side that draws each of its
// visible edges (by the piece's own flags, before any merge) and gives every corner its
// vertex's smooth normal. Merging and splitting then count its room in edges.
void PrepareWireframe(Piece& piece);

// The piece as a wireframe object at `position`: index triples tracing its drawn edges, only the
// vertices they name; adds the edges, triples and left-out vertices to the report.
GeomObject BuildWireframeObject(const Piece& piece, int position, FitReport& report);

// Merges the smallest piece into the smallest other piece of the same material until at most
// five remain (the file's objects kept apart as far as the limits allow).
void MergeSmallest(std::vector<Piece>& pieces, FitReport& report);

// Merges every piece into one, in file order, with the material of the largest.
void MergeWhole(std::vector<Piece>& pieces, FitReport& report);

// Splits every piece that needs more than one object; when the parts do not fit in five
// objects, keeps the five largest and drops the rest.
std::vector<Piece> SplitLarge(std::vector<Piece> pieces, FitReport& report);

// The turn from the file's axes to the view's: Z-up to Y-up, then quarter turns that bring
// the broad side to face the viewer, as the options ask.
AxisTurn PlanAxisTurn(const std::vector<Piece>& pieces, const FitOptions& options,
                      FitReport& report);

// The shift and scale after `turn` that centre the pieces and scale them to the asked radius.
SceneMove PlanPlacement(const std::vector<Piece>& pieces, const AxisTurn& turn,
                        const FitOptions& options, FitReport& report);

// Moves a built object: vertices, normals (turned only), transform and keys. Normals are made
// before the move, in the file's axes, so a turn that exchanges axes keeps them outward.
void MoveObject(GeomObject& object, const SceneMove& move);
