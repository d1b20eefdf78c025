#pragma once
// Where the platform layer reports raw input between two frames: key and mouse-button
// transitions by key code, the mouse, joystick axes and typed text. The input manager implements
// it; the shell's host is handed one, and tests feed a manager through it directly. Main thread.

#include <string_view>

namespace Tarne
{
class InputSink
{
public:
    virtual ~InputSink() = default;

    // Codes outside 1..569 are ignored (0 is no key).
    virtual void SetKeyState(int code, bool down) = 0;
    // Screen pixels.
    virtual void SetMousePosition(float x, float y) = 0;
    // Movement since the last frame: x, y and the scroll wheel.
    virtual void SetMouseDelta(float x, float y, float wheel) = 0;
    // joystick 1..11 (0 is the combined row the frame computes), axis 0..19; others are ignored.
    virtual void SetJoystickPosition(int joystick, int axis, float value) = 0;
    virtual void AppendInputString(std::string_view text) = 0;
    virtual void SetCompositionString(std::string_view text) = 0;
};
} // namespace Tarne
