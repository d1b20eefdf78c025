// The screen manager base: requests applied by the once-a-frame update, full screen refused by
// the device or already in effect, the cursor-lock permission, and the flag word with the
// screen-changed flag.

#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// Records what the base asks of the platform.
class RecordingScreen final : public ScreenManager
{
public:
    // Besides recording the call it takes over the new size and mode, as a platform would. The
    // base compares later full screen requests with this state, so without these assignments a
    // repeated request would look like a change.
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        calls.push_back("resolution " + std::to_string(width) + "x" + std::to_string(height) +
                        (fullScreen ? " full " : " windowed ") + std::to_string(refreshRate));
        m_Width = width;
        m_Height = height;
        m_IsFullScreen = fullScreen;
        return true;
    }
    void SetLockCursor(bool lock) override { calls.push_back(lock ? "lock" : "unlock"); }
    void SetShowCursor(bool show) override { calls.push_back(show ? "show" : "hide"); }

    // Holds the calls in the order they came, so one comparison checks the number, the order and
    // the arguments.
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(ScreenManagerTest, ResolutionRequestsWaitForTheUpdateAndNeedBothSides)
{
    RecordingScreen screen;
    screen.SetScreenSize(320, 480);
    screen.RequestResolution(640, 960, true, 30);
    EXPECT_TRUE(screen.calls.empty()) << "nothing before the update";
    EXPECT_EQ(screen.GetRequestedWidth(), 640);
    // Replaces the pending 640x960 request before an update has seen it. After the update both
    // requested sides read -1, which means that nothing is pending.
    screen.RequestResolution(480, 320, false, 60);
    screen.Update();
    EXPECT_EQ(screen.calls, (Calls{"resolution 480x320 windowed 60"})) << "only the last request";
    EXPECT_EQ(screen.GetRequestedWidth(), -1);
    EXPECT_EQ(screen.GetRequestedHeight(), -1);
    screen.Update();
    EXPECT_EQ(screen.calls.size(), 1u) << "applied once";

    RecordingScreen widthOnly;
    widthOnly.RequestResolution(640, -1, true, 60);
    // Two updates, to show that the incomplete request is not applied on a later frame either.
    widthOnly.Update();
    widthOnly.Update();
    EXPECT_TRUE(widthOnly.calls.empty()) << "a request with only the width is never applied";
}

TEST(ScreenManagerTest, FullScreenRequestsChangeOnlyWhatDiffers)
{
    // The device capabilities are shared by the whole process, so they are saved here and put back
    // at the end. The checks between are non-fatal and cannot skip that step.
    const DeviceCaps saved = GetDeviceCaps();
    RecordingScreen screen;
    screen.SetScreenSize(320, 480);
    screen.RequestFullScreen(false);
    screen.Update();
    EXPECT_TRUE(screen.calls.empty()) << "already windowed";
    EXPECT_EQ(screen.GetPendingFullScreen(), -1);

    screen.RequestFullScreen(true);
    screen.Update();
    // A request for the mode alone keeps the current size, 320x480, and passes 0 as the refresh
    // rate.
    EXPECT_EQ(screen.calls, (Calls{"resolution 320x480 full 0"}));
    screen.SetIsFullScreenImmediate(true);
    EXPECT_EQ(screen.calls.size(), 1u) << "already full screen";

    GetDeviceCaps().forbidsFullScreen = true;
    // A new windowed screen is needed: the first is already full screen and would ignore the
    // request for that reason, whatever the device allows.
    RecordingScreen windowed;
    windowed.SetIsFullScreenImmediate(true);
    EXPECT_TRUE(windowed.calls.empty()) << "a device that forbids full screen stays windowed";
    GetDeviceCaps() = saved;
}

TEST(ScreenManagerTest, CursorLockPermissionAndFlag)
{
    RecordingScreen screen;
    screen.SetAllowCursorLock(true);
    EXPECT_TRUE(screen.calls.empty()) << "granting changes nothing else";
    // Withdrawing the permission also releases the cursor, so a lock cannot outlast it.
    screen.SetAllowCursorLock(false);
    EXPECT_EQ(screen.calls, (Calls{"unlock"}));
    EXPECT_FALSE(screen.GetAllowCursorLock());

    // Drops the recorded unlock, so the next comparison sees only what setting the flag causes.
    screen.calls.clear();
    screen.SetCursorLockFlag(true);
    EXPECT_TRUE(screen.GetCursorLockFlag());
    EXPECT_EQ(screen.calls, (Calls{"show"})) << "the visibility is applied again";
}

TEST(ScreenManagerTest, SetFlagRaisesTheScreenChangedFlag)
{
    RecordingScreen screen;
    // The screen-changed flag is global. Clearing it first means that only SetFlag can have raised
    // it, and it is cleared again below for later tests.
    SetScreenChangedFlag(false);
    screen.SetFlag(0x5, true);
    EXPECT_TRUE(GetScreenChangedFlag());
    // 0x5 is made of the bits 0x4 and 0x1; clearing 0x1 leaves 0x4, so other bits are untouched.
    screen.SetFlag(0x1, false);
    EXPECT_EQ(screen.GetFlags(), 0x4u);
    SetScreenChangedFlag(false);

    // The base answers of a platform without a screen.
    EXPECT_TRUE(screen.GetShowCursor());
    EXPECT_FALSE(screen.GetLockCursor());
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    EXPECT_EQ(screen.GetScreenOrientation(), 1);
    EXPECT_TRUE(screen.GetResolutions().empty());
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 0);
}
} // namespace
} // namespace Tarne
