#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
// A GUI whose repaint draws a text field that takes the keyboard when asked to.
class TextFieldGUI : public GUIServices
{
public:
    void Repaint() override
    {
        flagAtRepaint = GetInputManager()->textFieldInput;
        if (fieldTakesFocus)
            GetInputManager()->textFieldInput = true;
    }

    bool fieldTakesFocus = false;
    bool flagAtRepaint = true;
};

// The frame calls the player makes of the device, in order; "Render" marks the cameras' turn.
std::vector<std::string> s_Calls;

class FrameRecordingDevice : public NullGfxDevice
{
public:
    bool IsPresentImmediate() const override { return presentImmediate; }
    void BeginFrame() override
    {
        s_Calls.push_back("BeginFrame");
        NullGfxDevice::BeginFrame();
    }
    void EndFrame() override
    {
        s_Calls.push_back("EndFrame");
        NullGfxDevice::EndFrame();
    }
    void PresentFrame() override { s_Calls.push_back("PresentFrame"); }
    bool IsValid() const override { return valid; }
    bool HandleInvalidState() override
    {
        s_Calls.push_back("HandleInvalidState");
        return true;
    }
    void ResetFrameStats() override { s_Calls.push_back("ResetFrameStats"); }

    bool presentImmediate = true;
    bool valid = true;
};

class RecordingRendering : public RenderingServices
{
public:
    void RenderCameras() override { s_Calls.push_back("Render"); }
};

class PlayerRenderFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Input = CreateObject<InputManager>();
        GetManagerContext().SetManager(ManagerContext::kInputManager, m_Input);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        s_Calls.clear();
        ResetEngineServices();
        GetManagerContext().ForgetManager(m_Input);
        Object::DestroyAndUnregister(m_Input);
    }

    InputManager* m_Input = nullptr;
};

// The repaint clears the flag whichever GUI is installed, before that GUI sees the repaint.
TEST_F(PlayerRenderFrameTest, RepaintClearsTheTextFieldFlagBeforeTheGUIDraws)
{
    m_Input->textFieldInput = true;
    PlayerRenderFrame();
    EXPECT_FALSE(m_Input->textFieldInput) << "null GUI";

    for (bool takesFocus : {false, true})
    {
        TextFieldGUI gui;
        gui.fieldTakesFocus = takesFocus;
        EngineServices services{};
        services.gui = &gui;
        SetEngineServices(services);
        m_Input->textFieldInput = true;
        PlayerRenderFrame();
        EXPECT_FALSE(gui.flagAtRepaint) << takesFocus;
        EXPECT_EQ(m_Input->textFieldInput, takesFocus);
    }
}
// The frame drives the current device: it opens the frame only when none is open, skips the
// cameras of a lost device and lets the device handle that.
TEST_F(PlayerRenderFrameTest, RenderFrameOpensTheDeviceFrameOnceAndSkipsALostDevice)
{
    FrameRecordingDevice device;
    RecordingRendering rendering;
    SetGfxDevice(&device);
    EngineServices services{};
    services.rendering = &rendering;
    SetEngineServices(services);

    PlayerRenderFrame();
    PlayerRenderFrame();
    EXPECT_EQ((std::vector<std::string>{"BeginFrame", "Render", "Render"}), s_Calls);

    s_Calls.clear();
    device.EndFrame();
    device.valid = false;
    TestSupport::LogCapture log;
    PlayerRenderFrame();
    EXPECT_EQ((std::vector<std::string>{"EndFrame", "BeginFrame", "HandleInvalidState"}), s_Calls);
    EXPECT_NE(std::string::npos,
              log.Text().find("Skipped rendering frame because GfxDevice is in invalid state (device lost)"));
}

// A device that presents at once has its statistics reset at the end of the loop; any other
// presents the pending frame and resets them at the start of the next.
TEST_F(PlayerRenderFrameTest, LoopResetsStatisticsWhereTheDevicePresents)
{
    FrameRecordingDevice device;
    SetGfxDevice(&device);
    PlayerLoop(false, true, nullptr);
    ASSERT_FALSE(s_Calls.empty());
    EXPECT_EQ("BeginFrame", s_Calls.front());
    EXPECT_EQ("ResetFrameStats", s_Calls.back());
    const auto end = std::find(s_Calls.begin(), s_Calls.end(), "EndFrame");
    ASSERT_NE(s_Calls.end(), end);
    EXPECT_EQ("PresentFrame", *(end + 1));

    device.presentImmediate = false;
    PlayerLoop(false, true, nullptr); // leaves its frame pending
    s_Calls.clear();
    PlayerLoop(false, true, nullptr);
    ASSERT_GE(s_Calls.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{"PresentFrame", "ResetFrameStats", "ResetFrameStats", "BeginFrame"}),
              std::vector<std::string>(s_Calls.begin(), s_Calls.begin() + 4));
    EXPECT_EQ("EndFrame", s_Calls.back());
}
} // namespace
} // namespace Tarne
