/*
 * Binds the EngineInput table of function pointers to the engine's InputManager. The manager is
 * looked up again in each call instead of being kept, so the table can be built before a manager
 * exists and holds no pointer that could go stale. While there is none, setters drop their input
 * and getters report a released key or zeros.
 */
#include "Classes/EngineInput.h"

#include "Runtime/Input/InputManager.h"

namespace Tarne
{
namespace
{
void SetKeyState(int keyCode, bool down)
{
    if (InputManager* input = GetInputManager())
        input->SetKeyState(keyCode, down);
}

bool GetKey(int keyCode)
{
    const InputManager* input = GetInputManager();
    // Without a manager a key reads as not held.
    return input != nullptr && input->GetKey(keyCode);
}

void SetMousePosition(float x, float y)
{
    if (InputManager* input = GetInputManager())
        input->SetMousePosition(x, y);
}

void GetMousePosition(float& x, float& y)
{
    const InputManager* input = GetInputManager();
    // Both outputs are written in either case, so callers need not initialise them.
    x = input != nullptr ? input->GetMousePosition().x : 0.0f;
    y = input != nullptr ? input->GetMousePosition().y : 0.0f;
}

void SetMouseDelta(float x, float y, float z)
{
    if (InputManager* input = GetInputManager())
        input->SetMouseDelta(x, y, z);
}

void GetMouseDelta(float& x, float& y, float& z)
{
    const InputManager* input = GetInputManager();
    // Takes one copy of the delta, so that x, y and z come from the same reading and the zero
    // vector covers a missing manager.
    const Vector3f delta = input != nullptr ? input->GetMouseDelta() : Vector3f::zero;
    x = delta.x;
    y = delta.y;
    z = delta.z;
}

void SetJoystickPosition(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManager())
        input->SetJoystickPosition(joystick, axis, value);
}

void AppendInputString(std::string_view text)
{
    if (InputManager* input = GetInputManager())
        input->AppendInputString(text);
}
} // namespace

EngineInput InputManagerEngineInput()
{
    // The functions have no context argument, which is why they find the manager through the
    // global accessor.
    EngineInput input;
    input.setKeyState = &SetKeyState;
    input.getKey = &GetKey;
    input.setMousePosition = &SetMousePosition;
    input.getMousePosition = &GetMousePosition;
    input.setMouseDelta = &SetMouseDelta;
    input.getMouseDelta = &GetMouseDelta;
    input.setJoystickPosition = &SetJoystickPosition;
    input.appendInputString = &AppendInputString;
    return input;
}
} // namespace Tarne
