#pragma once
// The player's input state and its configurable virtual axes. The platform layer reports raw
// input through InputSink; each playing frame BeginFrame updates the axes and EndFrame clears the
// one-frame state. Scripts read keys by code, mouse buttons and axes by name. Main thread only.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputAxis.h"
#include "Runtime/Input/InputSink.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"

#include <bitset>
#include <string>
#include <vector>

namespace Tarne
{
class InputManager : public GlobalGameManager, public InputSink
{
public:
    static constexpr std::string_view kClassName = "InputManager";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = GlobalGameManager;

    // Row 0 holds all joysticks combined, rows 1..11 the single joysticks.
    static constexpr int kJoystickRows = 12;
    static constexpr int kJoystickAxes = 20;
    using KeySet = std::bitset<kKeyCodeCount>;

    InputManager(MemLabelId memLabel, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass();

    // Removes every axis, clears the composition text and adds the default axes.
    void Reset() override;
    void CheckConsistency() override { ResetInputState(); }
    TARNE_DECLARE_TRANSFERS();

    // InputSink.
    void SetKeyState(int code, bool down) override;
    void SetMousePosition(float x, float y) override { m_MousePosition = Vector2f(x, y); }
    void SetMouseDelta(float x, float y, float wheel) override { m_MouseDelta = Vector3f(x, y, wheel); }
    void SetJoystickPosition(int joystick, int axis, float value) override;
    // A text that would take the frame's past kMaxInputStringBytes is dropped whole, so a paused
    // player's typing cannot grow it without end nor cut a character in two.
    static constexpr size_t kMaxInputStringBytes = 4096;
    void AppendInputString(std::string_view text) override
    {
        if (text.size() <= kMaxInputStringBytes - m_InputString.size())
            m_InputString.append(text);
    }
    void SetCompositionString(std::string_view text) override { m_CompositionString.assign(text); }

    // Start of a playing frame: the combined joystick row, then every axis over the time
    // manager's active delta (0 without one).
    void BeginFrame();
    void BeginFrame(float deltaTime);
    // End of the frame: one-frame key sets, mouse movement and typed text are cleared.
    void EndFrame();
    // Axis values, key sets, joysticks and mouse movement to zero; the mouse position stays.
    void ResetInputState();

    // Held or pressed this frame. Codes outside 0..569 answer false.
    bool GetKey(int code) const { return IsValidKeyCode(code) && (m_KeysHeld[code] || m_KeysDown[code]); }
    bool GetKeyDown(int code) const { return IsValidKeyCode(code) && m_KeysDown[code]; }
    bool GetKeyUp(int code) const { return IsValidKeyCode(code) && m_KeysUp[code]; }
    bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
    bool GetAnyKeyDown() const { return m_KeysDown.any(); }

    // Of the axes with this name, the value of largest magnitude (the first on ties); 0 for none.
    float GetAxis(const std::string& name) const;
    // Any of the four keys of any axis of this name held or pressed this frame.
    bool GetButton(const std::string& name) const;
    // The same over key axes only, with the one-frame sets.
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

    // 0 when either index is out of range.
    float GetJoystickPosition(int joystick, int axis) const;
    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    const Vector3f& GetMouseDelta() const { return m_MouseDelta; }
    const std::string& GetInputString() const { return m_InputString; }
    const std::string& GetCompositionString() const { return m_CompositionString; }

    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }
    std::vector<InputAxis>& GetAxes() { return m_Axes; }

    // Written by the managed setters and the GUI.
    int compositionCursorPos[2] = {0, 0};
    bool textFieldInput = false; // an immediate-mode text field owns the keyboard
    int imeCompositionMode = 0;
    bool quitRequested = false; // Application.Quit and the quit step set it

private:
    static int MouseButtonKey(int button)
    {
        return button >= 0 && button < kKeyCodeCount - kFirstMouseButtonKey ? kFirstMouseButtonKey + button : -1;
    }
    template <class Test>
    bool AnyAxisKey(const std::string& name, bool keyAxesOnly, Test test) const;
    void AddDefaultAxes();

    std::vector<InputAxis> m_Axes;
    KeySet m_KeysHeld;
    KeySet m_KeysDown; // pressed this frame
    KeySet m_KeysUp;   // released this frame
    Vector3f m_MouseDelta = Vector3f::zero;
    Vector2f m_MousePosition = Vector2f(0.0f, 0.0f);
    float m_Joysticks[kJoystickRows][kJoystickAxes] = {};
    std::string m_InputString;
    std::string m_CompositionString;
};

// The manager in its context slot; null when none is loaded.
InputManager* GetInputManager();
} // namespace Tarne
