// What every display backend does with each picture: keep a copy of the last one and count it
// against the frame limit, after which the window system's close is reported once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace aseview::display {

class PictureKeeper {
  public:
    explicit PictureKeeper(std::optional<long> frameLimit);

    // Copies a PictureWidth x PictureHeight RGB565 picture; refuses a null or too narrow one.
    bool Keep(const uint16_t* pixels, int pitchInPixels);
    const uint16_t* Last() const { return hasPicture_ ? picture_.data() : nullptr; }

    bool CloseRequestPending() const { return closePending_; }
    // True exactly once, as soon as the frame limit has been reached.
    bool TakeCloseRequest();

  private:
    std::vector<uint16_t> picture_;  // allocated once: presenting allocates nothing
    bool hasPicture_ = false;
    std::optional<long> frameLimit_;
    long presented_ = 0;
    bool closePending_ = false;
};

}  // namespace aseview::display
