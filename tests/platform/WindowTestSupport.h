// Shared set-up of the window manager tests: a fresh window manager over a fresh headless
// display, window procedures that record what reaches them, and the program's message loop.
#pragma once

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/win32/Win32.h"
#include "platform/win32/WindowManagerTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace aseview::testing {

struct Delivered {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Delivered&) const = default;
};

// Everything a recording procedure received, in order.
inline std::vector<Delivered>& Received() {
    static std::vector<Delivered> received;
    return received;
}

inline std::vector<UINT> ReceivedMessages() {
    std::vector<UINT> messages;
    for (const Delivered& delivered : Received())
        messages.push_back(delivered.message);
    return messages;
}

// Records every message and leaves all of them to the default procedure.
inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Received().push_back({message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Records every message and answers them as the viewer's own window procedure does.
inline LRESULT ViewerLikeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Received().push_back({message, wParam, lParam});
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_CLOSE:
        DestroyWindow(window);
        break;
    case WM_ACTIVATEAPP:
        return 1;
    case WM_SETCURSOR:
        SetCursor(nullptr);
        return 1;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE || wParam == VK_F12) PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The viewer's loop: one waiting message per pass, else a frame while active, else a wait.
// Gives the quit code, or -1 when `maxPasses` passes go by without a WM_QUIT.
inline int RunViewerLoop(const std::function<void()>& frame, const int& appActive,
                         int maxPasses = 10000) {
    MSG message{};
    for (int pass = 0; pass < maxPasses; ++pass) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!GetMessageA(&message, nullptr, 0, 0)) return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (appActive) {
            frame();
        } else {
            WaitMessage();
        }
    }
    return -1;
}

// Sets or clears one environment variable for the lifetime of the object.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            oldValue_ = old;
            hadValue_ = true;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (hadValue_) {
            setenv(name_.c_str(), oldValue_.c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::string oldValue_;
    bool hadValue_ = false;
};

// A fresh window manager over a headless display (frame limit and screenshot off), and one
// registered class per recording procedure.
class HeadlessWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display::CloseDisplay();
        win32::ResetWindowManagerForTesting();
        Received().clear();
        ASSERT_NE(display::OpenDisplay(), nullptr);
        RegisterClassNamed("Recording", RecordingProc);
        RegisterClassNamed("ViewerLike", ViewerLikeProc);
    }
    void TearDown() override {
        display::CloseDisplay();
        win32::ResetWindowManagerForTesting();
    }

    static void RegisterClassNamed(const char* name, WNDPROC procedure) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }
    static HWND Create(const char* className) {
        return CreateWindowExA(WS_EX_TOPMOST, className, "Window", WS_POPUP, 0, 0, 0, 0, nullptr,
                               nullptr, nullptr, nullptr);
    }

    ScopedEnvironment headless_{"ASEVIEW_HEADLESS", "1"};
    ScopedEnvironment frames_{"ASEVIEW_FRAMES", nullptr};
    ScopedEnvironment screenshot_{"ASEVIEW_SCREENSHOT", nullptr};
};

}  // namespace aseview::testing
