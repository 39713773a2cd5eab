// Segment classes by vector lanes where AVX2 is there: the eight segments' ends are gathered by
// index, their tests run lane for lane, and a mask comes out; elsewhere, one segment at a time.
#include "platform/device/SegmentClasses.h"

#include "platform/device/LineBatchWide.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
// Defined only for GCC on x86-64, where the target attribute below lets one function use AVX2
// while the rest of the file builds for the baseline; elsewhere ClassifySegments always takes the
// scalar path.
#define ASEVIEW_EIGHT_SEGMENTS 1
#endif

namespace aseview::device {
namespace {

// Checks each segment's indices against vertexCount before reading outside or rows, so unlike the
// wide path it reads only entries that a segment names.
SegmentClasses OneAtATime(const uint16_t* indices, std::size_t first, unsigned segments,
                          const uint32_t* outside, const int32_t* rows, std::size_t vertexCount,
                          int32_t firstRow, int32_t lastRow) {
    SegmentClasses classes{0, 0};
    for (unsigned s = 0; s < segments; ++s) {
        const std::size_t i = indices[2 * (first + s)], j = indices[2 * (first + s) + 1];
        if (i >= vertexCount || j >= vertexCount) continue;
        // With firstRow 100 and lastRow 199, rows 50 and 150 are neither both before nor both
        // after, so the segment is visible; rows 50 and 80 are both before, which puts it in
        // neither mask.
        if ((outside[i] | outside[j]) == 0) {
            const bool before = rows[i] < firstRow && rows[j] < firstRow;
            const bool after = rows[i] > lastRow && rows[j] > lastRow;
            if (!before && !after) classes.visible |= 1u << s;
        } else if ((outside[i] & outside[j]) == 0) {
            classes.clipped |= 1u << s;
        }
    }
    return classes;
}

#ifdef ASEVIEW_EIGHT_SEGMENTS
__attribute__((target("avx2"))) SegmentClasses
EightAtOnce(const uint16_t* indices, std::size_t first, const uint32_t* outside,
            const int32_t* rows, std::size_t vertexCount, int32_t firstRow, int32_t lastRow) {
    // Sixteen indices: the low half of each 32-bit lane is a segment's first end, the high
    // half its second.
    const __m256i pairs = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices + 2 * first));
    // On x86 the index that comes first in memory is the low half of each lane, so from holds
    // every segment's first end and to its second.
    const __m256i from = _mm256_and_si256(pairs, _mm256_set1_epi32(0xFFFF));
    const __m256i to = _mm256_srli_epi32(pairs, 16);
    // Indices are below 65536 and the count at most that, so the signed compare is exact.
    const __m256i count = _mm256_set1_epi32(static_cast<int>(vertexCount));
    // The gathers below still read at every lane's index; named masks out lanes that name a vertex
    // at or beyond vertexCount only after the reads.
    const __m256i named =
        _mm256_and_si256(_mm256_cmpgt_epi32(count, from), _mm256_cmpgt_epi32(count, to));
    const auto* outsideBits = reinterpret_cast<const int*>(outside);
    const __m256i outsideFrom = _mm256_i32gather_epi32(outsideBits, from, 4);
    const __m256i outsideTo = _mm256_i32gather_epi32(outsideBits, to, 4);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i bothVisible = _mm256_cmpeq_epi32(_mm256_or_si256(outsideFrom, outsideTo), zero);
    const __m256i notBothBeyondOne =
        _mm256_cmpeq_epi32(_mm256_and_si256(outsideFrom, outsideTo), zero);
    const __m256i rowFrom = _mm256_i32gather_epi32(rows, from, 4);
    const __m256i rowTo = _mm256_i32gather_epi32(rows, to, 4);
    const __m256i low = _mm256_set1_epi32(firstRow), high = _mm256_set1_epi32(lastRow);
    const __m256i before =
        _mm256_and_si256(_mm256_cmpgt_epi32(low, rowFrom), _mm256_cmpgt_epi32(low, rowTo));
    const __m256i after =
        _mm256_and_si256(_mm256_cmpgt_epi32(rowFrom, high), _mm256_cmpgt_epi32(rowTo, high));
    // andnot(a, b) is ~a & b, so this is both ends visible and not (before or after); the next
    // line marks clipped only where not both visible, as the scalar else-if does.
    const __m256i reached = _mm256_andnot_si256(_mm256_or_si256(before, after), bothVisible);
    const __m256i clipped = _mm256_andnot_si256(bothVisible, notBothBeyondOne);
    // movemask_ps takes the top bit of each 32-bit lane, putting lane s at bit s.
    return {static_cast<unsigned>(
                _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(named, reached)))),
            static_cast<unsigned>(
                _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(named, clipped))))};
}
#endif

}  // namespace

SegmentClasses ClassifySegments(const uint16_t* indices, std::size_t first, unsigned segments,
                                const uint32_t* outside, const int32_t* rows,
                                std::size_t vertexCount, int32_t firstRow, int32_t lastRow) {
#ifdef ASEVIEW_EIGHT_SEGMENTS
    // Only full groups of eight go wide; a shorter tail is done one segment at a time.
    if (segments == 8 && EightLanesAvailable()) {
        return EightAtOnce(indices, first, outside, rows, vertexCount, firstRow, lastRow);
    }
#endif
    return OneAtATime(indices, first, segments, outside, rows, vertexCount, firstRow, lastRow);
}

}  // namespace aseview::device
