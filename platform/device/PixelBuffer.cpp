// Surface memory operations: row-wise fills and copies with every rectangle checked against
// its buffer first, so no caller-given coordinate reaches memory unchecked.
#include "platform/device/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace aseview::device {

PixelBuffer::PixelBuffer(int width, int height, uint16_t initial)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      values_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), initial) {}

PixelRect Intersect(const PixelRect& rect, const PixelRect& bounds) {
    return {std::max(rect.left, bounds.left), std::max(rect.top, bounds.top),
            std::min(rect.right, bounds.right), std::min(rect.bottom, bounds.bottom)};
}

void FillRect(PixelBuffer& buffer, const PixelRect& rect, uint16_t value) {
    const PixelRect area = Intersect(rect, buffer.Bounds());
    if (area.left >= area.right || area.top >= area.bottom) return;
    for (int y = area.top; y < area.bottom; ++y) {
        uint16_t* row = buffer.Data() + static_cast<std::size_t>(y) * buffer.Pitch();
        std::fill(row + area.left, row + area.right, value);
    }
}

bool CopyRect(PixelBuffer& destination, int x, int y, const PixelBuffer& source,
              const PixelRect& from) {
    const auto inside = [](const PixelRect& r, const PixelBuffer& buffer) {
        return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
               r.right <= buffer.Width() && r.bottom <= buffer.Height();
    };
    if (!inside(from, source)) return false;
    const int width = from.right - from.left;
    const int height = from.bottom - from.top;
    if (x < 0 || y < 0 || x > destination.Width() - width || y > destination.Height() - height) {
        return false;
    }
    const bool sameBuffer = &destination == &source;
    // Within one buffer a copy downwards must run bottom-up so rows are read before overwritten.
    const bool bottomUp = sameBuffer && y > from.top;
    for (int i = 0; i < height; ++i) {
        const int row = bottomUp ? height - 1 - i : i;
        const uint16_t* in =
            source.Data() + static_cast<std::size_t>(from.top + row) * source.Pitch() + from.left;
        uint16_t* out =
            destination.Data() + static_cast<std::size_t>(y + row) * destination.Pitch() + x;
        std::memmove(out, in, static_cast<std::size_t>(width) * sizeof(uint16_t));
    }
    return true;
}

}  // namespace aseview::device
