// WinMain's loop over a recording device and the headless display: frames while active, none
// while inactive (the loop blocks in WaitMessage) and again once activation returns; the exit code
// is the quit message's.
#include "app/Application.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/win32/WindowManagerTesting.h"
#include "render/GraphicsDevice.h"
#include "scene/SceneRecords.h"
#include "tests/render/FakeDirectX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

namespace {

using frame_fakes::FakeDirectX;
using frame_fakes::InstalledDirectDraw;
using testing::_;
using testing::NiceMock;

using Event = aseview::display::InputEvent;

class MessageLoopTest : public testing::Test {
  protected:
    void SetUp() override {
        // A folder without zz.ase: a stopped read, so the frames draw an empty scene.
        previousFolder = std::filesystem::current_path();
        folder =
            std::filesystem::temp_directory_path() / ("aseview-loop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);

        aseview::win32::ResetWindowManagerForTesting();
        GraphicsDevice = {};
        ResetScene();
        AppActive = 0;
        setenv("ASEVIEW_HEADLESS", "1", 1);
        unsetenv("ASEVIEW_FRAMES");
        unsetenv("ASEVIEW_SCREENSHOT");
        ASSERT_NE(aseview::display::OpenDisplay(), nullptr);  // the recording device opens none
        f.BehaveLikeAWorkingDriver();
    }
    void TearDown() override {
        if (waker.joinable()) waker.join();
        aseview::display::CloseDisplay();
        aseview::win32::ResetWindowManagerForTesting();
        GraphicsDevice = {};
        ResetScene();
        AppActive = 0;
        std::filesystem::current_path(previousFolder);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path previousFolder;
    std::filesystem::path folder;
    FakeDirectX<NiceMock> f;
    InstalledDirectDraw installed{&f.directDraw};
    std::thread waker;
};

TEST_F(MessageLoopTest, DrawsOnlyWhileActiveAndReturnsTheQuitCode) {
    std::atomic<int> frames = 0;
    std::atomic<int> framesWhileInactive = -1;
    std::atomic<uint64_t> pollsWhileInactive = 0;
    bool drewWhileInactive = false;
    ON_CALL(f.primarySurface, Flip(_, _)).WillByDefault([&](auto, auto) {
        drewWhileInactive = drewWhileInactive || AppActive == 0;
        switch (++frames) {
        case 3:
            // Lose the focus; a moment later, from another thread, get it back.
            aseview::display::InjectEventForTesting({Event::Kind::FocusLost, 0});
            waker = std::thread([&] {
                const uint64_t pollsBefore = aseview::display::PollCountForTesting();
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                framesWhileInactive = frames - 3;
                pollsWhileInactive = aseview::display::PollCountForTesting() - pollsBefore;
                aseview::display::InjectEventForTesting({Event::Kind::FocusGained, 0});
            });
            break;
        case 6:
            PostQuitMessage(7);
            break;
        default:
            break;
        }
        return DD_OK;
    });

    char commandLine[] = "";
    EXPECT_EQ(WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL), 7);
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(framesWhileInactive, 0);
    EXPECT_FALSE(drewWhileInactive);
    // Inactive, the loop blocks in WaitMessage: a few polls around the wait, where a loop that
    // spins without drawing would poll thousands of times in the 150 ms.
    EXPECT_LT(pollsWhileInactive, 20u);
}

}  // namespace
