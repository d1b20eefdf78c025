#include "Classes/MouseEmulation.h"

#include "Classes/PlayerInterface.h"
#include "Classes/TouchInput.h"

#include <cfloat>

namespace Tarne
{
namespace
{
struct MouseEmulationState
{
    int previousActiveCount = 0;
    float previousMean[2] = {};
    bool button0 = false;
    bool button1 = false;
};

MouseEmulationState& State()
{
    static MouseEmulationState state;
    return state;
}

float ScreenHeight()
{
    int height = 0;
    PlayerGetScreenSize(nullptr, &height);
    return static_cast<float>(height);
}
} // namespace

void ResetMouseEmulation()
{
    State() = MouseEmulationState{};
}

void SimulateMouseFromTouches()
{
    const EngineInput& input = GetEngineInput();
    MouseEmulationState& state = State();

    int active = GetActiveTouchCount();
    for (int i = 0; i < 3; ++i)
    {
        if (i < active)
            input.setKeyState(kMouseButtonKeyCode + i, true);
        else if (i < state.previousActiveCount)
            input.setKeyState(kMouseButtonKeyCode + i, false);
        active = GetActiveTouchCount();
    }
    state.previousActiveCount = active;

    const int count = GetTouchCount();
    float sum[2] = {};
    for (int i = 0; i < count; ++i)
    {
        TouchRecord record{};
        if (GetTouchRecord(i, record))
        {
            sum[0] += record.position[0];
            sum[1] += record.position[1];
        }
    }
    if (count > 0)
    {
        const float scale = 1.0f / static_cast<float>(count);
        const float mean[2] = {sum[0] * scale, sum[1] * scale};
        input.setMousePosition(mean[0], mean[1]);
        input.setMouseDelta(mean[0] - state.previousMean[0], mean[1] - state.previousMean[1], 0.0f);
        state.previousMean[0] = mean[0];
        state.previousMean[1] = mean[1];
    }

    QueueMouseEventsFromInput();
}

InputEvent InitMouseEvent()
{
    InputEvent event;
    float x = 0.0f;
    float y = 0.0f;
    GetEngineInput().getMousePosition(x, y);
    event.mousePosition = Vector2f(x, ScreenHeight() - y);
    event.pressure = 1.0f;
    event.clickCount = 1;
    // A double tap reaches the GUI as click count 2.
    for (int i = 0, active = GetActiveTouchCount(); i < active; ++i)
    {
        TouchRecord record{};
        if (GetTouchRecord(i, record) && record.tapCount > event.clickCount)
            event.clickCount = record.tapCount;
    }
    return event;
}

void QueueMouseButtonEvent(int button, bool down)
{
    const EngineInput& input = GetEngineInput();
    InputEvent event = InitMouseEvent();
    event.button = button;
    event.type = down ? InputEvent::kMouseDown : InputEvent::kMouseUp;
    input.queueGUIEvent(event);
    if (!down)
    {
        InputEvent away;
        away.type = InputEvent::kMouseUp;
        away.button = 0;
        away.mousePosition = Vector2f(FLT_MAX, FLT_MAX);
        input.queueGUIEvent(away);
    }
}

void QueueMouseEventsFromInput()
{
    const EngineInput& input = GetEngineInput();
    MouseEmulationState& state = State();
    const bool b0 = input.getKey(kMouseButtonKeyCode);
    const bool b1 = input.getKey(kMouseButtonKeyCode + 1);

    float dx = 0.0f;
    float dy = 0.0f;
    float dz = 0.0f;
    input.getMouseDelta(dx, dy, dz);
    const double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy + static_cast<double>(dz) * dz;
    if (squared > 1e-6)
    {
        InputEvent event = InitMouseEvent();
        event.type = InputEvent::kMouseMove;
        event.button = 0;
        if (b0)
            event.type = InputEvent::kMouseDrag;
        if (b1)
        {
            event.type = InputEvent::kMouseDrag;
            event.button |= 1;
        }
        input.queueGUIEvent(event);
    }
    if (b0 != state.button0)
    {
        QueueMouseButtonEvent(0, b0);
        state.button0 = b0;
    }
    if (b1 != state.button1)
    {
        QueueMouseButtonEvent(1, b1);
        state.button1 = b1;
    }
}
} // namespace Tarne
