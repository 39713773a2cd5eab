// Viewport mapping of whole arrays: the divide, the mapping, the clamps and the rounding of
// both coordinates, in the order MapToScreen and ToRasterPoint use, so every value is the same.
// Where the machine has AVX2, eight vertices go through each operation together; elsewhere, and
// for the last few, one vertex per SSE2 vector.
#include "platform/device/RasterPoints.h"

#include "platform/device/LineBatchWide.h"
#include "platform/device/LineRasterizer.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#define ASEVIEW_EIGHT_VERTICES 1
#define Avx2 __attribute__((target("avx2"), always_inline)) inline
#endif

namespace aseview::device {

#ifdef __SSE2__
namespace {

// Colour channels are clamped to 0..2 (the highlight rides on top of the lit colour), depth to
// 0..1, then scaled to the rasterizer's fixed-point units.
constexpr float ChannelHigh = 2.0f, DepthHigh = 1.0f;
constexpr float RedUnit = 31.0f * 65536.0f, GreenUnit = 63.0f * 65536.0f,
                BlueUnit = 31.0f * 65536.0f, DepthUnit = 65535.0f * 32768.0f;

void MapOneVertex(const ViewportMapping& mapping, const ClipPosition& position,
                  const Colour& colour, RasterPoint& screen) {
    const __m128 scale = _mm_setr_ps(mapping.scaleX, mapping.scaleY, mapping.scaleZ, 0.0f);
    const __m128 offset = _mm_setr_ps(mapping.offsetX, mapping.offsetY, mapping.offsetZ, 0.0f);
    const __m128 high = _mm_setr_ps(ChannelHigh, ChannelHigh, ChannelHigh, DepthHigh);
    const __m128 units = _mm_setr_ps(RedUnit, GreenUnit, BlueUnit, DepthUnit);
    const __m128 p = _mm_loadu_ps(&position.x);
    const __m128 inverseW = _mm_div_ps(_mm_set1_ps(1.0f), _mm_shuffle_ps(p, p, 0xFF));
    // x, y, depth (and an unused lane): p * (1 / w) * scale + offset.
    const __m128 mapped = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(p, inverseW), scale), offset);
    // Red, green, blue from the colour (three floats, read without reading past them), depth
    // from the mapping; clamped (not-a-number to 0) and scaled to rasterizer units.
    const __m128 redGreen = _mm_setr_ps(colour.r, colour.g, 0.0f, 0.0f);
    const __m128 blueDepth =
        _mm_unpacklo_ps(_mm_load_ss(&colour.b), _mm_shuffle_ps(mapped, mapped, 0xAA));
    __m128 values = _mm_movelh_ps(redGreen, blueDepth);
    // maxps(a, b) is a > b ? a : b and minps(a, b) is a < b ? a : b, lane by lane.
    values = _mm_min_ps(_mm_max_ps(values, _mm_setzero_ps()), high);
    _mm_storeu_ps(reinterpret_cast<float*>(&screen.values), _mm_mul_ps(values, units));
    // RoundToPixel of x and y: truncate value + 1/2, one less where that went up.
    const __m128 shifted = _mm_add_ps(mapped, _mm_set1_ps(0.5f));
    const __m128i truncated = _mm_cvttps_epi32(shifted);
    const __m128i wentUp = _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(truncated), shifted));
    const __m128i pixel = _mm_add_epi32(truncated, wentUp);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&screen.x),
                     _mm_unpacklo_epi64(_mm_castps_si128(mapped), pixel));
}

#ifdef ASEVIEW_EIGHT_VERTICES
// One channel of eight colours (24 floats, r g b r g b ...): each lane blended from the load
// that holds the channel there (bit v of FromB or FromC: lane v from b or c), then put in
// vertex order.
template <int FromB, int FromC> Avx2 __m256 Channel(__m256 a, __m256 b, __m256 c, __m256i order) {
    return _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(a, b, FromB), c, FromC), order);
}

Avx2 void ChannelsOf(const Colour* colours, __m256& red, __m256& green, __m256& blue) {
    const float* floats = &colours[0].r;
    const __m256 a = _mm256_loadu_ps(floats), b = _mm256_loadu_ps(floats + 8),
                 c = _mm256_loadu_ps(floats + 16);
    // Red sits at floats 0, 3, ... 21: lanes 1, 4, 7 of b hold r3 r4 r5 and lanes 2, 5 of c
    // hold r6 r7, so the blend reads r0 r3 r6 r1 r4 r7 r2 r5; green and blue likewise.
    red = Channel<0b10010010, 0b00100100>(a, b, c, _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5));
    green = Channel<0b00100100, 0b01001001>(a, b, c, _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6));
    blue = Channel<0b01001001, 0b10010010>(a, b, c, _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7));
}

// The low (high) 64 bits of each 128-bit half of x, then of y.
Avx2 __m256 LowPairs(__m256 x, __m256 y) {
    return _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(x), _mm256_castps_pd(y)));
}
Avx2 __m256 HighPairs(__m256 x, __m256 y) {
    return _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(x), _mm256_castps_pd(y)));
}

// Four fields of eight vertices, one vector per field, as eight records of four fields:
// record v is the low half of out[v % 4] for v < 4 and its high half for v >= 4.
Avx2 void Records(__m256 first, __m256 second, __m256 third, __m256 fourth, __m256 (&out)[4]) {
    const __m256 t0 = _mm256_unpacklo_ps(first, second), t1 = _mm256_unpackhi_ps(first, second);
    const __m256 t2 = _mm256_unpacklo_ps(third, fourth), t3 = _mm256_unpackhi_ps(third, fourth);
    out[0] = LowPairs(t0, t2);
    out[1] = HighPairs(t0, t2);
    out[2] = LowPairs(t1, t3);
    out[3] = HighPairs(t1, t3);
}

// The inverse of Records for four-float records: fields of eight records at `records`,
// `stride` floats apart.
Avx2 void Fields(const float* records, std::size_t stride, __m256 (&out)[4]) {
    __m256 r[4];
    for (int q = 0; q < 4; ++q)
        r[q] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(records + q * stride)),
                                    _mm_loadu_ps(records + (q + 4) * stride), 1);
    Records(r[0], r[1], r[2], r[3], out);
}

// value * (1 / w) * scale + offset, in MapToScreen's order.
Avx2 __m256 MapAxis(__m256 value, __m256 inverseW, float scale, float offset) {
    return _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(value, inverseW), _mm256_set1_ps(scale)),
                         _mm256_set1_ps(offset));
}

// Clamped to 0..high, not-a-number to 0 (maxps(a, b) is a > b ? a : b), in rasterizer units.
Avx2 __m256 InUnits(__m256 value, float high, float unit) {
    value = _mm256_min_ps(_mm256_max_ps(value, _mm256_setzero_ps()), _mm256_set1_ps(high));
    return _mm256_mul_ps(value, _mm256_set1_ps(unit));
}

// RoundToPixel: truncate value + 1/2, one less where that went up; as float bits.
Avx2 __m256 PixelOf(__m256 value) {
    const __m256 shifted = _mm256_add_ps(value, _mm256_set1_ps(0.5f));
    const __m256i truncated = _mm256_cvttps_epi32(shifted);
    const __m256i wentUp =
        _mm256_castps_si256(_mm256_cmp_ps(_mm256_cvtepi32_ps(truncated), shifted, _CMP_GT_OS));
    return _mm256_castsi256_ps(_mm256_add_epi32(truncated, wentUp));
}

// Maps vertices eight at a time while eight remain; returns how many it mapped.
__attribute__((target("avx2"))) std::size_t
MapEightAtATime(const ViewportMapping& mapping, const ClipPosition* positions,
                const Colour* colours, const uint32_t* outside, std::size_t count,
                RasterPoint* screen, int32_t* rows) {
    static_assert(sizeof(ClipPosition) == 4 * sizeof(float) && sizeof(Colour) == 3 * sizeof(float));
    static_assert(offsetof(RasterPoint, x) == sizeof(Float4) && sizeof(RasterPoint) == 32);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256 p[4];  // x, y, z, w
        Fields(&positions[i].x, 4, p);
        const __m256 inverseW = _mm256_div_ps(_mm256_set1_ps(1.0f), p[3]);
        const __m256 x = MapAxis(p[0], inverseW, mapping.scaleX, mapping.offsetX);
        const __m256 y = MapAxis(p[1], inverseW, mapping.scaleY, mapping.offsetY);
        const __m256 z = MapAxis(p[2], inverseW, mapping.scaleZ, mapping.offsetZ);
        __m256 red, green, blue;
        ChannelsOf(colours + i, red, green, blue);
        __m256 values[4], places[4];
        Records(InUnits(red, ChannelHigh, RedUnit), InUnits(green, ChannelHigh, GreenUnit),
                InUnits(blue, ChannelHigh, BlueUnit), InUnits(z, DepthHigh, DepthUnit), values);
        const __m256 row = PixelOf(y);
        Records(x, y, PixelOf(x), row, places);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows + i), _mm256_castps_si256(row));
        for (int v = 0; v < 8; ++v) {
            if (outside[i + v] != 0) continue;  // hidden vertices keep what they held
            const int q = v % 4;
            float* record = reinterpret_cast<float*>(&screen[i + v]);
            const bool upper = v >= 4;
            _mm_storeu_ps(record, upper ? _mm256_extractf128_ps(values[q], 1)
                                        : _mm256_castps256_ps128(values[q]));
            _mm_storeu_ps(record + 4, upper ? _mm256_extractf128_ps(places[q], 1)
                                            : _mm256_castps256_ps128(places[q]));
        }
    }
    return i;
}
#endif

}  // namespace

void MapVisibleVertices(const ViewportMapping& mapping, const ClipPosition* positions,
                        const Colour* colours, const uint32_t* outside, std::size_t count,
                        RasterPoint* screen, int32_t* rows) {
    std::size_t i = 0;
#ifdef ASEVIEW_EIGHT_VERTICES
    if (EightLanesAvailable()) {
        i = MapEightAtATime(mapping, positions, colours, outside, count, screen, rows);
    }
#endif
    for (; i < count; ++i) {
        if (outside[i] != 0) continue;
        MapOneVertex(mapping, positions[i], colours[i], screen[i]);
        rows[i] = screen[i].pixelY;
    }
}
#else
void MapVisibleVertices(const ViewportMapping& mapping, const ClipPosition* positions,
                        const Colour* colours, const uint32_t* outside, std::size_t count,
                        RasterPoint* screen, int32_t* rows) {
    for (std::size_t i = 0; i < count; ++i) {
        if (outside[i] == 0) {
            screen[i] = ToRasterPoint(MapToScreen(mapping, {positions[i], colours[i]}));
            rows[i] = screen[i].pixelY;
        }
    }
}
#endif

}  // namespace aseview::device
