// Script behaviours through real frames: life-cycle calls in frame order and execution order,
// and the sequences that a script call cuts short.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

TEST(MonoBehaviourLifeCycle, CallsRunInFrameOrderAndByExecutionOrder)
{
    ScriptedWorld world;
    world.Script("EarlyRecorder")->SetExecutionOrder(-5);
    world.Script("LateRecorder")->SetExecutionOrder(5);
    GameObject& late = world.MakeGameObject("b");
    ASSERT_NE(nullptr, world.AddScript(late, "LateRecorder"));
    GameObject& early = world.MakeGameObject("a");
    ASSERT_NE(nullptr, world.AddScript(early, "EarlyRecorder"));
    EXPECT_EQ("b.Awake b.OnEnable a.Awake a.OnEnable", world.Take());

    // Start comes from the start-of-frame pass, in the order of joining; the updates by order.
    const std::string updates = "a.FixedUpdate b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate";
    world.Frame();
    EXPECT_EQ("b.Start a.Start " + updates, world.Take());
    world.Frames(2);
    EXPECT_EQ(updates + " " + updates, world.Take());

    late.Deactivate(0);
    EXPECT_EQ("b.OnDisable", world.Take());
    world.Frame();
    EXPECT_EQ("a.FixedUpdate a.Update a.LateUpdate", world.Take());
    Object::DestroyAndUnregister(&early);
    EXPECT_EQ("", world.Take()) << "destroying without the destroy notification calls nothing";
}
TEST(MonoBehaviourLifeCycle, DisablingInsideAwakeStopsTheSequenceUntilEnabled)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    MonoBehaviour* behaviour = world.AddScript(owner, "DisablesInAwake");
    ASSERT_NE(nullptr, behaviour);
    EXPECT_EQ("Awake OnDisable", world.Take()) << "taken off the lists inside Awake: no OnEnable";
    world.Frames(3);
    EXPECT_EQ("", world.Take()) << "no Start, no Update while disabled";

    behaviour->SetEnabled(true);
    EXPECT_EQ("OnEnable", world.Take());
    world.Frames(2);
    EXPECT_EQ("Start Update Update", world.Take()) << "Start once, then the updates";
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    world.Frame();
    EXPECT_EQ("OnDisable OnEnable Update", world.Take()) << "Awake and Start never run twice";
}

TEST(MonoBehaviourLifeCycle, DestroyingInsideAwakeEndsTheSequence)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    EXPECT_EQ(nullptr, world.AddScript(owner, "DestroysInAwake"));
    EXPECT_EQ("Awake OnDestroy", world.Take());
    world.Frames(2);
    EXPECT_EQ("", world.Take());
    EXPECT_EQ(1, owner.GetComponentCount()) << "only the transform is left";
}

TEST(MonoBehaviourLifeCycle, StartRunsWithoutUpdateAndADisableBeforeTheFrameCancelsIt)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    MonoBehaviour* onlyStart = world.AddScript(owner, "StartOnly");
    ASSERT_NE(nullptr, onlyStart);
    world.Frames(2);
    EXPECT_EQ("Start", world.Take()) << "on no update list, started by the delayed call";

    MonoBehaviour* held = world.AddScript(owner, "StartOnly");
    held->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ("", world.Take()) << "the pending Start was cancelled";
    held->SetEnabled(true);
    world.Frames(2);
    EXPECT_EQ("Start", world.Take());
}

TEST(MonoBehaviourLifeCycle, UnusableScriptsKeepNoInstanceAndWarn)
{
    ScriptedWorld world;
    TestSupport::LogCapture capture;
    GameObject& owner = world.MakeGameObject("owner");
    MonoBehaviour* behaviour = CreateObject<MonoBehaviour>();
    owner.AddComponentInternal(behaviour);
    behaviour->SetScript(PPtr<MonoScript>());
    EXPECT_TRUE(capture.Contains("The referenced script on this Behaviour is missing!"));
    behaviour->SetScript(PPtr<MonoScript>(world.Script("AbstractScript")));
    EXPECT_TRUE(capture.Contains(
        "The class in script file named 'AbstractScript' is abstract. Change script to be not abstract!"));
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    capture.Clear();
    behaviour->SetScript(PPtr<MonoScript>(world.Script("GenericScript`1")));
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    EXPECT_EQ("", capture.Text()) << "a generic class is left without instance silently";
    behaviour->SetScript(PPtr<MonoScript>(world.Script("StartOnly")));
    EXPECT_NE(nullptr, behaviour->GetInstance());
    EXPECT_EQ(behaviour, Scripting::ToNativeObject<MonoBehaviour>(behaviour->GetInstance()));
}
TEST(MonoBehaviourMessages, EngineMessagesArriveWithConvertedArguments)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    GameObject& other = world.MakeGameObject("other");
    MonoBehaviour* behaviour = world.AddScript(owner, "EngineMessages");
    world.Frame();
    auto send = [&](const MessageIdentifier& message, int type, intptr_t word) {
        MessageData data;
        data.type = type;
        data.data = word;
        owner.SendMessage(message, data);
    };
    const float force = 2.5f;
    uint32_t forceBits;
    std::memcpy(&forceBits, &force, sizeof(forceBits));
    send(kOnLevelWasLoaded, kMessageInt, 3);
    send(kOnApplicationPause, kMessageBool, 1);
    send(kOnJointBreak, kMessageFloat, static_cast<intptr_t>(forceBits));
    send(kOnParticleCollision, GameObject::kClassID, reinterpret_cast<intptr_t>(&other));
    send(kOnWillRenderObject, kMessageNoData, 0);
    EXPECT_EQ("level 3 paused True force 2.5 hit other render", world.Take());

    behaviour->SetEnabled(false);
    send(kOnWillRenderObject, kMessageNoData, 0);
    send(kOnApplicationPause, kMessageBool, 0);
    EXPECT_EQ("paused False", world.Take()) << "a disabled behaviour gets no rendering messages";

    send(kOnBecameVisible, kMessageNoData, 0);
    EXPECT_EQ("visible", world.Take());
    world.Frame();
    EXPECT_EQ("visible resumed", world.Take()) << "a message returning an enumerator runs as a coroutine";
}
} // namespace
} // namespace Tarne
