// The one switch between the file the program reads and bytes the start-up prepared. Both go
// through the same strict reader, so a scene shows alike from either.
#include "app/SceneSource.h"

#include <optional>
#include <utility>

#include "scene/SceneReader.h"

namespace {

std::optional<std::string> PreparedBytes;

}  // namespace

void UseSceneBytes(std::string bytes) {
    PreparedBytes = std::move(bytes);
}

bool LoadViewedScene(const char* path) {
    if (!PreparedBytes) return LoadScene(path);
    return LoadSceneFromMemory(PreparedBytes->data(), PreparedBytes->size());
}
