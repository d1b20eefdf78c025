/*
 * Turns the manager's raw key, mouse and joystick state into value and rawValue, one frame at a
 * time. Update picks the path by type; key axes ramp from their previous value, while mouse and
 * joystick axes are computed afresh. Inversion is undone before that step and applied again after
 * it, so the ramp works on uninverted numbers.
 */
#include "Runtime/Input/InputAxis.h"

#include "Runtime/Input/InputManager.h"

#include <algorithm>

namespace Tarne
{
void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // The stored value is the output of last frame, negated when inverted.
    if (invert)
        value = -value;
    switch (type)
    {
    case kKeyOrMouseButton:
        UpdateKeys(input, deltaTime);
        break;
    case kMouseMovement:
    {
        const Vector3f& delta = input.GetMouseDelta();
        rawValue = axis == kMouseX ? delta.x : axis == kMouseY ? delta.y : delta.z;
        value = rawValue * sensitivity;
        break;
    }
    case kJoystickAxis:
        UpdateJoystick(input);
        break;
    default:
        break;
    }
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

void InputAxis::UpdateKeys(const InputManager& input, float deltaTime)
{
    const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
    const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
    rawValue = 0.0f;
    // Opposing keys cancel in rawValue, but the smoothed value stays where it was, since gravity
    // does not run here.
    if (positive && negative)
        return;
    if (positive)
    {
        if (snap && value < 0.0f)
        {
            value = 0.0f;
        }
        else
        {
            // While the value is still below 0, gravity helps: with both rates at 3 and a 0.02 s
            // frame, -0.5 becomes -0.44, then -0.38.
            value += sensitivity * deltaTime;
            if (value < 0.0f)
                value += gravity * deltaTime;
        }
        value = std::min(value, 1.0f);
        rawValue = 1.0f;
    }
    else if (negative)
    {
        if (snap && value > 0.0f)
        {
            value = 0.0f;
        }
        else
        {
            value -= sensitivity * deltaTime;
            if (value > 0.0f)
                value -= gravity * deltaTime;
        }
        value = std::max(value, -1.0f);
        rawValue = -1.0f;
    }
    else if (gravity != 0.0f)
    {
        const float step = gravity * deltaTime;
        value = value > 0.0f ? std::max(value - step, 0.0f) : std::min(value + step, 0.0f);
    }
}

void InputAxis::UpdateJoystick(const InputManager& input)
{
    rawValue = input.GetJoystickPosition(joyNum, axis);
    const float v = rawValue * sensitivity;
    // Past the dead zone the remainder is stretched to 0..1, so the value leaves 0 without a jump:
    // with dead 0.19, 0.595 gives 0.405 / 0.81 = 0.5.
    if (v > 1.0f)
        value = 1.0f;
    else if (v < -1.0f)
        value = -1.0f;
    else if (v > -dead && v < dead)
        value = 0.0f;
    else if (dead >= 1.0f)
        value = 0.0f; // the dead zone covers the whole range: nothing to rescale into
    else if (v > 0.0f)
        value = (v - dead) / (1.0f - dead);
    else
        value = -((-v - dead) / (1.0f - dead));
}
} // namespace Tarne
