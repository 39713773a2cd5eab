// Viewport mapping of whole arrays, one vertex per vector: the divide, the mapping, the
// clamps and the rounding of both coordinates each take one operation for all lanes, in the
// order MapToScreen and ToRasterPoint use, so every value is the same.
#include "platform/device/RasterPoints.h"

#include "platform/device/LineRasterizer.h"
#include "platform/device/WideVectors.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace aseview::device {

#ifdef __SSE2__
ASEVIEW_WIDE_VECTORS void MapVisibleVertices(const ViewportMapping& mapping,
                                             const ClipPosition* positions, const Colour* colours,
                                             const uint32_t* outside, std::size_t count,
                                             RasterPoint* screen) {
    const __m128 scale = _mm_setr_ps(mapping.scaleX, mapping.scaleY, mapping.scaleZ, 0.0f);
    const __m128 offset = _mm_setr_ps(mapping.offsetX, mapping.offsetY, mapping.offsetZ, 0.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 high = _mm_setr_ps(2.0f, 2.0f, 2.0f, 1.0f);
    const __m128 units =
        _mm_setr_ps(31.0f * 65536.0f, 63.0f * 65536.0f, 31.0f * 65536.0f, 65535.0f * 32768.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    for (std::size_t i = 0; i < count; ++i) {
        if (outside[i] != 0) continue;
        const __m128 p = _mm_loadu_ps(&positions[i].x);
        const __m128 inverseW = _mm_div_ps(_mm_set1_ps(1.0f), _mm_shuffle_ps(p, p, 0xFF));
        // x, y, depth (and an unused lane): p * (1 / w) * scale + offset.
        const __m128 mapped = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(p, inverseW), scale), offset);
        // Red, green, blue from the colour (three floats, read without reading past them),
        // depth from the mapping; clamped (not-a-number to 0) and scaled to rasterizer units.
        const __m128 redGreen = _mm_setr_ps(colours[i].r, colours[i].g, 0.0f, 0.0f);
        const __m128 blueDepth =
            _mm_unpacklo_ps(_mm_load_ss(&colours[i].b), _mm_shuffle_ps(mapped, mapped, 0xAA));
        __m128 values = _mm_movelh_ps(redGreen, blueDepth);
        // maxps(a, b) is a > b ? a : b and minps(a, b) is a < b ? a : b, lane by lane.
        values = _mm_min_ps(_mm_max_ps(values, zero), high);
        _mm_storeu_ps(reinterpret_cast<float*>(&screen[i].values), _mm_mul_ps(values, units));
        // RoundToPixel of x and y: truncate value + 1/2, one less where that went up.
        const __m128 shifted = _mm_add_ps(mapped, half);
        const __m128i truncated = _mm_cvttps_epi32(shifted);
        const __m128i wentUp = _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), shifted));
        const __m128i pixel = _mm_add_epi32(truncated, wentUp);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&screen[i].x),
                         _mm_unpacklo_epi64(_mm_castps_si128(mapped), pixel));
    }
}
#else
void MapVisibleVertices(const ViewportMapping& mapping, const ClipPosition* positions,
                        const Colour* colours, const uint32_t* outside, std::size_t count,
                        RasterPoint* screen) {
    for (std::size_t i = 0; i < count; ++i) {
        if (outside[i] == 0) {
            screen[i] = ToRasterPoint(MapToScreen(mapping, {positions[i], colours[i]}));
        }
    }
}
#endif

}  // namespace aseview::device
