// Transform stage: model positions to homogeneous clip space by one combined matrix
// (world * view * projection), a whole array per call.
#pragma once

#include "platform/device/DeviceTypes.h"
#include "platform/device/Matrix.h"

#include <cstddef>

namespace aseview::device {

void TransformPositions(const Matrix4& worldViewProjection, const ModelVertex* vertices,
                        std::size_t count, ClipPosition* out);

}  // namespace aseview::device
