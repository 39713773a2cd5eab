// Nearest-neighbour fit of the RGB565 picture into window memory. Each window pixel takes the
// picture pixel under its centre; a picture row is converted whole (a loop the compiler runs
// several pixels at a time), then picked from column by column, and a row shown on several
// window rows is copied.
#include "platform/display/PictureScaler.h"

#include "platform/display/Display.h"
#include "platform/display/ExpandRgb565.h"

#include <algorithm>
#include <cstring>

namespace aseview::display {
namespace {

// One row of 565 pixels to a 32-bit format with 8-bit channels at the given positions.
void ConvertRow(const uint16_t* in, int count, const WindowPixelFormat& format, uint32_t* out) {
    const int red = format.redShift, green = format.greenShift, blue = format.blueShift;
    const uint32_t opaque = format.opaque;
    for (int x = 0; x < count; ++x) {
        uint8_t r, g, b;
        ExpandRgb565(in[x], &r, &g, &b);  // as in PNG files: screen and screenshot agree
        out[x] = (uint32_t{r} << red) | (uint32_t{g} << green) | (uint32_t{b} << blue) | opaque;
    }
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

    convertedRow_.resize(PictureWidth);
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
    uint32_t* const converted = convertedRow_.data();
    const bool sameWidth = area_.width == PictureWidth;  // columns map one to one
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
        if constexpr (sizeof(Pixel) == 2) {
            for (int x = 0; x < area_.width; ++x)
                inside[x] = in[columns[x]];  // the window has the picture's own format
        } else if (sameWidth) {
            ConvertRow(in, PictureWidth, format_, inside);
        } else {
            ConvertRow(in, PictureWidth, format_, converted);
            for (int x = 0; x < area_.width; ++x)
                inside[x] = converted[columns[x]];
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
