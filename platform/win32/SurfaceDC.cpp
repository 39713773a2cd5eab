// Device contexts over 16-bit surfaces and TextOutA. Contexts live in a fixed table of slots
// (no allocation on the frame path); a handle carries its slot and a generation, so a handle
// used after DeleteSurfaceDC is refused instead of drawing into a released surface.
#include "platform/win32/SurfaceDC.h"

#include "platform/win32/Font8x16.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace aseview::gdi {
namespace {

constexpr uint16_t TextColor = 0x0000;        // black, RGB565
constexpr uint16_t BackgroundColor = 0xFFFF;  // white, RGB565
constexpr int SlotCount = 16;
constexpr uintptr_t SlotBits = 8;

struct SurfaceContext {
    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // in pixels
    uint32_t generation = 0;
    bool inUse = false;
};

std::mutex tableMutex;
std::array<SurfaceContext, SlotCount> contexts;

HDC MakeHandle(int slot, uint32_t generation) {
    return reinterpret_cast<HDC>((uintptr_t{generation} << SlotBits) | uintptr_t(slot + 1));
}

// The context a handle names, or nullptr for a null, stale or made-up handle.
SurfaceContext* Resolve(HDC dc) {
    const auto value = reinterpret_cast<uintptr_t>(dc);
    const auto slot = static_cast<int>(value & ((uintptr_t{1} << SlotBits) - 1)) - 1;
    if (slot < 0 || slot >= SlotCount) return nullptr;
    SurfaceContext& context = contexts[slot];
    if (!context.inUse || (value >> SlotBits) != context.generation) return nullptr;
    return &context;
}

// Draws one character cell with its top-left corner at (left, top), clipped to the surface.
void DrawCell(const SurfaceContext& surface, long long left, int top, unsigned char character) {
    const uint8_t* rows = GlyphRows(character);
    const int firstColumn = static_cast<int>(std::max(0LL, -left));
    const int endColumn = static_cast<int>(std::min<long long>(GlyphWidth, surface.width - left));
    const int firstRow = std::max(0, -top);
    const int endRow = std::min(GlyphHeight, surface.height - top);
    for (int row = firstRow; row < endRow; ++row) {
        uint16_t* line = surface.pixels + static_cast<ptrdiff_t>(top + row) * surface.pitch;
        for (int column = firstColumn; column < endColumn; ++column) {
            const bool ink = (rows[row] & (0x80u >> column)) != 0;
            line[left + column] = ink ? TextColor : BackgroundColor;
        }
    }
}

}  // namespace

HDC CreateSurfaceDC(uint16_t* pixels, int width, int height, int pitchInPixels) {
    if (pixels == nullptr || width <= 0 || height <= 0 || pitchInPixels < width) return nullptr;
    std::lock_guard lock(tableMutex);
    for (int slot = 0; slot < SlotCount; ++slot) {
        SurfaceContext& context = contexts[slot];
        if (context.inUse) continue;
        const uint32_t generation = context.generation + 1;
        context = {pixels, width, height, pitchInPixels, generation, true};
        return MakeHandle(slot, generation);
    }
    return nullptr;
}

void DeleteSurfaceDC(HDC dc) {
    std::lock_guard lock(tableMutex);
    if (SurfaceContext* context = Resolve(dc)) context->inUse = false;
}

}  // namespace aseview::gdi

// Each character fills its whole cell: black ink on an opaque white background, the first cell's
// top-left corner at (x, y), cells side by side. Nothing is written outside the surface.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    using namespace aseview::gdi;
    std::lock_guard lock(tableMutex);
    const SurfaceContext* surface = Resolve(dc);
    if (surface == nullptr || length < 0 || (length > 0 && text == nullptr)) return FALSE;
    if (y >= surface->height || y <= -GlyphHeight) return TRUE;
    // Cells wholly left of the surface are skipped by arithmetic, not one by one.
    const long long firstVisible =
        x <= -GlyphWidth ? (-static_cast<long long>(x) - GlyphWidth) / GlyphWidth + 1 : 0;
    for (long long i = firstVisible; i < length; ++i) {
        const long long left = static_cast<long long>(x) + i * GlyphWidth;
        if (left >= surface->width) break;
        DrawCell(*surface, left, y, static_cast<unsigned char>(text[i]));
    }
    return TRUE;
}
