// The loaded scene as one JSON object: every record and field, arrays null when absent.
// Floats read back to the same single-precision value; texts are Latin-1 bytes.
#pragma once

#include <string>

#include "scene/SceneRecords.h"

// `complete` is the reader's result, printed first.
std::string DumpSceneJson(const Scene& scene, bool complete);
