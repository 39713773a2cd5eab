// Nearest-neighbour fit of the RGB565 picture into window memory. Each window pixel takes the
// picture pixel under its centre; a picture row shown on several window rows is converted
// once and copied. Conversion goes through two 256-entry tables, one per byte of the pixel.
#include "platform/display/PictureScaler.h"

#include "platform/display/Display.h"

#include <algorithm>
#include <cstring>

namespace aseview::display {
namespace {

// 5 and 6 bits to 8 by repeating the top bits, as the PNG writer does: full intensity stays
// full (31 -> 255), and a picture looks the same on the screen and in a screenshot.
constexpr uint32_t Expand5(uint32_t value) {
    return (value << 3) | (value >> 2);
}
constexpr uint32_t Expand6(uint32_t value) {
    return (value << 2) | (value >> 4);
}

// Window rows are only ever a few thousand pixels; beyond that nothing is configured.
constexpr int MaxWindowSide = 16384;

}  // namespace

ScaledArea FitPicture(int width, int height) {
    if (width < 1 || height < 1) return {0, 0, 0, 0};
    // Compared in 64 bits: width x PictureHeight against height x PictureWidth.
    const int64_t wide = int64_t{width} * PictureHeight;
    const int64_t tall = int64_t{height} * PictureWidth;
    ScaledArea area{0, 0, width, height};
    if (wide > tall) {
        area.width = static_cast<int>(tall / PictureHeight);  // bars left and right
    } else if (wide < tall) {
        area.height = static_cast<int>(wide / PictureWidth);  // bars above and below
    }
    area.width = std::max(area.width, 1);
    area.height = std::max(area.height, 1);
    area.x = (width - area.width) / 2;
    area.y = (height - area.height) / 2;
    return area;
}

bool PictureScaler::Configure(int width, int height, int pitchInBytes,
                              const WindowPixelFormat& format) {
    configured_ = false;
    const bool bytesKnown = format.bytesPerPixel == 2 || format.bytesPerPixel == 4;
    if (!bytesKnown || width < 1 || height < 1 || width > MaxWindowSide || height > MaxWindowSide ||
        pitchInBytes < width * format.bytesPerPixel) {
        return false;
    }
    if (format.bytesPerPixel == 4) {
        for (const int shift : {format.redShift, format.greenShift, format.blueShift}) {
            if (shift < 0 || shift > 24 || shift % 8 != 0) return false;
        }
    }
    width_ = width;
    height_ = height;
    pitch_ = pitchInBytes;
    format_ = format;
    area_ = FitPicture(width, height);

    // The picture column and row under the centre of each window pixel of the area.
    sourceColumn_.resize(static_cast<std::size_t>(area_.width));
    for (int x = 0; x < area_.width; ++x) {
        sourceColumn_[x] =
            static_cast<uint16_t>((int64_t{2 * x + 1} * PictureWidth) / (2 * int64_t{area_.width}));
    }
    sourceRow_.resize(static_cast<std::size_t>(area_.height));
    for (int y = 0; y < area_.height; ++y) {
        sourceRow_[y] = static_cast<uint16_t>((int64_t{2 * y + 1} * PictureHeight) /
                                              (2 * int64_t{area_.height}));
    }

    // Red is the high byte's top five bits, blue the low byte's bottom five, and green's six
    // bits straddle both; its expansion splits into disjoint high and low parts, so the two
    // bytes' shares can be OR-ed.
    for (uint32_t byte = 0; byte < 256; ++byte) {
        if (format.bytesPerPixel == 2) {
            fromHighByte_[byte] = byte << 8;
            fromLowByte_[byte] = byte;
            continue;
        }
        const uint32_t red = Expand5(byte >> 3);
        const uint32_t greenHigh = (byte & 7) << 3;  // green bits 5..3
        const uint32_t greenLow = byte >> 5;         // green bits 2..0
        const uint32_t blue = Expand5(byte & 31);
        fromHighByte_[byte] = (red << format.redShift) |
                              (((greenHigh << 2) | (greenHigh >> 4)) << format.greenShift) |
                              format.opaque;
        fromLowByte_[byte] = ((greenLow << 2) << format.greenShift) | (blue << format.blueShift);
    }
    static_assert(Expand6(63) == 255 && Expand6(8) == ((8 << 2) | (8 >> 4)));
    configured_ = true;
    return true;
}

template <typename Pixel>
void PictureScaler::ScaleInto(const uint16_t* picture, int pitchInPixels, uint8_t* window) const {
    const Pixel black = static_cast<Pixel>(format_.opaque);
    const auto row = [&](int y) {
        return reinterpret_cast<Pixel*>(window + std::ptrdiff_t{y} * pitch_);
    };
    for (int y = 0; y < area_.y; ++y)
        std::fill(row(y), row(y) + width_, black);
    for (int y = area_.y + area_.height; y < height_; ++y)
        std::fill(row(y), row(y) + width_, black);

    const uint16_t* const columns = sourceColumn_.data();
    int previousSource = -1;
    for (int y = 0; y < area_.height; ++y) {
        Pixel* const out = row(area_.y + y);
        std::fill(out, out + area_.x, black);
        std::fill(out + area_.x + area_.width, out + width_, black);
        Pixel* const inside = out + area_.x;
        const int source = sourceRow_[y];
        if (source == previousSource) {
            std::memcpy(inside, row(area_.y + y - 1) + area_.x, sizeof(Pixel) * area_.width);
            continue;
        }
        previousSource = source;
        const uint16_t* const in = picture + std::ptrdiff_t{source} * pitchInPixels;
        for (int x = 0; x < area_.width; ++x) {
            const uint16_t pixel = in[columns[x]];
            inside[x] = static_cast<Pixel>(fromHighByte_[pixel >> 8] | fromLowByte_[pixel & 255]);
        }
    }
}

void PictureScaler::Scale(const uint16_t* picture, int pitchInPixels, void* window) const {
    if (!configured_ || picture == nullptr || window == nullptr || pitchInPixels < PictureWidth) {
        return;
    }
    auto* bytes = static_cast<uint8_t*>(window);
    if (format_.bytesPerPixel == 2) {
        ScaleInto<uint16_t>(picture, pitchInPixels, bytes);
    } else {
        ScaleInto<uint32_t>(picture, pitchInPixels, bytes);
    }
}

}  // namespace aseview::display
