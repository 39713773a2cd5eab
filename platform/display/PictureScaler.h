// Fits a 640 x 480 RGB565 picture into a window's pixels in one pass: nearest-neighbour scaling
// to the largest centred rectangle of the picture's shape, black bars around it, and the
// conversion to the window's pixel format. Plain C++: the SDL display hands it surface memory.
#pragma once

#include <cstdint>
#include <vector>

namespace aseview::display {

// A window pixel format the scaler writes: 16-bit RGB565 as it is, or 32 bits with 8-bit red,
// green and blue at the given bit positions (multiples of 8) and `opaque` set in every pixel.
struct WindowPixelFormat {
    int bytesPerPixel;  // 2 (RGB565) or 4
    int redShift, greenShift, blueShift;
    uint32_t opaque;  // alpha bits of a 32-bit format, 0 when it has none
};

struct ScaledArea {
    int x, y, width, height;  // where the picture lands inside the window, in window pixels
};

// The largest rectangle of the picture's shape that fits `width` x `height`, centred; the
// picture alone when the window is smaller than a pixel of it in either direction.
ScaledArea FitPicture(int width, int height);

class PictureScaler {
  public:
    // Sets the window's size, pitch (bytes) and format; allocates the row and column maps,
    // so only this call allocates. Returns false (and scales nothing) for a format or size
    // it cannot write.
    bool Configure(int width, int height, int pitchInBytes, const WindowPixelFormat& format);
    bool Configured() const { return configured_; }
    bool Matches(int width, int height, int pitchInBytes) const {
        return configured_ && width == width_ && height == height_ && pitchInBytes == pitch_;
    }
    // Writes the whole window: the picture (PictureWidth x PictureHeight, pitch in pixels)
    // scaled into its area and black elsewhere. `window` has the configured size and pitch.
    void Scale(const uint16_t* picture, int pitchInPixels, void* window) const;

  private:
    template <typename Pixel>
    void ScaleInto(const uint16_t* picture, int pitchInPixels, uint8_t* window) const;

    bool configured_ = false;
    int width_ = 0, height_ = 0, pitch_ = 0;
    WindowPixelFormat format_{};
    ScaledArea area_{};
    std::vector<uint16_t> sourceColumn_;  // for each column of the area, the picture's column
    std::vector<uint16_t> sourceRow_;     // for each row of the area, the picture's row
    mutable std::vector<uint32_t> convertedRow_;  // Scale's scratch: one row, window format
};

}  // namespace aseview::display
