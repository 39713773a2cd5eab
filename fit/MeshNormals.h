// Face normals and smooth vertex normals of an object, computed from its vertices and faces.
// Used wherever a mesh is made or brought in without normals of its own.
#pragma once

#include <vector>

#include "fit/MeshEdges.h"
#include "scene/SceneRecords.h"

// Fills faceNormals (one per face) and vertexNormals (three per face, in corner order): each
// corner gets the normalised sum of the area-weighted normals of every face that shares its
// vertex. Corners not below numVertex, and faces without area, get zero normals.
void ComputeNormals(GeomObject& object);

// One normal per vertex, in vertex order (`index` left 0): the normalised sum of the
// area-weighted normals of the triangles that share it; zero for a vertex that no triangle with
// area names. Triangles with a corner beyond `vertices` are passed over.
std::vector<NormalRecord> SmoothVertexNormals(const std::vector<VertexPosition>& vertices,
                                              const std::vector<FlaggedTriangle>& triangles);
