#pragma once
// The host's pointer events as the platform's touches: each pointer that goes down becomes one
// touch until it goes up, so on the iPhone player the desktop's mouse buttons and touch-screen
// fingers both reach the touch table (and through it the emulated mouse); on the desktop player
// only the fingers do. Each event is one batch. A press close
// in time and place to the previous release counts as one more tap. Main thread only.

#include "Classes/Host/Host.h"
#include "Classes/TouchInput.h"

#include <vector>

namespace Tarne
{
class HostTouchTracker
{
public:
    // Presses within this many seconds and pixels of the last release add a tap.
    static constexpr double kMultiTapSeconds = 0.5;
    static constexpr float kMultiTapPixels = 20.0f;

    // false when the event is not a pointer event. view: the main screen in host pixels.
    bool HandleEvent(const HostInputEvent& event, const TouchView& view);
    // Ends every tracked touch as cancelled, in one batch (the window lost its pointer).
    void CancelAll(double timestamp, const TouchView& view);
    size_t TrackedCount() const { return m_Touches.size(); }

private:
    struct Tracked
    {
        int pointerID;
        PlatformTouch touch;
    };
    void Deliver(const PlatformTouch& touch, const TouchView& view);

    std::vector<Tracked> m_Touches;
    uint64_t m_NextID = 1;
    double m_LastUpTime = -1.0;
    float m_LastUp[2] = {};
    int m_LastTapCount = 0;
};

// The shell's input handler: controller events go to the input manager's joysticks; the keyboard
// takes key and text events while it is on screen, otherwise they become the input manager's keys
// and the GUI's key downs (HostKeyEvents.h); on the desktop player the mouse's events are the
// mouse (DesktopMouse.h); the other pointer events become touches over the host's main screen.
void RouteShellInput(const HostInputEvent& event);
// The window lost its focus: every key held through the route goes up, and on the desktop player
// every mouse button. The phone's touches end on their own.
void ReleaseHeldShellInput();
HostTouchTracker& GetHostTouchTracker();
// The host's main screen in its pixels; empty without a host or a screen.
TouchView HostMainScreenView();
} // namespace Tarne
