#include "Classes/EngineInput.h"

namespace Tarne
{
namespace
{
void DropKeyState(int, bool)
{
}
bool NoKey(int)
{
    return false;
}
void DropPosition(float, float)
{
}
void ZeroPosition(float& x, float& y)
{
    x = y = 0.0f;
}
void DropDelta(float, float, float)
{
}
void ZeroDelta(float& x, float& y, float& z)
{
    x = y = z = 0.0f;
}
void DropEvent(const InputEvent&)
{
}
void DropJoystick(int, int, float)
{
}
void DropText(std::string_view)
{
}

// Works on its own copy, so the caller's table keeps its nulls. A member added to EngineInput
// needs its check here too, or a call through it may hit null.
EngineInput WithDefaults(EngineInput input)
{
    if (input.setKeyState == nullptr)
        input.setKeyState = &DropKeyState;
    if (input.getKey == nullptr)
        input.getKey = &NoKey;
    if (input.setMousePosition == nullptr)
        input.setMousePosition = &DropPosition;
    if (input.getMousePosition == nullptr)
        input.getMousePosition = &ZeroPosition;
    if (input.setMouseDelta == nullptr)
        input.setMouseDelta = &DropDelta;
    if (input.getMouseDelta == nullptr)
        input.getMouseDelta = &ZeroDelta;
    if (input.setJoystickPosition == nullptr)
        input.setJoystickPosition = &DropJoystick;
    if (input.appendInputString == nullptr)
        input.appendInputString = &DropText;
    if (input.queueGUIEvent == nullptr)
        input.queueGUIEvent = &DropEvent;
    return input;
}

EngineInput& Current()
{
    static EngineInput input = WithDefaults({});
    return input;
}
} // namespace

void SetEngineInput(const EngineInput& input)
{
    // The whole table is replaced: a member left null goes back to its default, not to the
    // function installed before.
    Current() = WithDefaults(input);
}

const EngineInput& GetEngineInput()
{
    return Current();
}
} // namespace Tarne
