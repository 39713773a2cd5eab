// What a line list's segments need, eight at a time where the machine has AVX2: most segments
// of a shared draw lie wholly in the other thread's band, and deciding that one by one costs
// as much as a short line's drawing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace aseview::device {

// Bit s of each mask stands for segment first + s.
struct SegmentClasses {
    unsigned visible;  // both ends visible, and some row of the line within reach of the band
    unsigned clipped;  // an end outside the clip volume, but not both beyond one boundary
};

// Segments first..first+segments-1, at most eight (index pairs from indices[2 * first]): one
// naming a vertex at or beyond vertexCount is in neither class, nor is a visible one whose ends'
// rows are both before firstRow or both after lastRow. `outside` and `rows` must hold an entry
// for every 16-bit index, as eight segments are looked up at once whatever they name; their
// values matter only below vertexCount, and rows only for visible vertices.
SegmentClasses ClassifySegments(const uint16_t* indices, std::size_t first, unsigned segments,
                                const uint32_t* outside, const int32_t* rows,
                                std::size_t vertexCount, int32_t firstRow, int32_t lastRow);

}  // namespace aseview::device
