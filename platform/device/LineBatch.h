// Short depth-tested lines drawn four at a time: one line per vector lane works out every
// pixel's address, colour and depth together, then the pixels are tested and stored in order.
#pragma once

#include "platform/device/LineWalk.h"

namespace aseview::device {

class LineBatch {
  public:
    static constexpr int Width = 4;       // lines worked out together, one per lane
    static constexpr int MaxLength = 32;  // longer lines take the one-line walk

    // Starts collecting walks for `target`. Batching is on only for a depth-tested target
    // whose coordinates and pitch fit the 16-bit arithmetic the lanes use.
    void Begin(const RasterTarget& target, bool dither);
    bool Enabled() const { return enabled_; }
    // Adds a walk of 1..MaxLength pixels that all lie inside the target (Enabled() only);
    // draws the batch when it is full. Positions are the walk's, cut to 32 bits (they fit:
    // the target is below 32768 pixels). Kept as separate values, not a LineWalk record:
    // a record written field by field and read back whole stalls the processor.
    void Add(int count, int32_t x, int32_t y, int32_t xStep, int32_t yStep, Lanes values,
             Lanes steps) {
        count_[size_] = count;
        x_[size_] = x;
        y_[size_] = y;
        xStep_[size_] = xStep;
        yStep_[size_] = yStep;
        values_[size_] = values;
        steps_[size_] = steps;
        if (++size_ == Width) Flush();
    }
    // Draws the walks added so far, each pixel as the one-line walk would in the same order.
    // Whatever else draws on the target must flush first.
    void Flush();

  private:
    void DrawLanes();

    RasterTarget target_{};
    bool dither_ = false;
    bool enabled_ = false;
    int size_ = 0;
    int32_t count_[Width]{};
    int32_t x_[Width]{}, y_[Width]{}, xStep_[Width]{}, yStep_[Width]{};
    Lanes values_[Width]{}, steps_[Width]{};
};

}  // namespace aseview::device
