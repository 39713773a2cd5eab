// Lines between visible ends drawn eight at a time (AVX2) or four at a time: one line per
// vector lane works out the set-up and every pixel's address, colour and depth together, then
// the pixels are tested and stored in drawing order.
#pragma once

#include "platform/device/DeviceTypes.h"

namespace aseview::device {

class LineBatch {
  public:
    static constexpr int Width = 8;       // lines collected; four or eight per vector
    static constexpr int MaxLength = 32;  // longer lines, and lines near an edge, are drawn
                                          // one by one by RasterizePrepared

    // Starts collecting lines for `target`. Batching is on only for a depth-tested target
    // whose coordinates and pitch fit the 16-bit arithmetic the lanes use. Eight lanes are
    // used where the machine has them unless `allowEightLanes` is false (tests check both).
    void Begin(const RasterTarget& target, bool dither, bool allowEightLanes = true);
    bool Enabled() const { return enabled_; }
    // Adds a line as RasterizePrepared takes it (Enabled() only); draws the batch when full.
    void Add(const RasterPoint& from, const RasterPoint& to) {
        from_[size_] = from;
        to_[size_] = to;
        if (++size_ == Width) Flush();
    }
    // Draws the lines added so far, each pixel as RasterizePrepared would, in the same order.
    // Whatever else draws on the target must flush first.
    void Flush();

  private:
    void DrawFourLanes(const RasterPoint* from, const RasterPoint* to, int size);

    RasterTarget target_{};
    bool dither_ = false;
    bool enabled_ = false;
    bool eightLanes_ = false;
    int size_ = 0;
    RasterPoint from_[Width]{};
    RasterPoint to_[Width]{};
};

}  // namespace aseview::device
