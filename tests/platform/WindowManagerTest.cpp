// The window manager's rules: creation and showing, posted versus sent messages, the quit
// request, closing and destruction, and argument checks.
#include "tests/platform/WindowTestSupport.h"

#include <cstring>

namespace aseview::testing {
namespace {

using WindowManagerTest = HeadlessWindowTest;

TEST_F(WindowManagerTest, CreationSendsNcCreateThenCreateWithTheArguments) {
    // The lambda must stay captureless to convert to a WNDPROC, so it reaches the name through a
    // static local.
    static std::string seenName;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CREATE) {
            seenName = reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpszName;
        }
        return RecordingProc(window, message, wParam, lParam);
    };
    windowClass.lpszClassName = "Named";
    ASSERT_NE(RegisterClassA(&windowClass), 0);

    // The class was registered as "Named" and is looked up as "named".
    const HWND window = CreateWindowExA(0, "named", "Render Objects", WS_POPUP, 0, 0, 0, 0, nullptr,
                                        nullptr, nullptr, nullptr);

    ASSERT_NE(window, nullptr);  // class names match without regard to case
    // Creation sends exactly these two messages, in this order, and nothing else.
    EXPECT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_EQ(seenName, "Render Objects");

    // The title is what the window system's window shows; a short buffer gets a cut, ended copy.
    char title[8];
    // An 8-byte buffer holds 7 characters and the terminator; the return counts the characters
    // copied, not the terminator.
    EXPECT_EQ(GetWindowTextA(window, title, sizeof title), 7);
    EXPECT_STREQ(title, "Render ");
    DestroyWindow(window);
    // Once the window is gone, the call returns 0 and still writes an empty string into the
    // buffer.
    EXPECT_EQ(GetWindowTextA(window, title, sizeof title), 0);
    EXPECT_STREQ(title, "");
}

TEST_F(WindowManagerTest, CreationFailsWhenTheProcedureRefuses) {
    WNDCLASSA windowClass{};
    windowClass.lpszClassName = "RefusesNcCreate";
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Received().push_back({message, wParam, lParam});
        // Returning FALSE from WM_NCCREATE makes creation fail before WM_CREATE is sent.
        return message == WM_NCCREATE ? LRESULT{FALSE}
                                      : DefWindowProcA(window, message, wParam, lParam);
    };
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    windowClass.lpszClassName = "RefusesCreate";
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Received().push_back({message, wParam, lParam});
        // Returning -1 from WM_CREATE makes creation fail after it.
        return message == WM_CREATE ? LRESULT{-1} : DefWindowProcA(window, message, wParam, lParam);
    };
    ASSERT_NE(RegisterClassA(&windowClass), 0);

    EXPECT_EQ(Create("RefusesNcCreate"), nullptr);
    // A refusal at WM_NCCREATE is followed only by WM_NCDESTROY; there is no WM_DESTROY.
    EXPECT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_NCCREATE, WM_NCDESTROY}));
    // Received is one static list shared by every recording procedure, so it is cleared between
    // the two creations.
    Received().clear();
    EXPECT_EQ(Create("RefusesCreate"), nullptr);
    // A refusal at WM_CREATE brings both WM_DESTROY and WM_NCDESTROY.
    EXPECT_EQ(ReceivedMessages(),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowManagerTest, ShowingActivatesTheApplicationOnceBySentMessage) {
    const HWND window = Create("Recording");
    // Clearing here drops the creation messages, so only what ShowWindow delivers is compared.
    Received().clear();

    ShowWindow(window, SW_SHOWNORMAL);
    // The activation arrives inside ShowWindow with wParam TRUE and lParam 0.
    EXPECT_EQ(Received(), (std::vector<Delivered>{{WM_ACTIVATEAPP, TRUE, 0}}));
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_EQ(Received().size(), 1u);  // already active: nothing more

    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));  // sent, never queued
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(Received().size(), 1u);  // nothing to paint: no WM_PAINT
}

TEST_F(WindowManagerTest, PostedMessagesWaitInOrderUntilDispatched) {
    const HWND window = Create("Recording");
    Received().clear();
    ASSERT_TRUE(PostMessageA(window, WM_KEYDOWN, 'A', 1));
    ASSERT_TRUE(PostMessageA(window, WM_KEYDOWN, 'B', 1));
    // Posting only queues; no procedure runs until a message is dispatched.
    EXPECT_TRUE(Received().empty());

    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, WPARAM{'A'});
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, WPARAM{'A'});  // still there
    // GetMessageA returns TRUE for any message but WM_QUIT and removes it, filling in the target
    // window.
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(message.wParam, WPARAM{'A'});
    DispatchMessageA(&message);
    EXPECT_EQ(Received(), (std::vector<Delivered>{{WM_KEYDOWN, 'A', 1}}));

    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, WPARAM{'B'});
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(WindowManagerTest, FiltersSelectByWindowAndRange) {
    const HWND first = Create("Recording");
    const HWND second = Create("Recording");
    PostMessageA(first, WM_KEYDOWN, 1, 0);
    PostMessageA(second, WM_CHAR, 2, 0);

    MSG message{};
    // The first window's WM_KEYDOWN was posted earlier but is passed over because the filter names
    // the second window.
    ASSERT_TRUE(PeekMessageA(&message, second, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, WPARAM{2});
    // The range WM_CHAR to WM_CHAR skips the earlier WM_KEYDOWN.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, WPARAM{2});
    // Both filters together match nothing: the first window has no WM_CHAR.
    EXPECT_FALSE(PeekMessageA(&message, first, WM_CHAR, WM_CHAR, PM_NOREMOVE));
}

TEST_F(WindowManagerTest, QuitComesOnlyAfterEveryPostedMessageAndStaysUntilTaken) {
    const HWND window = Create("Recording");
    PostQuitMessage(7);
    PostMessageA(window, WM_KEYDOWN, 'A', 1);
    PostQuitMessage(3);  // merges with the first request; the last code counts

    MSG message{};
    // The quit was requested before the key was posted, yet the key comes first.
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_KEYDOWN);
    // WM_QUIT ignores filters, and peeking without removing leaves it for GetMessageA.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.hwnd, nullptr);
    // GetMessageA returns 0 for WM_QUIT, which carries the code of the last request.
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, WPARAM{3});
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));  // one WM_QUIT only
}

TEST_F(WindowManagerTest, CloseThroughTheDefaultProcedureDestroysTheWindow) {
    const HWND window = Create("Recording");
    PostMessageA(window, WM_CLOSE, 0, 0);
    // Clearing after both posts drops the creation messages, so the three messages expected below
    // come from the dispatch alone.
    PostMessageA(window, WM_KEYDOWN, 'A', 1);  // outlives its window: dropped at dispatch
    Received().clear();

    MSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    DispatchMessageA(&message);
    // The default handling of WM_CLOSE destroys the window inside the same dispatch.
    EXPECT_EQ(ReceivedMessages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));

    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    // The queued key is still returned by GetMessageA, but dispatching it to the destroyed window
    // returns 0 and calls no procedure.
    EXPECT_EQ(DispatchMessageA(&message), 0);
    EXPECT_EQ(Received().size(), 3u);

    // A dead handle is refused everywhere, harmlessly.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(DefWindowProcA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(window, WM_CLOSE, 0, 0));
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL));
    // A dead window used as a filter makes GetMessageA return -1.
    EXPECT_EQ(GetMessageA(&message, window, 0, 0), -1);
    EXPECT_EQ(Received().size(), 3u);
}

TEST_F(WindowManagerTest, ViewerCloseEndsTheLoopWithCodeZero) {
    // Static for the same reason as seenName; RunViewerLoop takes it by reference, so it sees the
    // value the procedure sets.
    static int appActive = 0;
    WNDCLASSA windowClass{};
    windowClass.lpszClassName = "Tracked";
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ACTIVATEAPP) appActive = static_cast<int>(wParam);
        return ViewerLikeProc(window, message, wParam, lParam);
    };
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    ShowWindow(Create("Tracked"), SW_SHOWNORMAL);
    // ShowWindow sends WM_ACTIVATEAPP with wParam TRUE before the loop starts, so frames run.
    ASSERT_EQ(appActive, 1);

    int frames = 0;
    const int code = RunViewerLoop(
        [&frames] {
            // The injected Escape is waiting from the next pass on, so the loop handles messages
            // instead of drawing a fourth frame.
            if (++frames == 3)
                display::InjectEventForTesting({display::InputEvent::Kind::KeyDown, VK_ESCAPE});
        },
        appActive);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 3);
    const std::vector<UINT> messages = ReceivedMessages();
    // TranslateMessage posts WM_CHAR before the WM_KEYDOWN is dispatched, and the procedure then
    // posts WM_CLOSE, so WM_CHAR comes first; WM_CLOSE destroys the window, and WM_DESTROY posts
    // the quit with code 0.
    const std::vector<UINT> closing{WM_KEYDOWN, WM_CHAR, WM_CLOSE, WM_DESTROY, WM_NCDESTROY};
    ASSERT_GE(messages.size(), closing.size());
    // Only the tail is compared, since creation and activation messages come before it.
    EXPECT_EQ(std::vector<UINT>(messages.end() - 5, messages.end()), closing);
}

TEST_F(WindowManagerTest, TranslateMessagePostsCharactersOfCharacterKeys) {
    const HWND window = Create("Recording");
    struct Case {
        WPARAM key;
        // Escape gives 27, 'A' without shift gives 'a', while F12 and the left arrow give no
        // character.
        int character;  // 0: no WM_CHAR
    };
    for (const Case& c : {Case{VK_ESCAPE, 27}, Case{'A', 'a'}, Case{'7', '7'}, Case{VK_SPACE, ' '},
                          Case{VK_F12, 0}, Case{VK_LEFT, 0}}) {
        const MSG key{window, WM_KEYDOWN, c.key, 1, 0, {0, 0}};
        // A WM_KEYDOWN returns TRUE even when no WM_CHAR is posted.
        EXPECT_TRUE(TranslateMessage(&key));
        MSG posted{};
        // Removing the character keeps each case from seeing the previous one's.
        const bool hasChar = PeekMessageA(&posted, nullptr, 0, 0, PM_REMOVE);
        EXPECT_EQ(hasChar, c.character != 0) << "key " << c.key;
        if (hasChar) {
            EXPECT_EQ(posted.message, WM_CHAR);
            EXPECT_EQ(posted.wParam, WPARAM(c.character));
            EXPECT_EQ(posted.hwnd, window);
        }
    }
    const MSG close{window, WM_CLOSE, 0, 0, 0, {0, 0}};
    // A message that is not a key message is not translated.
    EXPECT_FALSE(TranslateMessage(&close));
}

TEST_F(WindowManagerTest, BadArgumentsGetDefinedResults) {
    MSG message{};
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
    EXPECT_FALSE(TranslateMessage(nullptr));
    const MSG threadMessage{nullptr, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
    // A message without a window returns 0 from dispatch.
    EXPECT_EQ(DispatchMessageA(&threadMessage), 0);
    // A handle that names no window matches nothing.
    EXPECT_FALSE(PeekMessageA(&message, reinterpret_cast<HWND>(0x1234), 0, 0, PM_REMOVE));

    WNDCLASSA windowClass{};
    EXPECT_EQ(RegisterClassA(nullptr), 0);
    // A zeroed class, with no procedure and no name, is rejected.
    EXPECT_EQ(RegisterClassA(&windowClass), 0);  // no procedure, no name
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = "RECORDING";
    // The fixture already registered "Recording".
    EXPECT_EQ(RegisterClassA(&windowClass), 0);  // taken, whatever the case
    EXPECT_EQ(Create("Unknown"), nullptr);
    EXPECT_EQ(
        CreateWindowExA(0, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr),
        nullptr);

    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    // Only the arrow cursor is known; resource 1 gives a null cursor.
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
}

}  // namespace
}  // namespace aseview::testing
