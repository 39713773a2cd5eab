// The render limits applied to a loaded scene: how many objects, vertices and faces are drawn.
// A scene within the limits is drawn whole; one beyond them is cut down to what fits.
#include "render/RenderLimits.h"

#include <algorithm>

int32_t DrawnObjectCount(const Scene& scene) {
    // A stopped read may count an object that it never finished; objects.size() is the truth
    // about which records exist.
    const int64_t recorded = static_cast<int64_t>(scene.objects.size());
    const int64_t counted = std::clamp<int64_t>(scene.objectCount, 0, recorded);
    return static_cast<int32_t>(std::min<int64_t>(counted, MaxDrawnObjects));
}

uint32_t DrawnVertexCount(const GeomObject& object) {
    return std::min<uint32_t>(object.numVertex, 3u * object.numFaces);
}

bool FaceIsDrawable(const MeshFace& face, uint32_t drawnVertexCount) {
    return face.a < drawnVertexCount && face.b < drawnVertexCount && face.c < drawnVertexCount;
}
