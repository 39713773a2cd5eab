// Writes an RGB565 picture as an 8-bit RGB PNG through libpng. A failed write leaves no regular
// file behind, so a half-written picture is never mistaken for a result.
#include "platform/display/Display.h"
#include "platform/display/ExpandRgb565.h"

#include <png.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace aseview::display {
namespace {

void ExpandRow(const uint16_t* source, int width, png_byte* target) {
    for (int x = 0; x < width; ++x) {
        ExpandRgb565(source[x], &target[3 * x + 0], &target[3 * x + 1], &target[3 * x + 2]);
    }
}

// Everything that libpng may jump out of lives in this function, with no C++ objects that
// need destroying on its stack frame.
bool Encode(FILE* file, const uint16_t* pixels, int width, int height, int pitchInPixels,
            png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        ExpandRow(pixels + static_cast<ptrdiff_t>(y) * pitchInPixels, width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const char* path, const uint16_t* pixels, int width, int height, int pitchInPixels) {
    if (path == nullptr || path[0] == '\0' || pixels == nullptr || width <= 0 || height <= 0 ||
        pitchInPixels < width || width > 1 << 16 || height > 1 << 16) {
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    struct stat status {};
    const bool regularFile = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
    bool written = Encode(file, pixels, width, height, pitchInPixels, row.data());
    written = std::fclose(file) == 0 && written;
    // Only a regular file is removed: a device or pipe named as the target is never unlinked.
    if (!written && regularFile) std::remove(path);
    return written;
}

}  // namespace aseview::display
