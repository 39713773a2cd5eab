// Surface memory: a width x height grid of 16-bit values (RGB565 pixels or depths) with the
// fills and copies that clears and blits need. Sizes are fixed at creation.
#pragma once

#include <cstdint>
#include <vector>

namespace aseview::device {

struct PixelRect {
    int left, top, right, bottom;  // right and bottom exclusive
};

class PixelBuffer {
  public:
    PixelBuffer(int width, int height, uint16_t initial);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return width_; }  // in elements
    uint16_t* Data() { return values_.data(); }
    const uint16_t* Data() const { return values_.data(); }
    PixelRect Bounds() const { return {0, 0, width_, height_}; }
    uint16_t At(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }

    // Exchanges the memory of two buffers of the same size (a page flip); no copy, no allocation.
    void SwapMemory(PixelBuffer& other) { values_.swap(other.values_); }

  private:
    int width_;
    int height_;
    std::vector<uint16_t> values_;
};

// The part of `rect` inside `bounds` (empty rectangles come back with right <= left).
PixelRect Intersect(const PixelRect& rect, const PixelRect& bounds);

// Sets every value of `rect`, cut to the buffer, to `value`.
void FillRect(PixelBuffer& buffer, const PixelRect& rect, uint16_t value);

// Copies `source` rectangle `from` so that its top-left lands at (x, y) of `destination`.
// Returns false, copying nothing, unless both rectangles lie wholly inside their buffers.
// Overlapping copies within one buffer are handled.
bool CopyRect(PixelBuffer& destination, int x, int y, const PixelBuffer& source,
              const PixelRect& from);

}  // namespace aseview::device
