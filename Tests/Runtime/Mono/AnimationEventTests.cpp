// Animation events fired on the scripts of a game object: the argument each parameter kind gets,
// the refused signatures, inactive game objects and handlers that run as coroutines.
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/AnimationEventDispatch.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

// Fills the number and text fields with values that differ from each other, so the recorded value
// shows which field a handler was given.
AnimationEvent Event(const char* function)
{
    AnimationEvent event;
    event.functionName = function;
    event.floatParameter = 2.5f;
    event.intParameter = 3;
    event.data = "wave";
    return event;
}

// The fire function is a process-wide hook. It is set before each test and cleared afterwards,
// while the world still exists, so later tests do not dispatch into scripts by accident.
class AnimationEvents : public ::testing::Test
{
protected:
    void SetUp() override { SetFireEventFunction(&Scripting::DispatchAnimationEvent); }
    void TearDown() override { SetFireEventFunction(nullptr); }
    ScriptedWorld world;
};
} // namespace

TEST_F(AnimationEvents, EachParameterKindGetsItsField)
{
    GameObject& target = world.MakeGameObject("Target");
    ASSERT_NE(nullptr, world.AddScript(target, "EventReceiver"));
    GameObject& other = world.MakeGameObject("Other");
    // Any component can stand for its game object here: the event goes in through the Transform,
    // and the handlers on the script beside it hear it.
    Component& component = *target.QueryComponentByClassID(Transform::kClassID);
    TestSupport::LogCapture capture;
    struct Case
    {
        const char* function;
        const char* recorded;
    };
    const Case cases[] = {
        {"OnFloat", "float 2.5"},   {"OnInt", "int 3"},         {"OnText", "string wave"},
        {"OnMood", "enum Angry"},   {"OnNothing", "Target.nothing"}, {"OnTarget", "object Other"},
        {"OnEvent", "event True"},  {"NoSuchHandler", ""},
    };
    // NoSuchHandler runs through the same checks: a missing handler records nothing and logs
    // nothing, and FireEvent still returns true.
    for (const Case& c : cases)
    {
        AnimationEvent event = Event(c.function);
        // Refers to a different object than the one receiving the event, so "object Other" proves
        // that the handler got the parameter and not its own game object.
        event.objectReferenceParameter = PPtr<Object>(&other);
        EXPECT_TRUE(FireEvent(event, nullptr, component)) << c.function;
        EXPECT_EQ(c.recorded, world.Take()) << c.function;
        EXPECT_EQ(nullptr, event.stateSender);
    }
    EXPECT_EQ("", capture.Text());
}

TEST_F(AnimationEvents, TwoParametersAreRefusedPerScriptAndInactiveObjectsHearNothing)
{
    GameObject& target = world.MakeGameObject("Target");
    world.AddScript(target, "EventReceiver");
    world.AddScript(target, "QuietEventReceiver");
    Component& component = *target.QueryComponentByClassID(Transform::kClassID);
    TestSupport::LogCapture capture;
    AnimationEvent event = Event("OnTwo");
    EXPECT_TRUE(FireEvent(event, nullptr, component));
    EXPECT_TRUE(capture.Contains("Failed to call AnimationEvent OnTwo of class EventReceiver.\nThe function must "
                                 "have either 0 or 1 parameters and the parameter can only be: string, float, int, "
                                 "enum, Object and AnimationEvent."));
    // The refusal concerns one script. The second script on the same object still gets its call,
    // and FireEvent still reports true.
    EXPECT_EQ("quiet two", world.Take());

    target.Deactivate(0);
    // The previous test shows that this handler works on an active object, so the silence here
    // comes from the deactivation.
    AnimationEvent nothing = Event("OnNothing");
    EXPECT_FALSE(FireEvent(nothing, nullptr, component));
    EXPECT_EQ("", world.Take());
}

TEST_F(AnimationEvents, HandlersReturningEnumeratorsRunAsCoroutines)
{
    GameObject& target = world.MakeGameObject("Target");
    world.AddScript(target, "EventReceiver");
    world.Frame();
    Component& component = *target.QueryComponentByClassID(Transform::kClassID);
    // The handler's first step runs inside FireEvent, before any frame; the rest follows in the
    // next frame like any other coroutine.
    AnimationEvent event = Event("OnRoutine");
    EXPECT_TRUE(FireEvent(event, nullptr, component));
    EXPECT_EQ("routine", world.Take());
    world.Frame();
    EXPECT_EQ("routine resumed", world.Take());
}
} // namespace Tarne
