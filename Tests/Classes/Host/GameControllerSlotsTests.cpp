#include "Classes/Host/GameControllerSlots.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Tarne;

namespace
{
// "axis J A V" and "button J B V", one per event.
std::vector<std::string> Describe(const std::vector<HostInputEvent>& events)
{
    std::vector<std::string> lines;
    for (const HostInputEvent& e : events)
    {
        char line[64];
        snprintf(line, sizeof(line), "%s %d %d %g", e.type == HostInputEvent::kJoystickAxis ? "axis" : "button",
                 e.pointerID, e.key, static_cast<double>(e.x));
        lines.push_back(line);
    }
    return lines;
}
} // namespace

TEST(GameControllerSlots, DevicesTakeTheLowestFreeNumberAndKeepItUntilTheyGo)
{
    GameControllerSlots slots;
    std::vector<HostInputEvent> out;
    EXPECT_EQ(1, slots.Add(100));
    EXPECT_EQ(2, slots.Add(7));
    EXPECT_EQ(1, slots.Add(100)) << "a device already in keeps its number";
    slots.Remove(100, out);
    EXPECT_TRUE(slots.Validate());
    EXPECT_EQ(0, slots.Find(100));
    EXPECT_EQ(2, slots.Find(7));
    EXPECT_EQ(1, slots.Add(55)) << "the freed number is the lowest";
    for (int32_t device = 200; device < 209; ++device)
        EXPECT_EQ(device - 197, slots.Add(device));
    EXPECT_EQ(0, slots.Add(300)) << "all eleven taken: left out";
    EXPECT_EQ(0, slots.Find(300));
    EXPECT_TRUE(slots.Validate());

    // Unknown devices change nothing.
    out.clear();
    slots.Remove(300, out);
    slots.Axis(300, 0, 1.0f, out);
    slots.Button(300, 0, true, out);
    EXPECT_TRUE(out.empty());
}

TEST(GameControllerSlots, InputsBecomeJoystickEventsAndTheTriggersHoldButtons)
{
    GameControllerSlots slots;
    slots.Add(1);
    slots.Add(9);
    const struct
    {
        const char* what;
        bool button;
        int number;
        float value;
        std::vector<std::string> events;
    } steps[] = {
        {"a stick", false, 1, -0.5f, {"axis 2 1 -0.5"}},
        {"A", true, 0, 1.0f, {"button 2 0 1"}},
        {"A again: no repeat", true, 0, 1.0f, {}},
        {"dpad right", true, 14, 1.0f, {"button 2 14 1"}},
        {"misc: dropped", true, 15, 1.0f, {}},
        {"a paddle: dropped", true, 16, 1.0f, {}},
        {"left trigger halfway", false, 4, 0.5f, {"axis 2 4 0.5"}},
        {"past 0.55: held", false, 4, 0.6f, {"axis 2 4 0.6", "button 2 15 1"}},
        {"back to 0.5: still held", false, 4, 0.5f, {"axis 2 4 0.5"}},
        {"below 0.45: let go", false, 4, 0.4f, {"axis 2 4 0.4", "button 2 15 0"}},
        {"right trigger pulled", false, 5, 1.0f, {"axis 2 5 1", "button 2 16 1"}},
        {"an axis past the six: dropped", false, 6, 1.0f, {}},
        {"A up", true, 0, 0.0f, {"button 2 0 0"}},
    };
    for (const auto& step : steps)
    {
        std::vector<HostInputEvent> out;
        if (step.button)
            slots.Button(9, step.number, step.value > 0.5f, out);
        else
            slots.Axis(9, step.number, step.value, out);
        EXPECT_EQ(step.events, Describe(out)) << step.what;
    }

    // Going, it rests every axis and lets go of what it still held: dpad right and the trigger.
    std::vector<HostInputEvent> out;
    slots.Remove(9, out);
    EXPECT_EQ(std::vector<std::string>({"axis 2 0 0", "axis 2 1 0", "axis 2 2 0", "axis 2 3 0", "axis 2 4 0",
                                        "axis 2 5 0", "button 2 14 0", "button 2 16 0"}),
              Describe(out));
    EXPECT_TRUE(slots.Validate());
    EXPECT_EQ(2, slots.Add(9)) << "back in, nothing held";
    out.clear();
    slots.Button(9, 14, false, out);
    EXPECT_TRUE(out.empty());
}
