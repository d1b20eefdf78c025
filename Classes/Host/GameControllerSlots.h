#pragma once
// The joystick numbers the desktop host gives its game controllers, and their inputs as host
// events in the numbering SdlHost.h lists. A controller that comes takes the lowest free number of
// 1..11 and keeps it until it goes; its going rests its axes and releases the buttons it held, so
// nothing stays pressed. Controllers are told apart by the platform's device id. Main thread only.

#include "Classes/Host/Host.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class GameControllerSlots
{
public:
    static constexpr int kSlots = 11; // joysticks 1..11
    static constexpr int kAxes = 6;
    static constexpr int kControllerButtons = 15; // the controller's own buttons, 0..14
    static constexpr int kLeftTriggerButton = 15;
    static constexpr int kRightTriggerButton = 16;
    static constexpr int kButtons = 17;
    static constexpr int kLeftTriggerAxis = 4;
    static constexpr int kRightTriggerAxis = 5;
    // A trigger's button goes down past this much of its travel and up below kTriggerUp, so a
    // trigger resting near the middle does not chatter.
    static constexpr float kTriggerDown = 0.55f;
    static constexpr float kTriggerUp = 0.45f;

    // The device's joystick number: its own when it is in already, else the lowest free one; 0
    // when all eleven are taken (the device is left out).
    int Add(int32_t device);
    // 0 for a device that has no number.
    int Find(int32_t device) const;
    // Frees the device's number; out gets every axis at rest and a release for each held button.
    void Remove(int32_t device, std::vector<HostInputEvent>& out);
    // axis 0..5, value -1..1 for the sticks and 0..1 for the triggers; a trigger crossing its
    // thresholds adds its button. Nothing for a device without a number or another axis.
    void Axis(int32_t device, int axis, float value, std::vector<HostInputEvent>& out);
    // Buttons 0..14; the controller's further buttons are dropped, and so is a repeated state.
    void Button(int32_t device, int button, bool down, std::vector<HostInputEvent>& out);

    // Each device holds one number at most, and only numbered slots hold buttons or axes.
    bool Validate() const;

private:
    struct Slot
    {
        bool used = false;
        int32_t device = 0;
        uint32_t held = 0; // bit b: button b is down
        float axes[kAxes] = {};
    };
    Slot* SlotOf(int32_t device);
    static int Joystick(const Slot& slot, const Slot* first) { return static_cast<int>(&slot - first) + 1; }
    void SetButton(Slot& slot, int button, bool down, std::vector<HostInputEvent>& out);

    Slot m_Slots[kSlots];
};
} // namespace Tarne
