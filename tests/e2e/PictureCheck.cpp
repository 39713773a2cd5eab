// Checks what a picture of the viewer shows, for the end-to-end scripts. The picture is either
// the 640 x 480 screen itself or a screenshot with it scaled to fit and centred.
//   e2e_picture_check scene FILE          objects in the middle, the count near (10, 10)
//   e2e_picture_check empty FILE          white everywhere but the count near (10, 10)
//   e2e_picture_check golden FILE GOLDEN  equal to GOLDEN outside the count's cells
//   e2e_picture_check fills FILE          a drawing centred in the view and spanning much of it
//   e2e_picture_check legible FILE        objects drawn, every drawn pixel 3:1 against white
// Exit 0 when the check holds, 1 when it does not (with the reason), 2 on a usage error.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

struct Rect {
    int left, top, right, bottom;  // in screen pixels, right and bottom exclusive
};

// Where the frame-rate count stands: cells of 8 x 16 from (10, 10), room for 11 characters.
constexpr Rect CountCells{10, 10, 10 + 8 * 11, 26};
// Where the fixtures' objects project (the origin is the screen centre).
constexpr Rect SceneArea{120, 100, 520, 380};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    double scale = 1.0;  // picture pixels per screen pixel
    int offsetX = 0, offsetY = 0;

    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }

    // The picture pixels that a screen rectangle covers.
    Rect Cover(const Rect& r) const {
        auto x = [&](int v) { return std::clamp(offsetX + static_cast<int>(v * scale), 0, width); };
        auto y = [&](int v) {
            return std::clamp(offsetY + static_cast<int>(v * scale), 0, height);
        };
        return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
    }
};

std::optional<Picture> Load(const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::printf("cannot read %s: %s\n", path, image.message);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        std::printf("cannot decode %s: %s\n", path, image.message);
        return std::nullopt;
    }
    picture.scale =
        std::min(picture.width / double(ScreenWidth), picture.height / double(ScreenHeight));
    picture.offsetX = static_cast<int>((picture.width - ScreenWidth * picture.scale) / 2);
    picture.offsetY = static_cast<int>((picture.height - ScreenHeight * picture.scale) / 2);
    return picture;
}

bool IsWhite(const uint8_t* p) {
    return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
}
bool IsDark(const uint8_t* p) {
    return p[0] < 96 && p[1] < 96 && p[2] < 96;
}

template <typename Test> long Count(const Picture& picture, const Rect& screenRect, Test test) {
    const Rect r = picture.Cover(screenRect);
    long count = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x)
            count += test(picture.At(x, y)) ? 1 : 0;
    }
    return count;
}

bool Inside(const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool HasCount(const Picture& picture) {
    const long dark = Count(picture, CountCells, IsDark);
    if (dark < 4) std::printf("no frame-rate count near (10, 10): %ld dark pixels\n", dark);
    return dark >= 4;
}

int CheckScene(const Picture& picture) {
    bool ok = HasCount(picture);
    const long drawn = Count(picture, SceneArea, [](const uint8_t* p) { return !IsWhite(p); });
    if (drawn < 100) {
        std::printf("no objects in the middle of the screen: %ld non-white pixels\n", drawn);
        ok = false;
    }
    const long white = Count(picture, {0, 0, ScreenWidth, ScreenHeight}, IsWhite);
    const long all = Count(picture, {0, 0, ScreenWidth, ScreenHeight}, [](auto) { return true; });
    if (white < all * 9 / 10) {
        std::printf("the background is not white: %ld of %ld pixels white\n", white, all);
        ok = false;
    }
    return ok ? 0 : 1;
}

int CheckEmpty(const Picture& picture) {
    bool ok = HasCount(picture);
    const Rect cells = picture.Cover(CountCells);
    long stray = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!Inside(cells, x, y) && !IsWhite(picture.At(x, y))) ++stray;
        }
    }
    if (stray != 0) {
        std::printf("not an empty white screen: %ld non-white pixels outside the count\n", stray);
        ok = false;
    }
    return ok ? 0 : 1;
}

// What a fitted model must look like: something drawn; the box around the drawing (the count
// left out) centred to within a tenth of the view's size; 40% of the width or of the height.
int CheckFills(const Picture& picture) {
    const Rect cells = picture.Cover(CountCells);
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    long drawn = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Inside(cells, x, y) || IsWhite(picture.At(x, y))) continue;
            ++drawn;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (drawn == 0) {
        std::printf("nothing drawn\n");
        return 1;
    }
    const Rect view = picture.Cover({0, 0, ScreenWidth, ScreenHeight});
    const double viewWidth = view.right - view.left, viewHeight = view.bottom - view.top;
    const double offX = ((left + right + 1) / 2.0 - (view.left + view.right) / 2.0) / viewWidth;
    const double offY = ((top + bottom + 1) / 2.0 - (view.top + view.bottom) / 2.0) / viewHeight;
    const double spanX = (right - left + 1) / viewWidth, spanY = (bottom - top + 1) / viewHeight;
    std::printf(
        "%ld pixels drawn in (%d, %d)-(%d, %d): off centre %+.3f, %+.3f; spans %.2f x %.2f\n",
        drawn, left, top, right, bottom, offX, offY, spanX, spanY);
    bool ok = true;
    if (std::abs(offX) > 0.1 || std::abs(offY) > 0.1) {
        std::printf("not centred: the box is off by more than a tenth of the view\n");
        ok = false;
    }
    if (spanX < 0.4 && spanY < 0.4) {
        std::printf("too small: under 40%% of the width and of the height\n");
        ok = false;
    }
    return ok ? 0 : 1;
}

// The count depends on the wall clock (how many frames fell into the last second), so its
// cells are only checked to hold text; every other pixel must match exactly.
int CheckGolden(const Picture& actual, const Picture& golden) {
    if (actual.width != golden.width || actual.height != golden.height) {
        std::printf("size %dx%d, golden %dx%d\n", actual.width, actual.height, golden.width,
                    golden.height);
        return 1;
    }
    bool ok = HasCount(actual);
    long differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (Inside(CountCells, x, y) || std::memcmp(actual.At(x, y), golden.At(x, y), 3) == 0)
                continue;
            if (differing++ == 0) {
                const uint8_t* a = actual.At(x, y);
                const uint8_t* g = golden.At(x, y);
                std::printf("first difference at (%d, %d): %u %u %u, golden %u %u %u\n", x, y, a[0],
                            a[1], a[2], g[0], g[1], g[2]);
            }
        }
    }
    if (differing != 0) {
        std::printf("%ld pixels differ from the golden picture\n", differing);
        ok = false;
    }
    return ok ? 0 : 1;
}

// Relative luminance of an sRGB-coded pixel, 0..1.
double Luminance(const uint8_t* p) {
    auto linear = [](uint8_t v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// Every pixel outside the count that is not the white background must stand out from it by a
// contrast of at least 3:1 ((1 + 0.05) / (L + 0.05)), and some must be drawn at all.
int CheckLegible(const Picture& picture) {
    const Rect cells = picture.Cover(CountCells);
    long drawn = 0, faint = 0;
    double worst = 1e9;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            if (Inside(cells, x, y) || (p[0] == 255 && p[1] == 255 && p[2] == 255)) continue;
            ++drawn;
            const double contrast = 1.05 / (Luminance(p) + 0.05);
            worst = std::min(worst, contrast);
            if (contrast < 3.0 && faint++ == 0) {
                std::printf("first faint pixel at (%d, %d): %u %u %u, contrast %.2f\n", x, y, p[0],
                            p[1], p[2], contrast);
            }
        }
    }
    if (drawn < 100) std::printf("nothing drawn: %ld pixels\n", drawn);
    if (faint > 0) std::printf("%ld of %ld drawn pixels below 3:1\n", faint, drawn);
    if (drawn >= 100 && faint == 0)
        std::printf("%ld drawn pixels, lowest contrast %.2f\n", drawn, worst);
    return drawn >= 100 && faint == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool golden = argc == 4 && std::strcmp(argv[1], "golden") == 0;
    if (!golden && argc != 3) {
        std::fprintf(stderr,
                     "usage: e2e_picture_check scene|empty|fills|legible FILE | golden FILE "
                     "GOLDEN\n");
        return 2;
    }
    const std::optional<Picture> picture = Load(argv[2]);
    if (!picture) return 1;
    if (golden) {
        const std::optional<Picture> expected = Load(argv[3]);
        return expected ? CheckGolden(*picture, *expected) : 1;
    }
    if (std::strcmp(argv[1], "scene") == 0) return CheckScene(*picture);
    if (std::strcmp(argv[1], "empty") == 0) return CheckEmpty(*picture);
    if (std::strcmp(argv[1], "fills") == 0) return CheckFills(*picture);
    if (std::strcmp(argv[1], "legible") == 0) return CheckLegible(*picture);
    std::fprintf(stderr, "unknown check %s\n", argv[1]);
    return 2;
}
