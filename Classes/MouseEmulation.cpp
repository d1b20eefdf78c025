/*
 * Turns the current touches into mouse input: the number of active fingers decides which buttons
 * are down, and their mean position is the pointer. SimulateMouseFromTouches writes keys, position
 * and delta into the engine input, then QueueMouseEventsFromInput reads them back and queues GUI
 * events for what changed. Static state remembers the previous pass, so skipped or repeated passes
 * affect which changes are seen.
 */
#include "Classes/MouseEmulation.h"

#include "Classes/PlayerInterface.h"
#include "Classes/TouchInput.h"

#include <algorithm>
#include <cfloat>

namespace Tarne
{
namespace
{
constexpr int kMouseButtonCount = 3;

struct MouseEmulationState
{
    // The finger count of the last pass; it may exceed the three buttons.
    int previousActiveCount = 0;
    float previousMean[2] = {};
    // The button states last reported to the GUI, not the current keys; an event is queued only
    // when the two differ.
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

// The mean position of the frame's touches that pass the filter; false when none does.
template <class Filter>
bool FrameMean(Filter include, float mean[2])
{
    const int count = GetTouchCount();
    float sum[2] = {};
    int used = 0;
    for (int i = 0; i < count; ++i)
    {
        TouchRecord record{};
        if (GetTouchRecord(i, record) && include(record))
        {
            sum[0] += record.position[0];
            sum[1] += record.position[1];
            ++used;
        }
    }
    // mean is left unwritten here, so callers move the mouse only on true.
    if (used == 0)
        return false;
    // Touches at x 100 and 200 give 150, so a second finger coming down moves the pointer even if
    // the first one stays still.
    const float scale = 1.0f / static_cast<float>(used);
    mean[0] = sum[0] * scale;
    mean[1] = sum[1] * scale;
    return true;
}

void MoveMouse(const float mean[2])
{
    const EngineInput& input = GetEngineInput();
    MouseEmulationState& state = State();
    input.setMousePosition(mean[0], mean[1]);
    // The delta has to be taken before previousMean is overwritten. The old mean also survives
    // passes without touches, so a new tap's delta is measured from the last position used.
    input.setMouseDelta(mean[0] - state.previousMean[0], mean[1] - state.previousMean[1], 0.0f);
    state.previousMean[0] = mean[0];
    state.previousMean[1] = mean[1];
}

bool IsEnded(const TouchRecord& record)
{
    return record.phase == kTouchEnded || record.phase == kTouchCanceled;
}

// When a finger lifted and another came down since the last pass, the finger count alone would
// hold the button through both and the GUI would never see the first press end. The lifted
// fingers' buttons are released first, at the position of the touches they belonged to. True
// when it did so.
bool ReleaseBeforeNewTouches()
{
    const EngineInput& input = GetEngineInput();
    MouseEmulationState& state = State();
    int began = 0;
    TouchRecord record{};
    for (int i = 0; GetTouchRecord(i, record); ++i)
        if (record.phase == kTouchBegan)
            ++began;
    // The fingers that were already down. With one held, one lifted and one new, active is 1 and
    // began is 1, so kept is 0 and button 0 is released.
    const int kept = GetActiveTouchCount() - began;
    const int held = std::min(state.previousActiveCount, kMouseButtonCount);
    // If enough old fingers remain to cover the held buttons, there is nothing to release: one
    // held finger plus a new one gives kept 1 and held 1.
    if (began == 0 || kept >= held)
        return false;
    for (int i = kept; i < held; ++i)
        input.setKeyState(kMouseButtonKeyCode + i, false);
    // Lets the main pass start from the reduced count.
    state.previousActiveCount = kept;
    float mean[2];
    if (FrameMean([](const TouchRecord& r) { return r.phase != kTouchBegan; }, mean))
        MoveMouse(mean);
    // Queued now, while the key is up; the press that follows in the same pass would otherwise
    // hide the release.
    QueueMouseEventsFromInput();
    return true;
}
} // namespace

void ResetMouseEmulation()
{
    // Forgets the finger count, position and buttons without queuing release events.
    State() = MouseEmulationState{};
}

void SimulateMouseFromTouches()
{
    const EngineInput& input = GetEngineInput();
    MouseEmulationState& state = State();
    const bool released = ReleaseBeforeNewTouches();

    int active = GetActiveTouchCount();
    for (int i = 0; i < kMouseButtonCount; ++i)
    {
        // Going from two fingers to one, button 0 is set down again and button 1 is released;
        // buttons beyond both counts are left alone.
        if (i < active)
            input.setKeyState(kMouseButtonKeyCode + i, true);
        else if (i < state.previousActiveCount)
            input.setKeyState(kMouseButtonKeyCode + i, false);
        active = GetActiveTouchCount();
    }
    state.previousActiveCount = active;

    // After a release of its own the lifted touches are done with: the press goes where the
    // fingers now are.
    float mean[2];
    // Without an earlier release, ended touches still count, so the button-up event lands where
    // the finger lifted.
    if (FrameMean([released](const TouchRecord& r) { return !released || !IsEnded(r); }, mean))
        MoveMouse(mean);

    QueueMouseEventsFromInput();
}

InputEvent InitMouseEvent()
{
    InputEvent event;
    float x = 0.0f;
    float y = 0.0f;
    GetEngineInput().getMousePosition(x, y);
    // The GUI's y runs the other way: on a screen 768 high, an input y of 100 becomes 668.
    event.mousePosition = Vector2f(x, ScreenHeight() - y);
    event.pressure = 1.0f;
    event.clickCount = 1;
    // A double tap reaches the GUI as click count 2.
    for (int i = 0, active = GetActiveTouchCount(); i < active; ++i)
    {
        TouchRecord record{};
        // The highest tap count among the touches wins, and it never falls below 1.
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
        // After each release a second mouse-up, with button 0, is queued at a position beyond the
        // screen, so the last position the GUI hears of is not over a control.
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
    // The limit is on the squared length, so movement up to 0.001 is ignored; a delta of 0.01
    // gives 0.0001 and passes.
    if (squared > 1e-6)
    {
        InputEvent event = InitMouseEvent();
        event.type = InputEvent::kMouseMove;
        event.button = 0;
        if (b0)
            event.type = InputEvent::kMouseDrag;
        // Button 1 takes precedence in the event: with both held, the drag carries button 1.
        if (b1)
        {
            event.type = InputEvent::kMouseDrag;
            event.button |= 1;
        }
        input.queueGUIEvent(event);
    }
    // Button changes follow the move event, so the GUI already has the new position when a press
    // or release arrives. Only buttons 0 and 1 are reported this way.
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
