// Where a flipped picture goes: an SDL2 window or a page's canvas, with its events, or memory.
// The environment picks the backend (ASEVIEW_HEADLESS, ASEVIEW_WINDOWED, ASEVIEW_FRAMES,
// ASEVIEW_SCREENSHOT); the program never sees this interface.
#pragma once

#include <cstdint>
#include <functional>

namespace aseview::display {

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;

// One input event of the window system, already in the window manager's terms.
struct InputEvent {
    enum class Kind { KeyDown, FocusGained, FocusLost, CloseRequested, PointerMoved };
    Kind kind;
    uint32_t virtualKey;  // KeyDown only: the Win32 virtual-key code
};

class Display {
  public:
    virtual ~Display() = default;
    // Shows one RGB565 picture of PictureWidth x PictureHeight; pitch in pixels.
    virtual void Present(const uint16_t* pixels, int pitchInPixels) = 0;
    // Hands every pending window-system event to `sink`; never blocks.
    virtual void PollEvents(const std::function<void(const InputEvent&)>& sink) = 0;
    // Blocks until a window-system event may be pending (or `timeoutMs` passes).
    virtual void WaitForEvent(int timeoutMs) = 0;
    virtual void SetPointerVisible(bool visible) = 0;
    virtual bool HasInputFocus() const = 0;
    // The last picture presented (RGB565, PictureWidth x PictureHeight), or nullptr before any.
    virtual const uint16_t* LastPicture() const = 0;
};

// Opens the display the environment asks for, once; later calls return the same one.
// Returns nullptr when no display can be opened (never falls back to headless by itself).
// `title` names the window on a window system.
Display* OpenDisplay(const char* title = "aseview");
// The display opened so far, or nullptr.
Display* CurrentDisplay();
// Ends the display: writes ASEVIEW_SCREENSHOT if asked, closes the window. Called at exit.
void CloseDisplay();

// Writes an RGB565 picture as an 8-bit RGB PNG. Returns false on any I/O failure.
bool WritePng(const char* path, const uint16_t* pixels, int width, int height, int pitchInPixels);

}  // namespace aseview::display
