/*
 * Holds raw input as key sets, joystick rows and mouse movement, and derives the named axes from
 * it. Sink calls record transitions between frames, BeginFrame combines the joysticks and updates
 * each axis from that state, and EndFrame drops what is valid for one frame only. Axis queries
 * read the values stored by the last BeginFrame, while button queries look straight at the key
 * sets. Several axes may share a name, so name lookups walk the whole list.
 */
#include "Runtime/Input/InputManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Input/TimeManager.h"

#include <cmath>

namespace Tarne
{
namespace
{
InputAxis KeyAxis(const char* name, const char* positive, const char* negative, const char* altPositive,
                  const char* altNegative)
{
    InputAxis axis(name);
    axis.positiveButton = StringToKey(positive);
    axis.negativeButton = StringToKey(negative);
    axis.altPositiveButton = StringToKey(altPositive);
    axis.altNegativeButton = StringToKey(altNegative);
    axis.type = InputAxis::kKeyOrMouseButton;
    // At 3 units per second a held key takes a third of a second to go from 0 to 1, and as long to
    // fall back.
    axis.sensitivity = 3.0f;
    axis.gravity = 3.0f;
    axis.snap = true;
    return axis;
}

InputAxis ButtonAxis(const char* name, const char* positive, const char* altPositive = "")
{
    InputAxis axis(name);
    axis.positiveButton = StringToKey(positive);
    axis.altPositiveButton = StringToKey(altPositive);
    axis.type = InputAxis::kKeyOrMouseButton;
    // Large enough to act as a switch: any frame of 1 ms or more moves the value by at least 1,
    // which the axis clamps to full deflection.
    axis.sensitivity = 1000.0f;
    axis.gravity = 1000.0f;
    axis.snap = false;
    return axis;
}

InputAxis MouseAxis(const char* name, int mouseAxis)
{
    InputAxis axis(name);
    axis.type = InputAxis::kMouseMovement;
    axis.axis = mouseAxis;
    axis.dead = 0.0f;
    axis.sensitivity = 0.1f;
    return axis;
}

InputAxis JoystickAxis(const char* name, int joystickAxis)
{
    InputAxis axis(name);
    axis.type = InputAxis::kJoystickAxis;
    axis.axis = joystickAxis;
    axis.gravity = 0.0f;
    axis.dead = 0.19f;
    axis.sensitivity = 1.0f;
    axis.snap = false;
    axis.invert = false;
    return axis;
}
} // namespace

InputManager::InputManager(MemLabelId memLabel, ObjectCreationMode mode) : GlobalGameManager(memLabel, mode)
{
    AddDefaultAxes();
}

void InputManager::InitializeClass()
{
    // Builds the key-name tables now rather than during the first load.
    GetKeyNameCount();
}

void InputManager::CleanupClass()
{
    CleanupKeyNames();
}

void InputManager::AddDefaultAxes()
{
    // Names recur on purpose: "Horizontal" is a key axis here and a joystick axis further down,
    // and GetAxis answers whichever is deflected more.
    m_Axes.push_back(KeyAxis("Horizontal", "right", "left", "d", "a"));
    m_Axes.push_back(KeyAxis("Vertical", "up", "down", "w", "s"));
    m_Axes.push_back(ButtonAxis("Fire1", "left ctrl", "mouse 0"));
    m_Axes.push_back(ButtonAxis("Fire2", "left alt", "mouse 1"));
    m_Axes.push_back(ButtonAxis("Fire3", "left cmd", "mouse 2"));
    m_Axes.push_back(ButtonAxis("Jump", "space"));
    m_Axes.push_back(MouseAxis("Mouse X", InputAxis::kMouseX));
    m_Axes.push_back(MouseAxis("Mouse Y", InputAxis::kMouseY));
    m_Axes.push_back(MouseAxis("Mouse ScrollWheel", InputAxis::kMouseScrollWheel));
    m_Axes.push_back(JoystickAxis("Horizontal", 0));
    m_Axes.push_back(JoystickAxis("Vertical", 1));
    m_Axes.push_back(ButtonAxis("Fire1", "joystick button 0"));
    m_Axes.push_back(ButtonAxis("Fire2", "joystick button 1"));
    m_Axes.push_back(ButtonAxis("Fire3", "joystick button 2"));
    m_Axes.push_back(ButtonAxis("Jump", "joystick button 3"));
}

void InputManager::Reset()
{
    Super::Reset();
    m_Axes.clear();
    m_CompositionString.clear();
    AddDefaultAxes();
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Only the axis list is stored here; key sets, joystick rows and mouse state are live data.
    transfer.Transfer(m_Axes, "m_Axes", kMetaFlagPlainSetting);
}

TARNE_IMPLEMENT_TRANSFERS(InputManager)

void InputManager::SetKeyState(int code, bool down)
{
    // 0 is no key: axes without a key must never see it held.
    if (!IsValidKeyCode(code) || code == 0)
        return;
    // Only a change of state marks the one-frame sets, so a repeated down report for a held key is
    // not a second press. A press and release within one frame leave both marks, and GetKey still
    // answers true through m_KeysDown.
    if (down && !m_KeysHeld[code])
        m_KeysDown.set(code);
    if (!down && m_KeysHeld[code])
        m_KeysUp.set(code);
    m_KeysHeld.set(code, down);
}

void InputManager::SetJoystickPosition(int joystick, int axis, float value)
{
    // Row 0 is refused for writing because BeginFrame recomputes it; GetJoystickPosition does
    // accept it for reading.
    if (joystick < 1 || joystick >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return;
    m_Joysticks[joystick][axis] = value;
}

float InputManager::GetJoystickPosition(int joystick, int axis) const
{
    if (joystick < 0 || joystick >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return 0.0f;
    return m_Joysticks[joystick][axis];
}

void InputManager::BeginFrame()
{
    const TimeManager* time = GetTimeManager();
    // With a delta of 0 the key ramps stand still, while mouse and joystick axes, which do not use
    // the delta, still follow their devices.
    BeginFrame(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void InputManager::BeginFrame(float deltaTime)
{
    // The combined row must be ready before the axes update, since an axis with joyNum 0 reads it.
    // Each column takes the single joystick value of largest magnitude with its sign: 0.5 and -0.8
    // give -0.8, and on a tie the lower-numbered joystick wins.
    float* combined = m_Joysticks[0];
    for (int a = 0; a < kJoystickAxes; ++a)
        combined[a] = 0.0f;
    for (int j = 1; j < kJoystickRows; ++j)
    {
        for (int a = 0; a < kJoystickAxes; ++a)
        {
            if (std::fabs(m_Joysticks[j][a]) > std::fabs(combined[a]))
                combined[a] = m_Joysticks[j][a];
        }
    }
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::EndFrame()
{
    // m_KeysHeld survives, so a key stays held across frames until its release is reported.
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_MouseDelta = Vector3f::zero;
    m_InputString.clear();
}

void InputManager::ResetInputState()
{
    for (InputAxis& axis : m_Axes)
    {
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
    // Held keys are dropped without entering m_KeysUp, so no release is seen for them. A later
    // down report for such a key counts as a new press.
    m_KeysHeld.reset();
    m_KeysDown.reset();
    m_KeysUp.reset();
    for (auto& row : m_Joysticks)
        for (float& value : row)
            value = 0.0f;
    m_MouseDelta = Vector3f::zero;
}

float InputManager::GetAxis(const std::string& name) const
{
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        // Magnitudes are compared but the signed value is kept: -0.7 beats 0.4 and is returned as
        // -0.7.
        if (axis.m_Name == name && std::fabs(axis.value) > std::fabs(best))
            best = axis.value;
    }
    return best;
}

template <class Test>
bool InputManager::AnyAxisKey(const std::string& name, bool keyAxesOnly, Test test) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name || (keyAxesOnly && axis.type != InputAxis::kKeyOrMouseButton))
            continue;
        // Unassigned slots hold code 0, which SetKeyState never marks, so they cannot make the
        // test true.
        if (test(axis.positiveButton) || test(axis.negativeButton) || test(axis.altPositiveButton) ||
            test(axis.altNegativeButton))
            return true;
    }
    return false;
}

bool InputManager::GetButton(const std::string& name) const
{
    // Axes of other types count here too if they have keys assigned, unlike in the two one-frame
    // queries below.
    return AnyAxisKey(name, false, [this](int code) { return GetKey(code); });
}

bool InputManager::GetButtonDown(const std::string& name) const
{
    return AnyAxisKey(name, true, [this](int code) { return GetKeyDown(code); });
}

bool InputManager::GetButtonUp(const std::string& name) const
{
    return AnyAxisKey(name, true, [this](int code) { return GetKeyUp(code); });
}

InputManager* GetInputManager()
{
    return dynamic_pptr_cast<InputManager>(GetManagerContext().FindManager(ManagerContext::kInputManager));
}
} // namespace Tarne
