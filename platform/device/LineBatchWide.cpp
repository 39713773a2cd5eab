// The line batch's walk with eight lines per AVX2 vector: twice the lines per instruction of
// the four-lane walk in LineBatch.cpp, which this follows step for step (see the comments
// there). Only the functions marked Avx2 use AVX2, and nothing here uses FMA, so every value
// is rounded as there and the pixels are identical.
#include "platform/device/LineBatchWide.h"

#include "platform/device/LineBatch.h"
#include "platform/device/LineRasterizer.h"
#include "platform/device/Rgb565.h"

#include <algorithm>
#include <array>
#include <cstddef>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#define ASEVIEW_EIGHT_LANES 1
#define Avx2 __attribute__((target("avx2")))
// Kept in the caller: the row pointers then stay in registers instead of going through memory.
#define Avx2Inline __attribute__((target("avx2"), always_inline)) inline
#endif

namespace aseview::device {

#ifdef ASEVIEW_EIGHT_LANES
namespace {

constexpr int Lanes = 8;
constexpr int ChannelOffset = 64 << 16;
constexpr int DepthHalf = 1 << 14;

// Eight rows of four 32-bit fields, one vector per field (lanes in row order).
Avx2Inline void Transpose(const float* (&rows)[Lanes], __m256 (&out)[4]) {
    __m256 r[4];
    for (int q = 0; q < 4; ++q)
        r[q] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(rows[q])),
                                    _mm_loadu_ps(rows[q + 4]), 1);
    const __m256 ab0 = _mm256_unpacklo_ps(r[0], r[1]), cd0 = _mm256_unpacklo_ps(r[2], r[3]);
    const __m256 ab1 = _mm256_unpackhi_ps(r[0], r[1]), cd1 = _mm256_unpackhi_ps(r[2], r[3]);
    out[0] = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(ab0), _mm256_castps_pd(cd0)));
    out[1] = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(ab0), _mm256_castps_pd(cd0)));
    out[2] = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(ab1), _mm256_castps_pd(cd1)));
    out[3] = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(ab1), _mm256_castps_pd(cd1)));
}

// The values and coordinates (x, y, pixelX, pixelY) of eight points, one vector per field.
Avx2Inline void Fields(const RasterPoint* points, __m256 (&values)[4], __m256i (&coordinates)[4]) {
    static_assert(offsetof(RasterPoint, pixelY) == offsetof(RasterPoint, x) + 12);
    const float* valueRows[Lanes];
    const float* coordinateRows[Lanes];
    for (int lane = 0; lane < Lanes; ++lane) {
        valueRows[lane] = reinterpret_cast<const float*>(&points[lane].values);
        coordinateRows[lane] = &points[lane].x;
    }
    Transpose(valueRows, values);
    __m256 c[4];
    Transpose(coordinateRows, c);
    for (int q = 0; q < 4; ++q)
        coordinates[q] = _mm256_castps_si256(c[q]);
}

Avx2 __m256i Above(__m256i value, int low) {
    return _mm256_cmpgt_epi32(value, _mm256_set1_epi32(low));
}
Avx2 __m256i Below(__m256i value, int high) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(high), value);
}

// Lanes whose ends both lie a row clear of rows first..end-1.
Avx2 __m256i ClearOfRows(__m256i fromRow, __m256i toRow, int first, int end) {
    return _mm256_and_si256(_mm256_and_si256(Above(fromRow, first), Below(fromRow, end - 1)),
                            _mm256_and_si256(Above(toRow, first), Below(toRow, end - 1)));
}

Avx2 __m256 Select(__m256 mask, __m256 yes, __m256 no) {
    return _mm256_or_ps(_mm256_and_ps(mask, yes), _mm256_andnot_ps(mask, no));
}
Avx2 __m256i Select(__m256i mask, __m256i yes, __m256i no) {
    return _mm256_or_si256(_mm256_and_si256(mask, yes), _mm256_andnot_si256(mask, no));
}

Avx2 __m256i ToLanes(__m256 values) {
    constexpr float limit = 65535.0f * 32768.0f;
    values = _mm256_max_ps(_mm256_set1_ps(-limit), values);
    values = _mm256_min_ps(_mm256_set1_ps(limit), values);
    return _mm256_cvttps_epi32(values);
}

// The dither thresholds t by table index (x & 3) | (y & 3) << 2, as t << 4, once for each
// 128-bit half: a byte shuffle looks up all eight lanes at once.
constexpr std::array<uint8_t, 32> ThresholdBytes = [] {
    std::array<uint8_t, 32> bytes{};
    for (int i = 0; i < 32; ++i)
        bytes[i] = static_cast<uint8_t>(DitherThresholds[(i >> 2) & 3][i & 3] << 4);
    return bytes;
}();

// The colour bias of each lane's pixel, DitherBias of Rgb565.h: (2t + 1) / 32 of a step, which
// is t << 12 | 1 << 11 in the channels' 16 fraction bits.
Avx2 __m256i DitherBias(__m256i x, __m256i y) {
    // The index in each lane's low byte; its other bytes get their top bit, which the shuffle
    // turns into zeros.
    const __m256i index = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(x, _mm256_set1_epi32(3)),
                        _mm256_and_si256(_mm256_slli_epi32(y, 2), _mm256_set1_epi32(12))),
        _mm256_set1_epi32(static_cast<int>(0x80808000u)));
    const __m256i table =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ThresholdBytes.data()));
    const __m256i threshold = _mm256_shuffle_epi8(table, index);
    return _mm256_or_si256(_mm256_slli_epi32(threshold, 8), _mm256_set1_epi32(0x0800));
}

// As in LineBatch.cpp; the pack works within each 128-bit half, so a half holds the steps
// of its four lanes of `first`, then those of `second`.
Avx2 __m256i ChannelSteps(__m256i first, __m256i second, __m256i maximum) {
    __m256i steps = _mm256_packs_epi32(_mm256_srai_epi32(first, 16), _mm256_srai_epi32(second, 16));
    steps = _mm256_and_si256(steps, _mm256_set1_epi16(255));
    steps = _mm256_subs_epu16(steps, _mm256_set1_epi16(64));
    return _mm256_min_epi16(steps, maximum);
}

// The low 64 bits of each half (16-bit values of lanes 0-3 and 4-7) stored as eight values.
Avx2 void StoreLow16s(uint16_t* out, __m256i halves) {
    const __m256i joined = _mm256_permute4x64_epi64(halves, 0x08);  // 64-bit parts 0 and 2
    _mm_store_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(joined));
}

// The pixels of one walked lane (pixel k at entry k * Lanes) that lie in the target's band:
// a row's offsets run from row * pitch up to (row + 1) * pitch.
inline void StoreBandPixels(const RasterTarget& target, const int32_t* at, const uint16_t* colours,
                            const uint16_t* depths, int count) {
    const int64_t first = int64_t{DrawnTop(target)} * target.pitch;
    const int64_t end = int64_t{DrawnBottom(target)} * target.pitch;
    for (int k = 0; k < count * Lanes; k += Lanes) {
        if (at[k] >= first && at[k] < end) {
            StoreTestedPixel(target.pixels, target.depth, at[k], colours[k], depths[k]);
        }
    }
}

struct Walk {
    __m256i x, y, xStep, yStep;
    __m256i values[4], steps[4];
    int length;
    int pitch;
    alignas(32) int32_t at[LineBatch::MaxLength][Lanes];
    alignas(16) uint16_t colours[LineBatch::MaxLength][Lanes];
    alignas(16) uint16_t depths[LineBatch::MaxLength][Lanes];
};

template <bool Dither> Avx2 void WalkPixels(Walk& w) {
    const __m256i addressWeights = _mm256_set1_epi32(w.pitch << 16 | 1);
    const __m256i redGreenMaximum =
        _mm256_setr_epi16(31, 31, 31, 31, 63, 63, 63, 63, 31, 31, 31, 31, 63, 63, 63, 63);
    const __m256i redGreenShift = _mm256_setr_epi16(2048, 2048, 2048, 2048, 32, 32, 32, 32, 2048,
                                                    2048, 2048, 2048, 32, 32, 32, 32);
    const __m256i roundingBias = _mm256_set1_epi32(0x8000);
    __m256i x = w.x, y = w.y;
    __m256i values[4] = {w.values[0], w.values[1], w.values[2], w.values[3]};
    for (int k = 0; k < w.length; ++k) {
        const __m256i px = _mm256_srai_epi32(x, 16);
        const __m256i py = _mm256_srai_epi32(y, 16);
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(w.at[k]),
            _mm256_madd_epi16(_mm256_or_si256(px, _mm256_slli_epi32(py, 16)), addressWeights));
        const __m256i bias = Dither ? DitherBias(px, py) : roundingBias;
        const __m256i redGreen = ChannelSteps(_mm256_add_epi32(values[0], bias),
                                              _mm256_add_epi32(values[1], bias), redGreenMaximum);
        const __m256i blueLanes = _mm256_add_epi32(values[2], bias);
        const __m256i blue = ChannelSteps(blueLanes, blueLanes, _mm256_set1_epi16(31));
        const __m256i shifted = _mm256_mullo_epi16(redGreen, redGreenShift);
        const __m256i colour =
            _mm256_or_si256(_mm256_or_si256(shifted, _mm256_srli_si256(shifted, 8)), blue);
        StoreLow16s(w.colours[k], colour);
        const __m256i depth =
            _mm256_sub_epi32(_mm256_srli_epi32(values[3], 15), _mm256_set1_epi32(32768));
        StoreLow16s(w.depths[k], _mm256_xor_si256(_mm256_packs_epi32(depth, depth),
                                                  _mm256_set1_epi16(static_cast<short>(0x8000))));
        x = _mm256_add_epi32(x, w.xStep);
        y = _mm256_add_epi32(y, w.yStep);
        for (int q = 0; q < 4; ++q)
            values[q] = _mm256_add_epi32(values[q], w.steps[q]);
    }
}

Avx2 void DrawWalked(const RasterTarget& t, const RasterPoint* from, const RasterPoint* to,
                     int size, bool dither) {
    __m256 fromValues[4], toValues[4];
    __m256i fromAt[4], toAt[4];
    Fields(from, fromValues, fromAt);
    Fields(to, toValues, toAt);

    const __m256 fromX = _mm256_castsi256_ps(fromAt[0]), fromY = _mm256_castsi256_ps(fromAt[1]);
    const __m256 dx = _mm256_sub_ps(_mm256_castsi256_ps(toAt[0]), fromX);
    const __m256 dy = _mm256_sub_ps(_mm256_castsi256_ps(toAt[1]), fromY);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    const __m256 xMajor =
        _mm256_cmp_ps(_mm256_and_ps(dx, magnitude), _mm256_and_ps(dy, magnitude), _CMP_GE_OS);
    const __m256i xMajorLanes = _mm256_castps_si256(xMajor);
    const __m256 majorFrom = Select(xMajor, fromX, fromY);
    const __m256 majorDelta = Select(xMajor, dx, dy);
    const __m256 minorFrom = Select(xMajor, fromY, fromX);
    const __m256 minorDelta = Select(xMajor, dy, dx);
    const __m256i start = Select(xMajorLanes, fromAt[2], fromAt[3]);
    const __m256i end = Select(xMajorLanes, toAt[2], toAt[3]);
    const __m256i up = _mm256_cmpgt_epi32(end, start);
    const __m256i step = Select(up, _mm256_set1_epi32(1), _mm256_set1_epi32(-1));
    __m256i count = _mm256_abs_epi32(_mm256_sub_epi32(end, start));

    const int top = DrawnTop(t), bottom = DrawnBottom(t);  // the band's rows, if any
    const __m256i clearX =
        _mm256_and_si256(_mm256_and_si256(Above(fromAt[2], t.left), Below(fromAt[2], t.right - 1)),
                         _mm256_and_si256(Above(toAt[2], t.left), Below(toAt[2], t.right - 1)));
    // Walked: clear of the target's edges, so the walk's pixels are the line's. Lines that
    // reach out of a band (those crossing the row where two threads' bands meet) are walked
    // too, and only their pixels within the band are stored.
    const __m256i walked =
        _mm256_and_si256(_mm256_and_si256(clearX, ClearOfRows(fromAt[3], toAt[3], t.top, t.bottom)),
                         Below(count, LineBatch::MaxLength + 1));
    const __m256i inBand = _mm256_and_si256(walked, ClearOfRows(fromAt[3], toAt[3], top, bottom));
    count = _mm256_and_si256(count, walked);

    const __m256 inverse = _mm256_div_ps(_mm256_set1_ps(1.0f), majorDelta);
    const __m256 dt = _mm256_mul_ps(_mm256_cvtepi32_ps(step), inverse);
    const __m256 along =
        _mm256_mul_ps(_mm256_sub_ps(_mm256_cvtepi32_ps(start), majorFrom), inverse);
    const __m256 fixedOne = _mm256_set1_ps(65536.0f);
    const __m256i half = _mm256_set1_epi32(32768);
    const __m256i major = _mm256_add_epi32(_mm256_slli_epi32(start, 16), half);
    const __m256i majorStep = _mm256_slli_epi32(step, 16);
    const __m256i minor =
        _mm256_add_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(
                             _mm256_add_ps(minorFrom, _mm256_mul_ps(along, minorDelta)), fixedOne)),
                         half);
    const __m256i minorStep =
        _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_mul_ps(dt, minorDelta), fixedOne));
    Walk w;
    w.x = Select(xMajorLanes, major, minor);
    w.y = Select(xMajorLanes, minor, major);
    w.xStep = Select(xMajorLanes, majorStep, minorStep);
    w.yStep = Select(xMajorLanes, minorStep, majorStep);
    const __m256 inside =
        _mm256_max_ps(_mm256_setzero_ps(), _mm256_min_ps(_mm256_set1_ps(1.0f), along));
    for (int q = 0; q < 4; ++q) {
        const __m256 delta = _mm256_sub_ps(toValues[q], fromValues[q]);
        w.values[q] = ToLanes(_mm256_add_ps(fromValues[q], _mm256_mul_ps(inside, delta)));
        w.steps[q] = ToLanes(_mm256_mul_ps(dt, delta));
    }
    for (int q = 0; q < 3; ++q)
        w.values[q] = _mm256_add_epi32(w.values[q], _mm256_set1_epi32(ChannelOffset));
    w.values[3] = _mm256_add_epi32(w.values[3], _mm256_set1_epi32(DepthHalf));

    alignas(32) int32_t counts[Lanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(counts), count);
    const int walkedLanes = _mm256_movemask_ps(_mm256_castsi256_ps(walked));
    const int inBandLanes = _mm256_movemask_ps(_mm256_castsi256_ps(inBand));
    // The longest count by halving the vector: comparing counts one by one would branch on
    // them, and they are as good as random.
    __m256i longest = _mm256_max_epi32(count, _mm256_permute2x128_si256(count, count, 1));
    longest = _mm256_max_epi32(longest, _mm256_shuffle_epi32(longest, 0x4E));
    longest = _mm256_max_epi32(longest, _mm256_shuffle_epi32(longest, 0xB1));
    w.length = _mm256_cvtsi256_si32(longest);
    w.pitch = t.pitch;
    if (dither) {
        WalkPixels<true>(w);
    } else {
        WalkPixels<false>(w);
    }
    const int used = (1 << size) - 1;
    if ((inBandLanes & used) == used) {  // the usual case: every line walked, in the band
        StoreWalkedLanes<Lanes, LineBatch::MaxLength>(t, &w.at[0][0], &w.colours[0][0],
                                                      &w.depths[0][0], counts, size);
        return;
    }
    for (int lane = 0; lane < size; ++lane) {
        if ((walkedLanes & (1 << lane)) == 0) {
            RasterizePrepared(t, from[lane], to[lane], dither);
        } else if ((inBandLanes & (1 << lane)) != 0) {
            StoreWalkedPixels(t, &w.at[0][lane], &w.colours[0][lane], &w.depths[0][lane], Lanes,
                              counts[lane]);
        } else {
            StoreBandPixels(t, &w.at[0][lane], &w.colours[0][lane], &w.depths[0][lane],
                            counts[lane]);
        }
    }
}

}  // namespace

bool EightLanesAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();  // may run before the library's own start-up has
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}

void DrawEightLanes(const RasterTarget& target, const RasterPoint* from, const RasterPoint* to,
                    int size, bool dither) {
    DrawWalked(target, from, to, size, dither);
}
#else
bool EightLanesAvailable() {
    return false;
}

void DrawEightLanes(const RasterTarget& target, const RasterPoint* from, const RasterPoint* to,
                    int size, bool dither) {
    for (int lane = 0; lane < size; ++lane)
        RasterizePrepared(target, from[lane], to[lane], dither);
}
#endif

}  // namespace aseview::device
