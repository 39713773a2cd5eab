// The program's one scene, in static storage.
#include "scene/SceneRecords.h"

Scene TheScene{};

void ResetScene() {
    TheScene = Scene{};
}
