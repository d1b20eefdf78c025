/*
 * Feeds the host's mouse events to the engine as position, accumulated movement, button keys and
 * GUI events. HandleEvent declines finger pointers by returning false; for a mouse pointer MoveTo
 * updates the position first, then Pointer handles the press, release, move or drag. Held buttons
 * are bits of one mask, which SetButton keeps in step with the engine's key states. While the
 * cursor is locked the position stays at the centre and movement comes from motion events alone.
 */
#include "Classes/DesktopMouse.h"

#include "Classes/EngineInput.h"
#include "Classes/HostTouches.h"
#include "Classes/InputScript.h"
#include "Classes/MouseEmulation.h"
#include "Classes/PlayerInterface.h"
#include "Runtime/Input/KeyNames.h"

#include <cmath>

namespace Tarne
{
namespace
{
// Adds to the stored movement, since several events may arrive before it is read: 3 and then 4
// must give 7, where a plain set would leave 4.
void AddDelta(float x, float y, float z)
{
    const EngineInput& input = GetEngineInput();
    float dx = 0.0f;
    float dy = 0.0f;
    float dz = 0.0f;
    input.getMouseDelta(dx, dy, dz);
    input.setMouseDelta(dx + x, dy + y, dz + z);
}

// The screen's centre in engine pixels; the view's without a screen manager.
void Centre(const TouchView& view, float& x, float& y)
{
    int width = 0;
    int height = 0;
    PlayerGetScreenSize(&width, &height);
    x = (width > 0 ? static_cast<float>(width) : view.width) * 0.5f;
    y = (height > 0 ? static_cast<float>(height) : view.height) * 0.5f;
}
} // namespace

// The host counts left, middle, right from 1, the engine left, right, middle from 0, so 2 and 3
// change places. Extra buttons shift down by one: 4 gives 3, and the highest accepted ID is
// kMouseButtonCount. Anything else gives -1, which callers must test before using it as a bit
// number.
int EngineMouseButton(int pointerID)
{
    switch (pointerID)
    {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: return pointerID >= 4 && pointerID < 4 + kMouseButtonCount - 3 ? pointerID - 1 : -1;
    }
}

DesktopMouse& GetDesktopMouse()
{
    static DesktopMouse mouse;
    return mouse;
}

bool DesktopMouse::HandleEvent(const HostInputEvent& event, const TouchView& view)
{
    switch (event.type)
    {
    case HostInputEvent::kPointerDown:
    case HostInputEvent::kPointerMove:
    case HostInputEvent::kPointerUp:
        // Finger pointers start at kFingerPointerBase and are left to the caller, as false tells
        // it.
        if (event.pointerID < 0 || event.pointerID >= kFingerPointerBase)
            return false;
        Pointer(event, view);
        return true;
    case HostInputEvent::kMouseMotion: {
        // Host pixels to engine pixels the way positions go, y turned up.
        float from[2];
        float to[2];
        // The motion is a difference, not a place, so the origin is converted too and subtracted,
        // which cancels any offset. If (0,0) maps to (0,200) and (3,1) to (6,198), the movement is
        // (6,-2).
        ViewPointToScreenPixels(0.0f, 0.0f, view, from[0], from[1]);
        ViewPointToScreenPixels(event.x, event.y, view, to[0], to[1]);
        AddDelta(to[0] - from[0], to[1] - from[1], 0.0f);
        if (m_Locked)
        {
            Centre(view, m_Position[0], m_Position[1]);
            GetEngineInput().setMousePosition(m_Position[0], m_Position[1]);
        }
        return true;
    }
    case HostInputEvent::kMouseWheel: {
        AddDelta(0.0f, 0.0f, event.x);
        // The GUI's positive delta scrolls down, as a notch towards the user does (y flips below).
        const float lines[2] = {0.0f, event.x * kLinesPerNotch};
        QueueGUIEvent(InputEvent::kScrollWheel, 0, lines, event.modifiers);
        return true;
    }
    default: return false;
    }
}

// Reports the movement in moved and adds it to the engine's. While locked it stays zero, because
// kMouseMotion already supplies it and it would count twice.
void DesktopMouse::MoveTo(const HostInputEvent& event, const TouchView& view, float moved[2])
{
    moved[0] = moved[1] = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    if (m_Locked)
        Centre(view, x, y);
    else
        ViewPointToScreenPixels(event.x, event.y, view, x, y);
    // The first position after a lock or an unknown state has nothing to be compared with, so it
    // is only recorded. From a known x of 100, a move to 130 adds 30.
    if (m_Known && !m_Locked)
    {
        moved[0] = x - m_Position[0];
        moved[1] = y - m_Position[1];
        AddDelta(moved[0], moved[1], 0.0f);
    }
    m_Known = !m_Locked;
    m_Position[0] = x;
    m_Position[1] = y;
    GetEngineInput().setMousePosition(x, y);
}

void DesktopMouse::SetButton(int button, bool down)
{
    m_Held = down ? (m_Held | (1u << button)) : (m_Held & ~(1u << button));
    GetEngineInput().setKeyState(kMouseButtonKeyCode + button, down);
}

// The click count is the current one, so moves and drags after a double click carry 2 until the
// next press.
void DesktopMouse::QueueGUIEvent(int type, int button, const float moved[2], int modifiers) const
{
    InputEvent event = InitMouseEvent();
    event.type = type;
    event.button = button;
    event.clickCount = m_Clicks;
    event.modifiers = modifiers;
    // The GUI's y grows downwards.
    event.delta = Vector2f(moved[0], -moved[1]);
    GetEngineInput().queueGUIEvent(event);
}

void DesktopMouse::Pointer(const HostInputEvent& event, const TouchView& view)
{
    float moved[2];
    // Comes before the button is looked at, so a press or release takes effect at its own
    // position, and a button the engine does not know still moves the mouse.
    MoveTo(event, view, moved);
    const int button = EngineMouseButton(event.pointerID);
    const float still[2] = {0.0f, 0.0f};
    if (event.type == HostInputEvent::kPointerDown)
    {
        if (button < 0 || Held(button))
            return; // the host lost a release: the button is down already
        // A repeated click needs the same button, close in time and place to its last release, not
        // its last press. A negative time means no release to compare with. A third quick click
        // counts 3; any miss starts again at 1.
        const bool again = m_LastUpButton == button && m_LastUpTime >= 0.0 &&
                           event.timestamp - m_LastUpTime <= HostTouchTracker::kMultiTapSeconds &&
                           std::hypot(event.x - m_LastUp[0], event.y - m_LastUp[1]) <= HostTouchTracker::kMultiTapPixels;
        m_Clicks = again ? m_Clicks + 1 : 1;
        SetButton(button, true);
        QueueGUIEvent(InputEvent::kMouseDown, button, still, event.modifiers);
        return;
    }
    if (event.type == HostInputEvent::kPointerUp)
    {
        // A release without a press seen here is dropped, so the engine gets no second key-up, for
        // instance after ReleaseButtons.
        if (button < 0 || !Held(button))
            return;
        SetButton(button, false);
        m_LastUpTime = event.timestamp;
        m_LastUp[0] = event.x;
        m_LastUp[1] = event.y;
        m_LastUpButton = button;
        QueueGUIEvent(InputEvent::kMouseUp, button, still, event.modifiers);
        return;
    }
    // No GUI event without movement. This also covers the locked cursor, for which MoveTo reports
    // zero.
    if (moved[0] == 0.0f && moved[1] == 0.0f)
        return;
    // A drag names the first held of left, right and middle.
    int dragged = 0;
    // Ends because some bit is set: with right and middle held the mask is 6, and the search stops
    // at 1.
    while (m_Held != 0 && !Held(dragged))
        ++dragged;
    QueueGUIEvent(m_Held != 0 ? InputEvent::kMouseDrag : InputEvent::kMouseMove, dragged, moved, event.modifiers);
}

// Leaves the record of the last release alone, so a forced release does not count towards a double
// click.
void DesktopMouse::ReleaseButtons()
{
    const float still[2] = {0.0f, 0.0f};
    for (int button = 0; m_Held != 0 && button < kMouseButtonCount; ++button)
        if (Held(button))
        {
            SetButton(button, false);
            // No GUI control keeps the mouse of a button that went up out of sight.
            QueueGUIEvent(InputEvent::kMouseUp, button, still, 0);
        }
}

void DesktopMouse::SetCursor(bool locked, bool shown)
{
    if (locked == m_Locked && shown == m_Shown)
        return;
    // Must be worked out before m_Locked is overwritten. A change of visibility alone ends below
    // and keeps the position known.
    const bool lockChanged = locked != m_Locked;
    m_Locked = locked;
    m_Shown = shown;
    if (Host* host = Host::Current())
        host->SetCursorState(locked, shown);
    if (!lockChanged)
        return;
    if (locked)
    {
        // The empty view matters only when the engine reports no screen size; otherwise the centre
        // comes from the screen.
        Centre(TouchView(), m_Position[0], m_Position[1]);
        GetEngineInput().setMousePosition(m_Position[0], m_Position[1]);
    }
    // Freed, the pointer shows where it is, not at the centre: its first position is no movement.
    m_Known = false;
}
} // namespace Tarne
