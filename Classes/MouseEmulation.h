#pragma once
// The mouse that touches stand in for: buttons 0, 1 and 2 held by the number of fingers down,
// the position at the mean of the frame's touches, and the GUI's mouse events. A button is
// released once, when the finger count falls below it, or, when fingers lifted and others came
// down since the last pass, before the new ones press it again. Main thread only.

#include "Classes/EngineInput.h"

namespace Tarne
{
// Called by the per-frame touch pass.
void SimulateMouseFromTouches();
void QueueMouseEventsFromInput();
// A GUI event at the input manager's mouse position (GUI coordinates), pressure 1, and the
// largest tap count of the active touches as its click count.
InputEvent InitMouseEvent();
// A mouse-up is followed by an up far away, so no control under the finger keeps the mouse.
void QueueMouseButtonEvent(int button, bool down);

// The previous pass's finger count, mean position and button states, back to their start.
void ResetMouseEmulation();
} // namespace Tarne
