#pragma once
// The shell's input route into a real input manager: the engine seam forwards to a manager the test
// owns, the GUI's queue is recorded, the headless host's 1280 x 720 screen is the view and the
// engine's screen is half its size, so that positions show both the flip and the scale.

#include "Classes/DesktopMouse.h"
#include "Classes/EngineInput.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/HostTouches.h"
#include "Classes/InProcessPlayerEngine.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/MouseEmulation.h"
#include "Classes/PlayerEngine.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ScriptPlatform.h"
#include "Classes/TouchInput.h"
#include "Runtime/Input/InputManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne::TestSupport
{
class RoutedInputTest : public ::testing::Test
{
protected:
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 360;

    void SetUp() override
    {
        Manager() = &m_Input;
        Screen() = &m_Screen;
        GUIEvents().clear();
        m_Screen.SetScreenSize(kScreenWidth, kScreenHeight);
        PlayerEngine engine = InProcessPlayerEngine();
        engine.getScreenManager = [] { return static_cast<ShellScreenManager*>(Screen()); };
        SetPlayerEngine(engine);
        KeyboardDelegate::DestroyForTests();
        EngineInput input;
        input.setKeyState = [](int code, bool down) { Manager()->SetKeyState(code, down); };
        input.getKey = [](int code) { return Manager()->GetKey(code); };
        input.setMousePosition = [](float x, float y) { Manager()->SetMousePosition(x, y); };
        input.getMousePosition = [](float& x, float& y) {
            x = Manager()->GetMousePosition().x;
            y = Manager()->GetMousePosition().y;
        };
        input.setMouseDelta = [](float x, float y, float z) { Manager()->SetMouseDelta(x, y, z); };
        input.getMouseDelta = [](float& x, float& y, float& z) {
            x = Manager()->GetMouseDelta().x;
            y = Manager()->GetMouseDelta().y;
            z = Manager()->GetMouseDelta().z;
        };
        input.setJoystickPosition = [](int j, int a, float v) { Manager()->SetJoystickPosition(j, a, v); };
        input.appendInputString = [](std::string_view text) { Manager()->AppendInputString(text); };
        input.queueGUIEvent = [](const InputEvent& event) { GUIEvents().push_back(event); };
        SetEngineInput(input);
        GetDesktopMouse().Reset();
        // The host's pointers are tracked process-wide: none may stay down from another test.
        GetHostTouchTracker().CancelAll(0.0, TouchView());
        InitTouches();
        ResetMouseEmulation();
    }
    void TearDown() override
    {
        SetShellPlayerPlatform(PlayerPlatform::kIPhone);
        GetDesktopMouse().Reset();
        SetEngineInput({});
        SetPlayerEngine(InProcessPlayerEngine());
        KeyboardDelegate::DestroyForTests();
        InitTouches();
        ResetMouseEmulation();
    }

    // Through the shell's router, stamped with the host's clock as Host::Run stamps them.
    void Route(HostInputEvent event)
    {
        event.timestamp = m_Host.Now();
        RouteShellInput(event);
    }
    void Pointer(HostInputEvent::Type type, int pointerID, float x, float y)
    {
        HostInputEvent event;
        event.type = type;
        event.pointerID = pointerID;
        event.x = x;
        event.y = y;
        Route(event);
    }
    void Key(HostInputEvent::Type type, int hostKey)
    {
        HostInputEvent event;
        event.type = type;
        event.key = hostKey;
        Route(event);
    }
    void Amount(HostInputEvent::Type type, float x, float y = 0.0f)
    {
        HostInputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        Route(event);
    }
    void Text(const char* text)
    {
        HostInputEvent event;
        event.type = HostInputEvent::kText;
        event.text = text;
        Route(event);
    }
    // The start of a frame as the player runs it: the touch pass, then the manager's axes.
    void BeginFrame()
    {
        ProcessTouchesForFrame();
        m_Input.BeginFrame(0.02f);
    }
    void EndFrame() { m_Input.EndFrame(); }

    static std::vector<InputEvent>& GUIEvents()
    {
        static std::vector<InputEvent> events;
        return events;
    }

    HeadlessHost m_Host;
    InputManager m_Input{kMemBaseObject, CreateNormal};
    ScreenManagerIPhone m_Screen;

private:
    static InputManager*& Manager()
    {
        static InputManager* manager = nullptr;
        return manager;
    }
    static ScreenManagerIPhone*& Screen()
    {
        static ScreenManagerIPhone* screen = nullptr;
        return screen;
    }
};
} // namespace Tarne::TestSupport
