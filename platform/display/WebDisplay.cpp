// Web backend: the canvas shows each picture at 640 x 480, scaled by the page to fit with
// crisp nearest scaling; listeners queue the page's events in JavaScript until they are polled.
// Presenting and waiting suspend the program (Asyncify) so the browser can run in between.
#include "platform/display/WebDisplay.h"

#include "platform/display/ExpandRgb565.h"
#include "platform/display/WebKeys.h"
#include "platform/display/WindowSystemDisplay.h"

#include <emscripten.h>

namespace aseview::display {
namespace {

using Kind = InputEvent::Kind;

// The JavaScript below is left as written: the formatter would break it.
// clang-format off

// The page's events wait in Module.aseviewPage until polled; the kind numbers are passed in
// from InputEvent rather than repeated here. The queue is bounded, so a program left running in
// a hidden tab piles up nothing. Module.requestClose is the page's way to close the program as
// a window system would.
EM_JS(int, AttachToPage, (int width, int height, int keyDown, int focusGained, int focusLost,
                          int pointerMoved, int closeRequested), {
    const canvas = Module["canvas"];
    if (!canvas || typeof canvas.getContext !== "function") return 0;
    const context = canvas.getContext("2d", {alpha : false});
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    canvas.style.imageRendering = "pixelated";
    canvas.style.objectFit = "contain";
    const page = {
        canvas : canvas,
        context : context,
        image : context.createImageData(width, height),
        events : [],
        wake : null,
        cursor : canvas.style.cursor,
    };
    const queueLimit = 256;
    const push = function(event) {
        const last = page.events[page.events.length - 1];
        const repeatsMotion = event.kind === pointerMoved && last && last.kind === pointerMoved;
        if (!repeatsMotion && page.events.length < queueLimit) page.events.push(event);
        if (page.wake) page.wake();
    };
    // While the program runs it takes the keyboard as a full-screen program does; combinations
    // with Ctrl, Alt or Meta stay the browser's (reload, close the tab, ...).
    page.onKey = function(event) {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        event.preventDefault();
        push({kind : keyDown, key : event.key || "", code : event.code || ""});
    };
    page.onVisibility = function() {
        push({kind : document.hidden ? focusLost : focusGained});
    };
    page.onPointer = function() { push({kind : pointerMoved}); };
    window.addEventListener("keydown", page.onKey);
    document.addEventListener("visibilitychange", page.onVisibility);
    canvas.addEventListener("mousemove", page.onPointer);
    Module["requestClose"] = function() { push({kind : closeRequested}); };
    Module["aseviewPage"] = page;
    // A tab that starts hidden is not active, though showing the window activates the program.
    if (document.hidden) page.onVisibility();
    return 1;
});

EM_JS(void, DetachFromPage, (), {
    const page = Module["aseviewPage"];
    if (!page) return;
    window.removeEventListener("keydown", page.onKey);
    document.removeEventListener("visibilitychange", page.onVisibility);
    page.canvas.removeEventListener("mousemove", page.onPointer);
    page.canvas.style.cursor = page.cursor;
    if (page.wake) page.wake();
    delete Module["requestClose"];
    delete Module["aseviewPage"];
});

// Copies the RGBA picture onto the canvas and tells the page (Module.onPicture) how many
// pictures it has shown.
EM_JS(void, ShowOnCanvas, (const uint8_t* rgba, int bytes, double count), {
    const page = Module["aseviewPage"];
    page.image.data.set(HEAPU8.subarray(rgba, rgba + bytes));
    page.context.putImageData(page.image, 0, 0);
    if (typeof Module["onPicture"] === "function") Module["onPicture"](count);
});

// The browser's refresh, as vsync is on the desktop. In a hidden tab the browser runs no
// animation frames, so a picture presented there waits until the tab shows again.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

EM_ASYNC_JS(void, WaitForPageEvent, (int timeoutMs), {
    const page = Module["aseviewPage"];
    if (!page || page.events.length > 0) return;
    await new Promise(function(resolve) {
        const timer = timeoutMs >= 0 ? setTimeout(function() { page.wake(); }, timeoutMs) : null;
        page.wake = function() {
            if (timer !== null) clearTimeout(timer);
            page.wake = null;
            resolve();
        };
    });
});

// Takes the oldest queued event: its kind, and for a key its `key` and `code` (cut to fit the
// buffers, which is harmless: every name the key map knows is short). -1 when none is queued.
EM_JS(int, TakePageEvent, (char* key, int keySize, char* code, int codeSize), {
    const page = Module["aseviewPage"];
    const event = page ? page.events.shift() : undefined;
    if (!event) return -1;
    stringToUTF8(event.key || "", key, keySize);
    stringToUTF8(event.code || "", code, codeSize);
    return event.kind;
});

EM_JS(void, SetCanvasPointer, (int visible), {
    const page = Module["aseviewPage"];
    if (page) page.canvas.style.cursor = visible ? page.cursor : "none";
});

EM_JS(int, PageIsVisible, (), { return document.hidden ? 0 : 1; });

// clang-format on

}  // namespace

WebDisplay::WebDisplay(std::optional<long> frameLimit)
    : keeper_(frameLimit), rgba_(static_cast<size_t>(PictureWidth) * PictureHeight * 4, 255) {}

std::unique_ptr<WebDisplay> WebDisplay::Open(std::optional<long> frameLimit) {
    std::unique_ptr<WebDisplay> display(new WebDisplay(frameLimit));
    const bool attached =
        AttachToPage(PictureWidth, PictureHeight, static_cast<int>(Kind::KeyDown),
                     static_cast<int>(Kind::FocusGained), static_cast<int>(Kind::FocusLost),
                     static_cast<int>(Kind::PointerMoved), static_cast<int>(Kind::CloseRequested));
    return attached ? std::move(display) : nullptr;
}

WebDisplay::~WebDisplay() {
    DetachFromPage();
}

void WebDisplay::Present(const uint16_t* pixels, int pitchInPixels) {
    if (!keeper_.Keep(pixels, pitchInPixels)) return;
    const uint16_t* picture = keeper_.Last();
    for (size_t i = 0; i < static_cast<size_t>(PictureWidth) * PictureHeight; ++i) {
        ExpandRgb565(picture[i], &rgba_[4 * i], &rgba_[4 * i + 1], &rgba_[4 * i + 2]);
    }
    ++presented_;
    ShowOnCanvas(rgba_.data(), static_cast<int>(rgba_.size()), static_cast<double>(presented_));
    WaitForAnimationFrame();
}

void WebDisplay::PollEvents(const std::function<void(const InputEvent&)>& sink) {
    char key[32];
    char code[32];
    for (int kind; (kind = TakePageEvent(key, sizeof key, code, sizeof code)) >= 0;) {
        if (kind == static_cast<int>(Kind::KeyDown)) {
            if (const uint32_t virtualKey = VirtualKeyForWebKey(key, code)) {
                sink(InputEvent{Kind::KeyDown, virtualKey});
            }
        } else if (kind >= static_cast<int>(Kind::FocusGained) &&
                   kind <= static_cast<int>(Kind::PointerMoved)) {
            sink(InputEvent{static_cast<Kind>(kind), 0});
        }
    }
    if (keeper_.TakeCloseRequest()) sink(InputEvent{Kind::CloseRequested, 0});
}

void WebDisplay::WaitForEvent(int timeoutMs) {
    if (keeper_.CloseRequestPending()) return;
    WaitForPageEvent(timeoutMs);
}

void WebDisplay::SetPointerVisible(bool visible) {
    SetCanvasPointer(visible ? 1 : 0);
}

bool WebDisplay::HasInputFocus() const {
    return PageIsVisible() != 0;
}

// The page has one canvas and no windows: `windowed` and `title` have nothing to act on.
std::unique_ptr<Display> OpenWindowSystemDisplay(bool, std::optional<long> frameLimit,
                                                 const char*) {
    return WebDisplay::Open(frameLimit);
}

}  // namespace aseview::display
