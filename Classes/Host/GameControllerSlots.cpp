/*
 * Keeps controller state in a fixed table where a slot's position gives the joystick number, so
 * the number itself is not stored. Axis and Button look the device up on each call, update its
 * slot and append the resulting events to the caller's vector; Remove reads that state back to
 * know which releases to send. Trigger axes and plain buttons meet in SetButton, which sets or
 * clears a single held bit.
 */
#include "Classes/Host/GameControllerSlots.h"

#include "Runtime/Utilities/Assertion.h"

namespace Tarne
{
namespace
{
HostInputEvent JoystickEvent(HostInputEvent::Type type, int joystick, int number, float value)
{
    HostInputEvent event;
    event.type = type;
    event.pointerID = joystick;
    event.key = number;
    event.x = value;
    return event;
}
} // namespace

GameControllerSlots::Slot* GameControllerSlots::SlotOf(int32_t device)
{
    // A free slot has device 0, so used is tested too, or an id of 0 would match it.
    for (Slot& slot : m_Slots)
        if (slot.used && slot.device == device)
            return &slot;
    return nullptr;
}

int GameControllerSlots::Find(int32_t device) const
{
    for (const Slot& slot : m_Slots)
        if (slot.used && slot.device == device)
            return Joystick(slot, m_Slots);
    return 0;
}

int GameControllerSlots::Add(int32_t device)
{
    if (const int joystick = Find(device); joystick != 0)
        return joystick;
    // With 1, 2 and 3 taken and 2 removed, the next device gets 2.
    for (Slot& slot : m_Slots)
        if (!slot.used)
        {
            slot = Slot{};
            slot.used = true;
            slot.device = device;
            TARNE_ASSERT(Validate());
            return Joystick(slot, m_Slots);
        }
    return 0;
}

void GameControllerSlots::Remove(int32_t device, std::vector<HostInputEvent>& out)
{
    Slot* slot = SlotOf(device);
    if (slot == nullptr)
        return;
    const int joystick = Joystick(*slot, m_Slots);
    for (int axis = 0; axis < kAxes; ++axis)
        out.push_back(JoystickEvent(HostInputEvent::kJoystickAxis, joystick, axis, 0.0f));
    // Runs to kButtons, so trigger buttons 15 and 16 are released too; held must be read before
    // the slot is reset.
    for (int button = 0; button < kButtons; ++button)
        if ((slot->held & (1u << button)) != 0)
            out.push_back(JoystickEvent(HostInputEvent::kJoystickButton, joystick, button, 0.0f));
    *slot = Slot{};
    TARNE_ASSERT(Validate());
}

void GameControllerSlots::SetButton(Slot& slot, int button, bool down, std::vector<HostInputEvent>& out)
{
    const uint32_t bit = 1u << button;
    // Axis calls this for each sample beyond a threshold; without this return a trigger held down
    // would repeat its press.
    if (((slot.held & bit) != 0) == down)
        return;
    slot.held = down ? (slot.held | bit) : (slot.held & ~bit);
    out.push_back(JoystickEvent(HostInputEvent::kJoystickButton, Joystick(slot, m_Slots), button, down ? 1.0f : 0.0f));
}

void GameControllerSlots::Axis(int32_t device, int axis, float value, std::vector<HostInputEvent>& out)
{
    Slot* slot = SlotOf(device);
    if (slot == nullptr || axis < 0 || axis >= kAxes)
        return;
    slot->axes[axis] = value;
    out.push_back(JoystickEvent(HostInputEvent::kJoystickAxis, Joystick(*slot, m_Slots), axis, value));
    if (axis != kLeftTriggerAxis && axis != kRightTriggerAxis)
        return;
    const int button = axis == kLeftTriggerAxis ? kLeftTriggerButton : kRightTriggerButton;
    // Between the thresholds neither branch runs: rising to 0.5 stays up, 0.6 presses, back at 0.5
    // stays down, 0.4 releases.
    if (value > kTriggerDown)
        SetButton(*slot, button, true, out);
    else if (value < kTriggerUp)
        SetButton(*slot, button, false, out);
}

void GameControllerSlots::Button(int32_t device, int button, bool down, std::vector<HostInputEvent>& out)
{
    Slot* slot = SlotOf(device);
    // Bits 15 and 16 belong to the triggers, hence the bound kControllerButtons rather than
    // kButtons.
    if (slot != nullptr && button >= 0 && button < kControllerButtons)
        SetButton(*slot, button, down, out);
}

bool GameControllerSlots::Validate() const
{
    for (int i = 0; i < kSlots; ++i)
    {
        const Slot& slot = m_Slots[i];
        if (!slot.used)
        {
            if (slot.held != 0)
                return false;
            for (const float value : slot.axes)
                if (value != 0.0f)
                    return false;
            continue;
        }
        if ((slot.held >> kButtons) != 0)
            return false;
        // Lookups stop at the first match, so a duplicate's later slot would never be reached.
        for (int j = i + 1; j < kSlots; ++j)
            if (m_Slots[j].used && m_Slots[j].device == slot.device)
                return false;
    }
    return true;
}
} // namespace Tarne
