// Input of the window system reaching the window: keys and close requests posted, focus and
// pointer motion sent, the pointer hidden by a null cursor, waits that wake on input, and the
// frame limit closing the window.
#include "tests/platform/WindowTestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace aseview::testing {
namespace {

using Kind = display::InputEvent::Kind;
using DisplayEventsTest = HeadlessWindowTest;

// ASSERT in a void helper only leaves the helper, so a refused injection fails the test while the
// caller's next lines still run.
void Inject(Kind kind, uint32_t virtualKey = 0) {
    ASSERT_TRUE(display::InjectEventForTesting({kind, virtualKey}));
}

TEST_F(DisplayEventsTest, KeysArePostedToTheWindowAsKeyDown) {
    const HWND window = Create("Recording");
    ShowWindow(window, SW_SHOWNORMAL);
    // Cleared after showing, so only messages caused by the injections are compared.
    Received().clear();
    for (const uint32_t key : {uint32_t{VK_ESCAPE}, uint32_t{VK_F12}, uint32_t{'Q'}}) {
        Inject(Kind::KeyDown, key);
    }

    MSG message{};
    // Posted keys come off the queue in the order they were injected, each addressed to the
    // window.
    for (const WPARAM key : {VK_ESCAPE, VK_F12, WPARAM{'Q'}}) {
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.hwnd, window);
        EXPECT_EQ(message.message, WM_KEYDOWN);
        EXPECT_EQ(message.wParam, key);
        EXPECT_EQ(message.lParam & 0xFFFF, 1);  // repeat count
        // Dispatching hands each message to the window procedure, which is what fills Received.
        DispatchMessageA(&message);
    }
    EXPECT_EQ(Received(),
              (std::vector<Delivered>{
                  {WM_KEYDOWN, VK_ESCAPE, 1}, {WM_KEYDOWN, VK_F12, 1}, {WM_KEYDOWN, 'Q', 1}}));
}

// Repeated focus events that do not change activation are dropped, and the real changes are sent
// straight to the procedure instead of being queued.
TEST_F(DisplayEventsTest, FocusChangesAreSentOnlyWhenActivationChanges) {
    ShowWindow(Create("Recording"), SW_SHOWNORMAL);
    Received().clear();
    Inject(Kind::FocusLost);
    Inject(Kind::FocusLost);
    Inject(Kind::FocusGained);
    Inject(Kind::FocusGained);

    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));  // nothing queued
    EXPECT_EQ(Received(),
              (std::vector<Delivered>{{WM_ACTIVATEAPP, FALSE, 0}, {WM_ACTIVATEAPP, TRUE, 0}}));
}

TEST_F(DisplayEventsTest, CloseRequestIsPostedAsClose) {
    const HWND window = Create("Recording");
    // The window is never shown here, yet the close request still reaches it through the queue.
    Inject(Kind::CloseRequested);

    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_EQ(message.hwnd, window);
}

TEST_F(DisplayEventsTest, PointerMotionAsksTheWindowForItsCursor) {
    const HWND viewer = Create("ViewerLike");
    ShowWindow(viewer, SW_SHOWNORMAL);
    Received().clear();
    Inject(Kind::PointerMoved);
    MSG message{};
    // The peek gives the display its chance to deliver the pending motion before the checks below.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);

    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].message, WM_SETCURSOR);
    // wParam names the window under the pointer, and the low word of lParam holds the hit-test
    // code.
    EXPECT_EQ(Received()[0].wParam, reinterpret_cast<WPARAM>(viewer));
    EXPECT_EQ(Received()[0].lParam & 0xFFFF, HTCLIENT);
    EXPECT_FALSE(display::PointerVisibleForTesting());  // the procedure hid it and said TRUE

    // A window that leaves WM_SETCURSOR to the default procedure gets its class cursor back.
    ShowWindow(Create("Recording"), SW_SHOWNORMAL);
    Inject(Kind::PointerMoved);
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_TRUE(display::PointerVisibleForTesting());
}

TEST_F(DisplayEventsTest, ANullCursorSetBeforeTheDisplayOpensHidesThePointerWhenItDoes) {
    display::CloseDisplay();
    // With the display closed, SetCursor still works and returns the previous cursor; the pointer
    // is only hidden once the reopened display handles events during the peek.
    EXPECT_NE(SetCursor(nullptr), nullptr);  // the arrow was the cursor
    ASSERT_NE(display::OpenDisplay(), nullptr);
    EXPECT_TRUE(display::PointerVisibleForTesting());

    MSG message{};
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_FALSE(display::PointerVisibleForTesting());
    // Setting the arrow back returns the null cursor it replaces and shows the pointer at once.
    EXPECT_EQ(SetCursor(LoadCursorA(nullptr, IDC_ARROW)), nullptr);
    EXPECT_TRUE(display::PointerVisibleForTesting());
}

// A posted message and a quit from PostQuitMessage both count as something waiting; without them
// WaitMessage would block.
TEST_F(DisplayEventsTest, WaitMessageReturnsAtOnceWhenSomethingWaits) {
    const HWND window = Create("Recording");
    PostMessageA(window, WM_KEYDOWN, 'A', 1);
    EXPECT_TRUE(WaitMessage());
    MSG message{};
    GetMessageA(&message, nullptr, 0, 0);
    PostQuitMessage(0);
    EXPECT_TRUE(WaitMessage());
}

// Run with a generous bound so that a broken wake-up fails instead of hanging the suite.
template <typename Wait> void ExpectWokenByInjection(Kind kind, Wait wait) {
    // done is atomic because the injector thread reads it while this thread sets it. It is
    // captured by reference, so the thread must be joined before done leaves scope.
    std::atomic<bool> done{false};
    std::thread injector([&done, kind] {
        // The first injection comes 50 ms late, giving the wait time to start blocking; after that
        // one comes every 50 ms until the wait returns or 200 have been sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; i < 200 && !done; ++i) {
            display::InjectEventForTesting({kind, VK_SPACE});
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    wait();
    done = true;
    injector.join();
}

TEST_F(DisplayEventsTest, WaitMessageWakesOnInputFromAnotherThread) {
    ShowWindow(Create("Recording"), SW_SHOWNORMAL);
    ExpectWokenByInjection(Kind::KeyDown, [] { EXPECT_TRUE(WaitMessage()); });
    MSG message{};
    // WaitMessage only wakes; the key is still queued afterwards.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
}

TEST_F(DisplayEventsTest, ActivationWakesAnIdleWaitThoughNothingIsQueued) {
    ShowWindow(Create("Recording"), SW_SHOWNORMAL);
    // Losing focus first, and delivering that with the peek, makes the later FocusGained a real
    // activation change; otherwise it would be dropped as a duplicate.
    Inject(Kind::FocusLost);
    MSG message{};
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    Received().clear();

    ExpectWokenByInjection(Kind::FocusGained, [] { WaitMessage(); });
    // However many FocusGained events the helper injected before the wait returned, only one
    // activation is delivered.
    EXPECT_EQ(Received(), (std::vector<Delivered>{{WM_ACTIVATEAPP, TRUE, 0}}));
}

TEST_F(DisplayEventsTest, GetMessageBlocksUntilInputArrives) {
    ShowWindow(Create("Recording"), SW_SHOWNORMAL);
    MSG message{};
    ExpectWokenByInjection(Kind::KeyDown,
                           [&message] { EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE); });
    EXPECT_EQ(message.message, WM_KEYDOWN);
}

TEST_F(DisplayEventsTest, FrameLimitClosesTheWindowAfterThatManyPictures) {
    display::CloseDisplay();
    const ScopedEnvironment frameLimit("ASEVIEW_FRAMES", "3");
    display::Display* headless = display::OpenDisplay();
    ASSERT_NE(headless, nullptr);
    // Static because the window procedure is a capture-free lambda converted to a function
    // pointer, which cannot refer to a local.
    static int appActive = 0;
    WNDCLASSA windowClass{};
    windowClass.lpszClassName = "Counted";
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ACTIVATEAPP) appActive = static_cast<int>(wParam);
        return ViewerLikeProc(window, message, wParam, lParam);
    };
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    ShowWindow(Create("Counted"), SW_SHOWNORMAL);

    std::vector<uint16_t> picture(display::PictureWidth * display::PictureHeight, 0xFFFF);
    int frames = 0;
    // Each frame presents one white picture; with the limit at 3, the window is closed after the
    // third, the loop ends and returns 0.
    const int code = RunViewerLoop(
        [&] {
            ++frames;
            headless->Present(picture.data(), display::PictureWidth);
        },
        appActive);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace aseview::testing
