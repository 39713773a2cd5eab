// Lines four at a time (eight on machines with AVX2, LineBatchWide.cpp). Meshes draw
// thousands of lines of a few pixels each, so drawing line by line spends most of its time
// setting up, starting and ending; with one line per lane the set-up and the per-pixel
// arithmetic run four lines for the price of one, and only the depth test, which must see
// earlier pixels, stays a plain loop. Every value is computed with the same operations, in the
// same order, as RasterizePrepared, so the pixels are identical.
#include "platform/device/LineBatch.h"

#include "platform/device/LineBatchWide.h"
#include "platform/device/LineRasterizer.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace aseview::device {

void LineBatch::Begin(const RasterTarget& target, bool dither, bool allowEightLanes) {
    target_ = target;
    dither_ = dither;
    size_ = 0;
#ifdef __SSE2__
    constexpr int limit = 32767;
    enabled_ = target.depth != nullptr && target.left >= 0 && target.top >= 0 &&
               target.right <= limit && target.bottom <= limit && target.pitch > 0 &&
               target.pitch <= limit;
#else
    enabled_ = false;  // the lanes are written for SSE2; other machines draw line by line
#endif
    eightLanes_ = enabled_ && allowEightLanes && EightLanesAvailable();
}

void LineBatch::Flush() {
    if (size_ == 0) return;
    for (int lane = size_; lane < Width; ++lane)
        from_[lane] = to_[lane] = RasterPoint{};  // a line of no pixels
    if (eightLanes_) {
        DrawEightLanes(target_, from_, to_, size_, dither_);
    } else {
        constexpr int half = Width / 2;
        DrawFourLanes(from_, to_, std::min(size_, half));
        if (size_ > half) DrawFourLanes(from_ + half, to_ + half, size_ - half);
    }
    size_ = 0;
}

#ifdef __SSE2__
namespace {

// Offsets folded into the start values once per line instead of into every pixel: the colour
// channels' table offset (64 steps, see Rgb565.h) and the depth's rounding half.
constexpr int ChannelOffset = 64 << 16;
constexpr int DepthHalf = 1 << 14;

// Four records of four 32-bit fields turned into one vector per field.
void Transpose(__m128i a, __m128i b, __m128i c, __m128i d, __m128i (&out)[4]) {
    const __m128i ab0 = _mm_unpacklo_epi32(a, b);
    const __m128i cd0 = _mm_unpacklo_epi32(c, d);
    const __m128i ab1 = _mm_unpackhi_epi32(a, b);
    const __m128i cd1 = _mm_unpackhi_epi32(c, d);
    out[0] = _mm_unpacklo_epi64(ab0, cd0);
    out[1] = _mm_unpackhi_epi64(ab0, cd0);
    out[2] = _mm_unpacklo_epi64(ab1, cd1);
    out[3] = _mm_unpackhi_epi64(ab1, cd1);
}

// The values and the coordinates (x, y, pixelX, pixelY) of four points, one vector per field.
void Fields(const RasterPoint* points, __m128 (&values)[4], __m128i (&coordinates)[4]) {
    __m128i v[4];
    Transpose(_mm_castps_si128(reinterpret_cast<__m128>(points[0].values)),
              _mm_castps_si128(reinterpret_cast<__m128>(points[1].values)),
              _mm_castps_si128(reinterpret_cast<__m128>(points[2].values)),
              _mm_castps_si128(reinterpret_cast<__m128>(points[3].values)), v);
    for (int q = 0; q < 4; ++q)
        values[q] = _mm_castsi128_ps(v[q]);
    const auto load = [&](int lane) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&points[lane].x));
    };
    static_assert(offsetof(RasterPoint, pixelY) == offsetof(RasterPoint, x) + 12);
    Transpose(load(0), load(1), load(2), load(3), coordinates);
}

__m128 Select(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}
__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Float lanes to fixed point, bounded first as RasterizePrepared bounds them. maxps(a, b) is
// a > b ? a : b, lane by lane, so with the bound first it is exactly that select: a lane that
// is not a number stays one, as it does there.
__m128i ToLanes(__m128 values) {
    constexpr float limit = 65535.0f * 32768.0f;
    values = _mm_max_ps(_mm_set1_ps(-limit), values);
    values = _mm_min_ps(_mm_set1_ps(limit), values);
    return _mm_cvttps_epi32(values);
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

void LineBatch::DrawFourLanes(const RasterPoint* from, const RasterPoint* to, int size) {
    constexpr int Lanes = 4;
    __m128 fromValues[4], toValues[4];  // red, green, blue, depth
    __m128i fromAt[4], toAt[4];         // x, y (float bits), pixelX, pixelY
    Fields(from, fromValues, fromAt);
    Fields(to, toValues, toAt);

    // The set-up of RasterizePrepared for lines whose pixels all lie inside the target.
    const __m128 fromX = _mm_castsi128_ps(fromAt[0]), fromY = _mm_castsi128_ps(fromAt[1]);
    const __m128 dx = _mm_sub_ps(_mm_castsi128_ps(toAt[0]), fromX);
    const __m128 dy = _mm_sub_ps(_mm_castsi128_ps(toAt[1]), fromY);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 xMajor = _mm_cmpge_ps(_mm_and_ps(dx, magnitude), _mm_and_ps(dy, magnitude));
    const __m128i xMajorLanes = _mm_castps_si128(xMajor);
    const __m128 majorFrom = Select(xMajor, fromX, fromY);
    const __m128 majorDelta = Select(xMajor, dx, dy);
    const __m128 minorFrom = Select(xMajor, fromY, fromX);
    const __m128 minorDelta = Select(xMajor, dy, dx);
    const __m128i start = Select(xMajorLanes, fromAt[2], fromAt[3]);
    const __m128i end = Select(xMajorLanes, toAt[2], toAt[3]);
    const __m128i up = _mm_cmpgt_epi32(end, start);
    const __m128i step = Select(up, _mm_set1_epi32(1), _mm_set1_epi32(-1));
    const __m128i distance = _mm_sub_epi32(end, start);
    const __m128i sign = _mm_srai_epi32(distance, 31);
    __m128i count = _mm_sub_epi32(_mm_xor_si128(distance, sign), sign);  // 0: nothing drawn

    // Which lanes this walk draws: ends a pixel clear of every edge (then every pixel between
    // them is inside) and at most MaxLength pixels; RasterizePrepared draws the others.
    const auto above = [](__m128i value, int low) {
        return _mm_cmpgt_epi32(value, _mm_set1_epi32(low));
    };
    const auto below = [](__m128i value, int high) {
        return _mm_cmpgt_epi32(_mm_set1_epi32(high), value);
    };
    const RasterTarget& t = target_;
    const __m128i clearX =
        _mm_and_si128(_mm_and_si128(above(fromAt[2], t.left), below(fromAt[2], t.right - 1)),
                      _mm_and_si128(above(toAt[2], t.left), below(toAt[2], t.right - 1)));
    const __m128i clearY =
        _mm_and_si128(_mm_and_si128(above(fromAt[3], t.top), below(fromAt[3], t.bottom - 1)),
                      _mm_and_si128(above(toAt[3], t.top), below(toAt[3], t.bottom - 1)));
    const __m128i walked =
        _mm_and_si128(_mm_and_si128(clearX, clearY), below(count, MaxLength + 1));
    count = _mm_and_si128(count, walked);

    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), majorDelta);
    const __m128 dt = _mm_mul_ps(_mm_cvtepi32_ps(step), inverse);
    const __m128 along = _mm_mul_ps(_mm_sub_ps(_mm_cvtepi32_ps(start), majorFrom), inverse);
    const __m128 fixedOne = _mm_set1_ps(65536.0f);
    const __m128i half = _mm_set1_epi32(32768);
    const __m128i major = _mm_add_epi32(_mm_slli_epi32(start, 16), half);
    const __m128i majorStep = _mm_slli_epi32(step, 16);
    const __m128i minor =
        _mm_add_epi32(_mm_cvttps_epi32(_mm_mul_ps(
                          _mm_add_ps(minorFrom, _mm_mul_ps(along, minorDelta)), fixedOne)),
                      half);
    const __m128i minorStep = _mm_cvttps_epi32(_mm_mul_ps(_mm_mul_ps(dt, minorDelta), fixedOne));
    __m128i x = Select(xMajorLanes, major, minor);
    __m128i y = Select(xMajorLanes, minor, major);
    const __m128i xStep = Select(xMajorLanes, majorStep, minorStep);
    const __m128i yStep = Select(xMajorLanes, minorStep, majorStep);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 inside = _mm_max_ps(zero, _mm_min_ps(one, along));  // the selects of ToLanes
    __m128i values[4];
    __m128i steps[4];
    for (int q = 0; q < 4; ++q) {
        const __m128 delta = _mm_sub_ps(toValues[q], fromValues[q]);
        values[q] = ToLanes(_mm_add_ps(fromValues[q], _mm_mul_ps(inside, delta)));
        steps[q] = ToLanes(_mm_mul_ps(dt, delta));
    }
    for (int q = 0; q < 3; ++q)
        values[q] = _mm_add_epi32(values[q], _mm_set1_epi32(ChannelOffset));
    values[3] = _mm_add_epi32(values[3], _mm_set1_epi32(DepthHalf));

    alignas(16) int32_t counts[Lanes];
    _mm_store_si128(reinterpret_cast<__m128i*>(counts), count);
    const int walkedLanes = _mm_movemask_ps(_mm_castsi128_ps(walked));
    const int length = std::max(std::max(counts[0], counts[1]), std::max(counts[2], counts[3]));

    // x + y * pitch from the 16-bit pair (x, y) of each lane in one multiply-add.
    const __m128i addressWeights = _mm_set1_epi32(target_.pitch << 16 | 1);
    const __m128i redGreenMaximum = _mm_setr_epi16(31, 31, 31, 31, 63, 63, 63, 63);
    const __m128i redGreenShift = _mm_setr_epi16(2048, 2048, 2048, 2048, 32, 32, 32, 32);
    const __m128i roundingBias = _mm_set1_epi32(0x8000);
    alignas(16) int32_t at[MaxLength][Lanes];
    alignas(16) uint16_t colours[MaxLength][Lanes];
    alignas(16) uint16_t depths[MaxLength][Lanes];
    // One walk for each setting of dithering, so that no pixel asks which it is.
    const auto walk = [&]<bool Dither>() {
        for (int k = 0; k < length; ++k) {
            const __m128i px = _mm_srai_epi32(x, 16);
            const __m128i py = _mm_srai_epi32(y, 16);
            _mm_store_si128(
                reinterpret_cast<__m128i*>(at[k]),
                _mm_madd_epi16(_mm_or_si128(px, _mm_slli_epi32(py, 16)), addressWeights));
            const __m128i bias = Dither ? DitherBias(px, py) : roundingBias;
            const __m128i redGreen = ChannelSteps(_mm_add_epi32(values[0], bias),
                                                  _mm_add_epi32(values[1], bias), redGreenMaximum);
            const __m128i blueLanes = _mm_add_epi32(values[2], bias);
            const __m128i blue = ChannelSteps(blueLanes, blueLanes, _mm_set1_epi16(31));
            const __m128i shifted = _mm_mullo_epi16(redGreen, redGreenShift);
            const __m128i colour =
                _mm_or_si128(_mm_or_si128(shifted, _mm_srli_si128(shifted, 8)), blue);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(colours[k]), colour);
            // Depth: (value >> 15) capped at 65535, by a signed saturating pack around 32768.
            const __m128i depth =
                _mm_sub_epi32(_mm_srli_epi32(values[3], 15), _mm_set1_epi32(32768));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(depths[k]),
                             _mm_xor_si128(_mm_packs_epi32(depth, depth),
                                           _mm_set1_epi16(static_cast<short>(0x8000))));
            x = _mm_add_epi32(x, xStep);
            y = _mm_add_epi32(y, yStep);
            for (int q = 0; q < 4; ++q)
                values[q] = _mm_add_epi32(values[q], steps[q]);
        }
    };
    if (dither_) {
        walk.operator()<true>();
    } else {
        walk.operator()<false>();
    }

    for (int lane = 0; lane < size; ++lane) {
        if ((walkedLanes & (1 << lane)) == 0) {
            RasterizePrepared(target_, from[lane], to[lane], dither_);
        } else {
            StoreWalkedPixels(target_, &at[0][lane], &colours[0][lane], &depths[0][lane], Lanes,
                              counts[lane]);
        }
    }
}
#else
void LineBatch::DrawFourLanes(const RasterPoint* from, const RasterPoint* to, int size) {
    for (int lane = 0; lane < size; ++lane)
        RasterizePrepared(target_, from[lane], to[lane], dither_);
}
#endif

}  // namespace aseview::device
