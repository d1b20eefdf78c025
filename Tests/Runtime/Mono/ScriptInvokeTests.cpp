// Delayed script calls by name.
#include "Tests/Runtime/Mono/ScriptedWorld.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

TEST(ScriptInvoke, InvokeOnceRepeatAndCancelByName)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    MonoBehaviour* invoker = world.AddScript(owner, "Invoker");
    world.Frame();
    world.Call(*invoker, "Schedule");
    world.Frame();
    EXPECT_EQ("tick", world.Take()) << "a delay of 0 is due in the next pass";
    // Repeats count from the time a tick was due, not from the frame that ran it: due at 0, the
    // next are due at 0.04 and 0.08. Ping, due at 0.05, falls between frames and runs in the one
    // at 0.06, hence between the two ticks.
    world.Frames(3); // 0.04, 0.06 and 0.08 s after scheduling
    EXPECT_EQ("tick ping tick", world.Take()) << "ping after 0.05 s, tick every 0.04 s";
    world.Call(*invoker, "StopTicks");
    // Five frames of 0.02 s span two tick periods, so a surviving repeat would show.
    world.Frames(5);
    EXPECT_EQ("", world.Take());
}

TEST(ScriptInvoke, RepeatRatesOtherThanZeroMustExceedTheMinimum)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    MonoBehaviour* invoker = world.AddScript(owner, "Invoker");
    world.Call(*invoker, "TryRates");
    const std::string refused = "Invoke repeat rate has to be larger than 0.00001F)";
    // One call tries four rates: the first is accepted, the other three are refused with the same
    // text.
    EXPECT_EQ("accepted " + refused + " " + refused + " " + refused, world.Take());
}
} // namespace
} // namespace Tarne
