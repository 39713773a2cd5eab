// Short depth-tested lines, four at a time. Meshes draw thousands of lines of a few pixels
// each, so a loop per line spends most of its time starting and ending; with one line per
// lane the per-pixel arithmetic runs four lines for the price of one, and only the depth test,
// which must see earlier pixels, stays a plain loop.
#include "platform/device/LineBatch.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace aseview::device {

void LineBatch::Begin(const RasterTarget& target, bool dither) {
    constexpr int limit = 32767;
    target_ = target;
    dither_ = dither;
    size_ = 0;
#ifdef __SSE2__
    enabled_ = target.depth != nullptr && target.left >= 0 && target.top >= 0 &&
               target.right <= limit && target.bottom <= limit && target.pitch > 0 &&
               target.pitch <= limit;
#else
    enabled_ = false;  // the lanes are written for SSE2; other machines walk line by line
#endif
}

void LineBatch::Flush() {
    if (size_ == 0) return;
    for (int lane = size_; lane < Width; ++lane) {
        count_[lane] = 0;  // draws nothing
        x_[lane] = y_[lane] = xStep_[lane] = yStep_[lane] = 0;
        values_[lane] = steps_[lane] = Lanes{};
    }
    DrawLanes();
    size_ = 0;
}

#ifdef __SSE2__
namespace {

// Offsets folded into the start values once per line instead of into every pixel: the colour
// channels' table offset (64 steps, see Rgb565.h) and the depth's rounding half.
constexpr int ChannelOffset = 64 << 16;
constexpr int DepthHalf = 1 << 14;

// Four walks' lanes (red, green, blue, depth) turned into one vector per quantity.
void Transpose(const Lanes& a, const Lanes& b, const Lanes& c, const Lanes& d, __m128i (&out)[4]) {
    const auto v = [](const Lanes& lanes) { return reinterpret_cast<__m128i>(lanes); };
    const __m128i ab0 = _mm_unpacklo_epi32(v(a), v(b));
    const __m128i cd0 = _mm_unpacklo_epi32(v(c), v(d));
    const __m128i ab1 = _mm_unpackhi_epi32(v(a), v(b));
    const __m128i cd1 = _mm_unpackhi_epi32(v(c), v(d));
    out[0] = _mm_unpacklo_epi64(ab0, cd0);
    out[1] = _mm_unpackhi_epi64(ab0, cd0);
    out[2] = _mm_unpacklo_epi64(ab1, cd1);
    out[3] = _mm_unpackhi_epi64(ab1, cd1);
}

// The colour bias of each lane's pixel: the 4 x 4 ordered-dither threshold t of (x & 3, y & 3)
// as (2t + 1) / 32 of a step. The threshold's bits are those of x ^ y and y interleaved and
// reversed, so no table lookup is needed.
__m128i DitherBias(__m128i x, __m128i y) {
    const __m128i a = _mm_xor_si128(x, y);
    const __m128i bit15 = _mm_and_si128(_mm_slli_epi32(a, 15), _mm_set1_epi32(0x8000));
    const __m128i bit14 = _mm_and_si128(_mm_slli_epi32(y, 14), _mm_set1_epi32(0x4000));
    const __m128i bit13 = _mm_and_si128(_mm_slli_epi32(a, 12), _mm_set1_epi32(0x2000));
    const __m128i bit12 = _mm_and_si128(_mm_slli_epi32(y, 11), _mm_set1_epi32(0x1000));
    return _mm_or_si128(_mm_or_si128(bit15, bit14),
                        _mm_or_si128(_mm_or_si128(bit13, bit12), _mm_set1_epi32(0x0800)));
}

// Whole steps of biased channels, as the channel tables take them: (value >> 16) modulo 256
// less the 64-step offset, clamped to 0..maximum. The arithmetic shift keeps each value in
// 16-bit range, so the pack never saturates.
__m128i ChannelSteps(__m128i first, __m128i second, __m128i maximum) {
    __m128i steps = _mm_packs_epi32(_mm_srai_epi32(first, 16), _mm_srai_epi32(second, 16));
    steps = _mm_and_si128(steps, _mm_set1_epi16(255));
    steps = _mm_subs_epu16(steps, _mm_set1_epi16(64));
    return _mm_min_epi16(steps, maximum);
}

}  // namespace

void LineBatch::DrawLanes() {
    __m128i x = _mm_setr_epi32(x_[0], x_[1], x_[2], x_[3]);
    __m128i y = _mm_setr_epi32(y_[0], y_[1], y_[2], y_[3]);
    const __m128i xStep = _mm_setr_epi32(xStep_[0], xStep_[1], xStep_[2], xStep_[3]);
    const __m128i yStep = _mm_setr_epi32(yStep_[0], yStep_[1], yStep_[2], yStep_[3]);
    __m128i values[4];  // red, green, blue, depth
    __m128i steps[4];
    Transpose(values_[0], values_[1], values_[2], values_[3], values);
    Transpose(steps_[0], steps_[1], steps_[2], steps_[3], steps);
    for (int q = 0; q < 3; ++q)
        values[q] = _mm_add_epi32(values[q], _mm_set1_epi32(ChannelOffset));
    values[3] = _mm_add_epi32(values[3], _mm_set1_epi32(DepthHalf));
    const int length = std::max(std::max(count_[0], count_[1]), std::max(count_[2], count_[3]));

    // x + y * pitch from the 16-bit pair (x, y) of each lane in one multiply-add.
    const __m128i addressWeights = _mm_set1_epi32(target_.pitch << 16 | 1);
    const __m128i redGreenMaximum = _mm_setr_epi16(31, 31, 31, 31, 63, 63, 63, 63);
    const __m128i redGreenShift = _mm_setr_epi16(2048, 2048, 2048, 2048, 32, 32, 32, 32);
    const __m128i roundingBias = _mm_set1_epi32(0x8000);
    alignas(16) int32_t at[MaxLength][Width];
    alignas(16) uint16_t colours[MaxLength][Width];
    alignas(16) uint16_t depths[MaxLength][Width];
    for (int k = 0; k < length; ++k) {
        const __m128i px = _mm_srai_epi32(x, 16);
        const __m128i py = _mm_srai_epi32(y, 16);
        _mm_store_si128(reinterpret_cast<__m128i*>(at[k]),
                        _mm_madd_epi16(_mm_or_si128(px, _mm_slli_epi32(py, 16)), addressWeights));
        const __m128i bias = dither_ ? DitherBias(px, py) : roundingBias;
        const __m128i redGreen = ChannelSteps(_mm_add_epi32(values[0], bias),
                                              _mm_add_epi32(values[1], bias), redGreenMaximum);
        const __m128i blueLanes = _mm_add_epi32(values[2], bias);
        const __m128i blue = ChannelSteps(blueLanes, blueLanes, _mm_set1_epi16(31));
        const __m128i shifted = _mm_mullo_epi16(redGreen, redGreenShift);
        const __m128i colour =
            _mm_or_si128(_mm_or_si128(shifted, _mm_srli_si128(shifted, 8)), blue);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(colours[k]), colour);
        // Depth: (value >> 15) capped at 65535, by a signed saturating pack around 32768.
        const __m128i depth = _mm_sub_epi32(_mm_srli_epi32(values[3], 15), _mm_set1_epi32(32768));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(depths[k]),
                         _mm_xor_si128(_mm_packs_epi32(depth, depth),
                                       _mm_set1_epi16(static_cast<short>(0x8000))));
        x = _mm_add_epi32(x, xStep);
        y = _mm_add_epi32(y, yStep);
        for (int q = 0; q < 4; ++q)
            values[q] = _mm_add_epi32(values[q], steps[q]);
    }

    uint16_t* const pixels = target_.pixels;
    uint16_t* const depthBuffer = target_.depth;
    for (int lane = 0; lane < size_; ++lane) {
        for (int k = 0; k < count_[lane]; ++k) {
            // A mask from the sign of a difference rather than a branch: whether a pixel passes
            // is as good as random where lines cross, and a missed guess costs more than the
            // two stores. (A comparison, even a select, is compiled into a branch here.)
            uint16_t* const depth = depthBuffer + at[k][lane];
            uint16_t* const pixel = pixels + at[k][lane];
            const int32_t before = *depth;
            const int32_t stored = depths[k][lane];
            const auto keep = static_cast<uint16_t>((before - stored) >> 31);  // fails: all ones
            *depth = static_cast<uint16_t>((stored & ~keep) | (before & keep));
            *pixel = static_cast<uint16_t>((colours[k][lane] & ~keep) | (*pixel & keep));
        }
    }
}
#else
void LineBatch::DrawLanes() {}
#endif

}  // namespace aseview::device
