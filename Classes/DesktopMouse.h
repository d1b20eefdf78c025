#pragma once
// The desktop player's mouse: the host's mouse pointer (the pointers below the fingers') is the
// input manager's mouse itself, in place of the one the touches emulate on the phone. The position
// is in the engine's pixels from the bottom-left corner; the buttons are keys 323 + b (0 left,
// 1 right, 2 middle, 3..6 the further ones); the movement adds up over a frame's events (the input
// manager's end of frame clears it), x right, y up and the wheel's notches as z. While the cursor
// is locked the position stays at the screen's centre and only relative motion moves the mouse.
// The GUI gets the presses, releases, drags, moves and wheel turns as events at the mouse's
// position. Main thread only.

#include "Classes/Host/Host.h"
#include "Classes/TouchInput.h"

#include <cstdint>

namespace Tarne
{
// A host pointer's engine mouse button: 1 (left) 0, 3 (right) 1, 2 (middle) 2, 4..7 the further
// buttons 3..6; -1 for any other pointer.
int EngineMouseButton(int pointerID);

class DesktopMouse
{
public:
    // GUI scroll lines a wheel notch is worth.
    static constexpr float kLinesPerNotch = 3.0f;

    // false for an event that is not the mouse's. view: the main screen in host pixels.
    bool HandleEvent(const HostInputEvent& event, const TouchView& view);
    // Every held button goes up (the window lost its focus).
    void ReleaseButtons();
    // Screen.lockCursor and Screen.showCursor; the host hears of a change only.
    void SetCursor(bool locked, bool shown);
    bool IsCursorLocked() const { return m_Locked; }
    bool IsCursorShown() const { return m_Shown; }
    // A launch starts with no button held, the cursor free and shown and the position unknown.
    void Reset() { *this = DesktopMouse(); }

private:
    void Pointer(const HostInputEvent& event, const TouchView& view);
    // Moves the position to the event's (or keeps it at the centre while locked) and adds the
    // movement; the movement in engine pixels.
    void MoveTo(const HostInputEvent& event, const TouchView& view, float moved[2]);
    bool Held(int button) const { return (m_Held & (1u << button)) != 0; }
    void SetButton(int button, bool down);
    void QueueGUIEvent(int type, int button, const float moved[2], int modifiers) const;

    uint32_t m_Held = 0; // bit b: engine button b is down
    bool m_Locked = false;
    bool m_Shown = true;
    // False until a free pointer's first position, which then moves the mouse without a jump.
    bool m_Known = false;
    float m_Position[2] = {};
    // The last release, for counting a quick second press as a double click.
    double m_LastUpTime = -1.0;
    float m_LastUp[2] = {};
    int m_LastUpButton = -1;
    int m_Clicks = 1;
};

// The process's one desktop mouse.
DesktopMouse& GetDesktopMouse();
} // namespace Tarne
