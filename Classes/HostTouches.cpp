/*
 * Routes each shell input event to the first consumer that takes it, and turns the remaining
 * pointer events into touches. Controllers are asked first, then the on-screen keyboard, then the
 * key route, then the desktop mouse, and last the touch tracker. The tracker keeps one entry per
 * held pointer and passes every change to UpdateTouches together with the ids of all touches that
 * belong to the batch.
 */
#include "Classes/HostTouches.h"

#include "Classes/DesktopMouse.h"
#include "Classes/EngineInput.h"
#include "Classes/HostKeyEvents.h"
#include "Classes/InputScript.h"
#include "Classes/KeyboardDelegate.h"
#include "Classes/ScriptPlatform.h"

#include "Runtime/Input/KeyNames.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
// Sends one changed touch along with the ids of every touch still tracked, so the fingers that did
// not change are listed too.
void HostTouchTracker::Deliver(const PlatformTouch& touch, const TouchView& view)
{
    std::vector<uint64_t> all;
    all.reserve(m_Touches.size() + 1);
    for (const Tracked& tracked : m_Touches)
        all.push_back(tracked.touch.id);
    if (std::find(all.begin(), all.end(), touch.id) == all.end())
        all.push_back(touch.id); // an ending touch is still tracked within its own batch
    UpdateTouches(std::span<const PlatformTouch>(&touch, 1), all, view);
}

bool HostTouchTracker::HandleEvent(const HostInputEvent& event, const TouchView& view)
{
    if (event.type != HostInputEvent::kPointerDown && event.type != HostInputEvent::kPointerMove &&
        event.type != HostInputEvent::kPointerUp)
        return false;
    auto it = std::find_if(m_Touches.begin(), m_Touches.end(),
                           [&](const Tracked& t) { return t.pointerID == event.pointerID; });

    if (event.type == HostInputEvent::kPointerDown)
    {
        if (it != m_Touches.end())
            return true; // a second press of a held pointer: the host lost its release
        PlatformTouch touch;
        // A pointer number can return for a later press, but each press takes a fresh id, so two
        // touches of one pointer are never confused.
        touch.id = m_NextID++;
        touch.phase = kTouchBegan;
        touch.timestamp = event.timestamp;
        touch.location[0] = touch.previousLocation[0] = event.x;
        touch.location[1] = touch.previousLocation[1] = event.y;
        // A negative m_LastUpTime means nothing was released yet. After a single tap released at
        // 10.0 s at (100, 100), a press at 10.4 s at (112, 116) is exactly 20 pixels away and gets
        // tap count 2; the same press at 10.6 s starts again at 1.
        const bool again = m_LastUpTime >= 0.0 && event.timestamp - m_LastUpTime <= kMultiTapSeconds &&
                           std::hypot(event.x - m_LastUp[0], event.y - m_LastUp[1]) <= kMultiTapPixels;
        touch.tapCount = again ? m_LastTapCount + 1 : 1;
        m_Touches.push_back({event.pointerID, touch});
        Deliver(touch, view);
        return true;
    }
    if (it == m_Touches.end())
        return true; // movement or release of a pointer that never went down here

    PlatformTouch& touch = it->touch;
    // The old location has to be saved before the new one overwrites it, since the pair is the
    // movement of this event.
    touch.previousLocation[0] = touch.location[0];
    touch.previousLocation[1] = touch.location[1];
    touch.location[0] = event.x;
    touch.location[1] = event.y;
    touch.timestamp = event.timestamp;
    if (event.type == HostInputEvent::kPointerMove)
    {
        touch.phase = kTouchMoved;
        Deliver(touch, view);
        return true;
    }
    touch.phase = kTouchEnded;
    // The copy must come before the erase, which leaves the reference into m_Touches dangling.
    const PlatformTouch ended = touch;
    m_Touches.erase(it);
    // Time, place and tap count of this release are what the next press is measured against.
    // CancelAll leaves them alone, so a cancelled touch never counts as a tap.
    m_LastUpTime = event.timestamp;
    m_LastUp[0] = event.x;
    m_LastUp[1] = event.y;
    m_LastTapCount = ended.tapCount;
    Deliver(ended, view);
    return true;
}

void HostTouchTracker::CancelAll(double timestamp, const TouchView& view)
{
    if (m_Touches.empty())
        return;
    std::vector<PlatformTouch> batch;
    std::vector<uint64_t> all;
    for (Tracked& tracked : m_Touches)
    {
        tracked.touch.phase = kTouchCanceled;
        tracked.touch.timestamp = timestamp;
        // A cancelled touch stays where it was last seen: both locations are made equal, so it
        // reports no movement.
        tracked.touch.previousLocation[0] = tracked.touch.location[0];
        tracked.touch.previousLocation[1] = tracked.touch.location[1];
        batch.push_back(tracked.touch);
        all.push_back(tracked.touch.id);
    }
    m_Touches.clear();
    UpdateTouches(batch, all, view);
}

HostTouchTracker& GetHostTouchTracker()
{
    static HostTouchTracker tracker;
    return tracker;
}

namespace
{
// A controller's axes go to the input manager's rows; its buttons are keys of their own, held
// under the joystick's code and the any-joystick code.
static_assert(kInputJoystickInputs == kJoystickButtonsPerJoystick);

bool RouteJoystickEvent(const HostInputEvent& event)
{
    const EngineInput& input = GetEngineInput();
    if (event.type == HostInputEvent::kJoystickAxis)
    {
        input.setJoystickPosition(event.pointerID, event.key, event.x);
        return true;
    }
    if (event.type != HostInputEvent::kJoystickButton)
        return false;
    // An out-of-range joystick or button is swallowed here, so it is not offered to the other
    // consumers.
    if (event.pointerID < 1 || event.pointerID > kInputJoysticks || event.key < 0 || event.key >= kInputJoystickInputs)
        return true;
    const bool down = event.x > 0.5f;
    // The block at offset 0 is the any-joystick one, so joystick 1 begins one whole block above
    // kFirstJoystickButtonKey. Button 3 of joystick 2 sets offset 2 * kJoystickButtonsPerJoystick
    // + 3 here and offset 3 below.
    input.setKeyState(kFirstJoystickButtonKey + event.pointerID * kJoystickButtonsPerJoystick + event.key, down);
    input.setKeyState(kFirstJoystickButtonKey + event.key, down);
    return true;
}
} // namespace

TouchView HostMainScreenView()
{
    TouchView view;
    if (Host* host = Host::Current())
    {
        const std::vector<HostScreen> screens = host->Screens();
        if (!screens.empty())
        {
            view.width = static_cast<float>(screens.front().widthPixels);
            view.height = static_cast<float>(screens.front().heightPixels);
        }
    }
    return view;
}

void RouteShellInput(const HostInputEvent& event)
{
    if (RouteJoystickEvent(event))
        return;
    // The keyboard must be asked before the key route, or text typed into it would reach the GUI
    // as key downs as well.
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing(); keyboard != nullptr && keyboard->HandleHostEvent(event))
    {
        ReleaseHostKey(event);
        return;
    }
    if (QueueHostKeyEvent(event))
        return;
    const TouchView view = HostMainScreenView();
    if (IsShellDesktopPlayer() && GetDesktopMouse().HandleEvent(event, view))
        return;
    GetHostTouchTracker().HandleEvent(event, view);
}

void ReleaseHeldShellInput()
{
    ReleaseHostKeys();
    if (IsShellDesktopPlayer())
        GetDesktopMouse().ReleaseButtons();
}
} // namespace Tarne
