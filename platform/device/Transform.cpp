// Transform stage: one row-vector product per vertex, kept branch-free so the loop stays
// a straight run of multiply-adds.
#include "platform/device/Transform.h"

#include "platform/device/WideVectors.h"

namespace aseview::device {

ASEVIEW_WIDE_VECTORS void TransformPositions(const Matrix4& matrix, const ModelVertex* vertices,
                                             std::size_t count, ClipPosition* out) {
    const auto& a = matrix.m;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = vertices[i].x;
        const float y = vertices[i].y;
        const float z = vertices[i].z;
        out[i].x = x * a[0][0] + y * a[1][0] + z * a[2][0] + a[3][0];
        out[i].y = x * a[0][1] + y * a[1][1] + z * a[2][1] + a[3][1];
        out[i].z = x * a[0][2] + y * a[1][2] + z * a[2][2] + a[3][2];
        out[i].w = x * a[0][3] + y * a[1][3] + z * a[2][3] + a[3][3];
    }
}

}  // namespace aseview::device
