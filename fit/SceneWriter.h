// Writes a Scene in the one strict line layout that LoadScene reads, with CR LF line ends.
// Numbers are printed so that they read back to the same stored values; texts are written as
// stored.
#pragma once

#include <string>

#include "scene/SceneRecords.h"

// Appends the whole scene: header, scene block, material list (an empty line in its place when
// the scene has none, which reads back as none) and the
// first objectCount objects. Arrays shorter than their counts are padded with zero lines, so the
// layout always matches the counts. Each object ends with its "*MATERIAL_REF" line, so its
// wireframeColor is not written. Bytes of a text that would split its token (white space) are
// written as '_', and a text keeps at most the 79 bytes a token can hold.
void WriteScene(const Scene& scene, std::string& out);

// Appends one object block, from its "*GEOMOBJECT {" line to its closing brace.
void WriteGeomObject(const GeomObject& object, std::string& out);

// Writes the scene to the file at `path`, one object at a time. False when the file cannot be
// created or written.
bool WriteSceneFile(const Scene& scene, const char* path);
