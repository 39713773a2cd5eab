// The viewer's window procedure on the platform's window manager: activation, the hidden
// pointer, Escape and F12 as a queued close request, and the close that ends the loop with 0.
#include "app/Application.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/win32/WindowManagerTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each test gets a reset window manager, AppActive at 0, and one zero-sized popup window whose
// procedure is WindowProc.
class WindowProcTest : public testing::Test {
  protected:
    void SetUp() override {
        aseview::win32::ResetWindowManagerForTesting();
        AppActive = 0;
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.lpszClassName = "Render Window";
        RegisterClassA(&windowClass);
        // The class name must match the one just registered so that the window is routed to
        // WindowProc.
        window = CreateWindowExA(WS_EX_TOPMOST, "Render Window", "Render Objects", WS_POPUP, 0, 0,
                                 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    // Resets the same state as SetUp, so AppActive set by an activation test does not carry into
    // the next test.
    void TearDown() override {
        aseview::win32::ResetWindowManagerForTesting();
        AppActive = 0;
    }

    HWND window = nullptr;
};

// wParam 1 means the application gained activation and 0 that it lost it; both answer 1.
TEST_F(WindowProcTest, ActivationMessagesSetAppActiveAndAnswerOne) {
    EXPECT_EQ(WindowProc(window, WM_ACTIVATEAPP, 1, 0), 1);
    EXPECT_NE(AppActive, 0);
    EXPECT_EQ(WindowProc(window, WM_ACTIVATEAPP, 0, 0), 1);
    EXPECT_EQ(AppActive, 0);
}

TEST_F(WindowProcTest, OnlyEscapeAndF12QueueACloseRequestForTheWindow) {
    struct Key {
        WPARAM code;
        bool closes;
    };
    // VK_F1 + 10 is F11, the key next to F12, so among the function keys only F12 may close.
    for (const Key key : {Key{VK_ESCAPE, true}, Key{VK_F12, true}, Key{'A', false},
                          Key{VK_F1 + 10, false}, Key{VK_RETURN, false}, Key{VK_SPACE, false}}) {
        SCOPED_TRACE(key.code);
        WindowProc(window, WM_KEYDOWN, key.code, 1);
        MSG message{};
        // PM_REMOVE empties the queue, so a request queued for one key cannot be counted for the
        // next.
        const BOOL queued = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
        EXPECT_EQ(queued != FALSE, key.closes);
        if (queued) {
            EXPECT_EQ(message.message, WM_CLOSE);
            EXPECT_EQ(message.hwnd, window);
            EXPECT_EQ(message.wParam, 0u);
            EXPECT_EQ(message.lParam, 0);
        }
        // The key itself closes nothing: the window lives until the request is handled.
        EXPECT_NE(UpdateWindow(window), FALSE);
    }
}

TEST_F(WindowProcTest, CloseDestroysTheWindowAndTheLoopEndsWithZero) {
    // Handling WM_CLOSE destroys the window and posts a quit with code 0, which GetMessageA
    // reports by returning 0.
    WindowProc(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(UpdateWindow(window), FALSE);  // gone
    MSG message{};
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);  // WM_QUIT
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(WindowProcTest, SetCursorHidesThePointerAndAnswersOne) {
    // Pointer hiding needs an open display, so the headless one is opened here and closed at the
    // end of the test.
    setenv("ASEVIEW_HEADLESS", "1", 1);
    unsetenv("ASEVIEW_FRAMES");
    unsetenv("ASEVIEW_SCREENSHOT");
    ASSERT_NE(aseview::display::OpenDisplay(), nullptr);
    EXPECT_EQ(WindowProc(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), HTCLIENT), 1);
    EXPECT_FALSE(aseview::display::PointerVisibleForTesting());
    aseview::display::CloseDisplay();
}

}  // namespace
