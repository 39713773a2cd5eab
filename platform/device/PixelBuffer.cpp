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
    const auto width = static_cast<std::size_t>(area.right - area.left);
    // Whole rows of the buffer are one run; a value of two equal bytes (white, the far depth,
    // black) is a byte fill, which the library does fastest.
    const bool wholeRows = area.left == 0 && area.right == buffer.Width();
    const std::size_t rows = wholeRows ? 1 : static_cast<std::size_t>(area.bottom - area.top);
    const std::size_t run =
        wholeRows ? width * static_cast<std::size_t>(area.bottom - area.top) : width;
    const bool byteFill = (value >> 8) == (value & 0xFFu);
    for (std::size_t row = 0; row < rows; ++row) {
        uint16_t* start =
            buffer.Data() + (static_cast<std::size_t>(area.top) + row) * buffer.Pitch() + area.left;
        if (byteFill) {
            std::memset(start, value & 0xFF, run * sizeof(uint16_t));
        } else {
            std::fill(start, start + run, value);
        }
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
