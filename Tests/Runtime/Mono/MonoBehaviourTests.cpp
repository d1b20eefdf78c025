// Script behaviours through real frames: life-cycle calls in frame order and execution order,
// and the sequences that a script call cuts short.
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

// Object "b" is made first but has the later execution order, so the two orders give different
// texts: calls made on joining start with b, updates start with a.
TEST(MonoBehaviourLifeCycle, CallsRunInFrameOrderAndByExecutionOrder)
{
    ScriptedWorld world;
    world.Script("EarlyRecorder")->SetExecutionOrder(-5);
    world.Script("LateRecorder")->SetExecutionOrder(5);
    GameObject& late = world.MakeGameObject("b");
    ASSERT_NE(nullptr, world.AddScript(late, "LateRecorder"));
    GameObject& early = world.MakeGameObject("a");
    ASSERT_NE(nullptr, world.AddScript(early, "EarlyRecorder"));
    // Awake and OnEnable run inside AddScript, one object after the other, so the execution order
    // has no say in them yet.
    EXPECT_EQ("b.Awake b.OnEnable a.Awake a.OnEnable", world.Take());

    // Start comes from the start-of-frame pass, in the order of joining; the updates by order.
    const std::string updates = "a.FixedUpdate b.FixedUpdate a.Update b.Update a.LateUpdate b.LateUpdate";
    world.Frame();
    EXPECT_EQ("b.Start a.Start " + updates, world.Take());
    world.Frames(2);
    EXPECT_EQ(updates + " " + updates, world.Take());

    // OnDisable comes from the call itself and not from the next frame, as the text is taken
    // before any frame runs.
    late.Deactivate(0);
    EXPECT_EQ("b.OnDisable", world.Take());
    world.Frame();
    EXPECT_EQ("a.FixedUpdate a.Update a.LateUpdate", world.Take());
    Object::DestroyAndUnregister(&early);
    EXPECT_EQ("", world.Take()) << "destroying without the destroy notification calls nothing";
}
// Awake disables its own behaviour. What the sequence still owes, OnEnable and then Start, is put
// off until the behaviour is enabled and not lost.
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
    // Both switches happen between two frames. Their calls come at once, and the frame after them
    // adds one Update and no second Start.
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    world.Frame();
    EXPECT_EQ("OnDisable OnEnable Update", world.Take()) << "Awake and Start never run twice";
}

TEST(MonoBehaviourLifeCycle, DestroyingInsideAwakeEndsTheSequence)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    // The behaviour is gone by the time AddScript returns, so it gives null instead of a pointer
    // to a destroyed component.
    EXPECT_EQ(nullptr, world.AddScript(owner, "DestroysInAwake"));
    EXPECT_EQ("Awake OnDestroy", world.Take());
    world.Frames(2);
    EXPECT_EQ("", world.Take());
    EXPECT_EQ(1, owner.GetComponentCount()) << "only the transform is left";
}

// The first StartOnly has had its Start before the second is added, so the later texts speak for
// the second one alone. Disabling it before a frame withdraws the pending Start, and enabling it
// asks for a new one.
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
    // The component is added by hand, without AddScript, so that one behaviour can be given
    // several scripts in turn: none, an abstract class, a generic class and a usable one.
    MonoBehaviour* behaviour = CreateObject<MonoBehaviour>();
    owner.AddComponentInternal(behaviour);
    behaviour->SetScript(PPtr<MonoScript>());
    EXPECT_TRUE(capture.Contains("The referenced script on this Behaviour is missing!"));
    behaviour->SetScript(PPtr<MonoScript>(world.Script("AbstractScript")));
    EXPECT_TRUE(capture.Contains(
        "The class in script file named 'AbstractScript' is abstract. Change script to be not abstract!"));
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    // Without this the two warnings above would still be in the text that has to be empty for the
    // generic class.
    capture.Clear();
    behaviour->SetScript(PPtr<MonoScript>(world.Script("GenericScript`1")));
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    EXPECT_EQ("", capture.Text()) << "a generic class is left without instance silently";
    behaviour->SetScript(PPtr<MonoScript>(world.Script("StartOnly")));
    EXPECT_NE(nullptr, behaviour->GetInstance());
    // The link runs both ways: the managed instance leads back to the behaviour that holds it.
    EXPECT_EQ(behaviour, Scripting::ToNativeObject<MonoBehaviour>(behaviour->GetInstance()));
}
// What the log callback sees of each log entry; the console text is in a capture beside it.
struct ReportedLog
{
    int type;
    std::string message;
    std::string trace;
};
// The log callback is a plain function with no room for state of its own, so the entries have to
// live outside any object.
std::vector<ReportedLog> s_Reported;

// The callback's arguments come as message, trace, type, while the struct holds the type first.
void RecordLog(const std::string& message, const std::string& trace, int type)
{
    s_Reported.push_back({type, message, trace});
}

// Records log entries for as long as it lives. The entries and the callback are shared by the
// whole process, so there may be one recording at a time: a second would clear the first one's
// entries and, on leaving, take the callback away.
struct LogRecording
{
    LogRecording()
    {
        s_Reported.clear();
        SetLogCallback(&RecordLog, false);
    }
    ~LogRecording() { SetLogCallback(nullptr, false); }

    // The entries of that type so far.
    static std::vector<ReportedLog> Of(int type)
    {
        std::vector<ReportedLog> found;
        for (const ReportedLog& entry : s_Reported)
            if (entry.type == type)
                found.push_back(entry);
        return found;
    }
    // Empties both stores together, so that the console text and the entries cover the same
    // stretch of calls.
    void Clear()
    {
        s_Reported.clear();
        console.Clear();
    }
    TestSupport::LogCapture console;
};

// Keeps the line break: "a\nb" gives "a\n". A text without one gives the empty string, because
// npos + 1 wraps to 0.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }
// The text from the marker on; empty without it.
std::string FromMarker(const std::string& text, const char* marker)
{
    const size_t at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// One update list of script behaviours that act on the next one while the frame walks it.
TEST(MonoBehaviourLifeCycle, UpdatesOfOneFrameSeeWhatEarlierUpdatesDid)
{
    ScriptedWorld world;
    // Without a batch the frame would call the behaviours some other way, and the rest would not
    // exercise the run of script updates it is about.
    ASSERT_NE(nullptr, GetBehaviourManager()->GetUpdateBatch()) << "the runtime calls script updates in runs";
    world.Call(world.Class("UpdateNeighbour"), "Forget", nullptr);
    // All of these objects get the same script, and the expected texts tie each act to a name.
    // Where one behaviour acts on another, the target comes right after it, so it is still waiting
    // for its update when the act happens. Changing this order changes what is tested.
    const char* const names[] = {"first",     "thrower",   "after-throw", "disabler", "disabled",
                                 "destroyer", "destroyed", "deactivator", "deactivated", "toggler",
                                 "toggled",   "logger",    "last"};
    std::vector<GameObject*> made;
    std::vector<MonoBehaviour*> behaviours;
    for (const char* name : names)
    {
        made.push_back(&world.MakeGameObject(name));
        // Kept in the order of the names, so that index 1 is the thrower called directly further
        // down.
        behaviours.push_back(world.AddScript(*made.back(), "UpdateNeighbour"));
    }

    const std::string everyone =
        "first thrower after-throw disabler disabled destroyer destroyed deactivator deactivated toggler toggled "
        "logger last";
    world.Frame();
    EXPECT_EQ(everyone, world.Take()) << "each one's first update";

    LogRecording recording;
    world.Frame();
    // Of the 13 names, the disabled, destroyed, deactivated and toggled ones are missing, which
    // leaves 9. The behaviour right after the thrower is still called.
    EXPECT_EQ("first thrower after-throw disabler destroyer deactivator toggler logger last", world.Take())
        << "the exception is reported and the next one runs; behaviours that left the list are not called, "
           "one enabled again waits for the next frame";
    std::vector<ReportedLog> exceptions = LogRecording::Of(kLogTypeException);
    ASSERT_EQ(1u, exceptions.size());
    EXPECT_EQ("InvalidOperationException: update failed", exceptions[0].message);

    // The thrower and the logger act again in the coming frame; with the earlier entries dropped,
    // one entry of each type is expected.
    recording.Clear();
    world.Frame();
    EXPECT_EQ("first thrower after-throw disabler destroyer deactivator toggler logger last toggled", world.Take())
        << "enabled again, it joined at the end";
    // Has to be copied before the next Clear, which empties the console capture; it is compared
    // with the direct call's console below.
    const std::string frameConsole = recording.console.Text();
    const std::vector<ReportedLog> logs = LogRecording::Of(kLogTypeLog);
    ASSERT_EQ(1u, logs.size());
    exceptions = LogRecording::Of(kLogTypeException);
    ASSERT_EQ(1u, exceptions.size());

    // The script's frames, file and line are those of the behaviour's own call.
    recording.Clear();
    // Calls the thrower's Update on its own, outside the frame's run. The trace and file location
    // it yields are the measure for those of the frame.
    behaviours[1]->CallUpdateMethod(kUpdateMethod);
    EXPECT_EQ("thrower", world.Take());
    const std::string ownConsole = recording.console.Text();
    const std::vector<ReportedLog> own = LogRecording::Of(kLogTypeException);
    ASSERT_EQ(1u, own.size());
    EXPECT_NE(std::string::npos, FirstLine(own[0].trace).find("UpdateNeighbour.Update () (at ")) << own[0].trace;
    // The whole trace from the frame equals just the first line of the direct call's trace, line
    // break included, so the frame's run adds no lines of its own.
    EXPECT_EQ(FirstLine(own[0].trace), exceptions[0].trace);
    // Cuts from the marker to the end of that line, so that the comparison with the frame's
    // console covers the file and line and not the text around them.
    const std::string ownLocation = FirstLine(FromMarker(ownConsole, "(Filename: "));
    EXPECT_NE(std::string::npos, ownLocation.find("LifeCycleFixtures.cs Line: ")) << ownConsole;
    EXPECT_NE(std::string::npos, frameConsole.find(ownLocation)) << frameConsole;
    for (const std::string& text : {frameConsole, exceptions[0].trace, logs[0].message})
        EXPECT_EQ(std::string::npos, text.find("ScriptUpdateDispatcher")) << text;
    // Position 0 means that the message begins with the script's own frame; a dispatcher frame
    // ahead of it would move it.
    EXPECT_EQ(0u, logs[0].message.find("GameScripts.UpdateNeighbour:Update() (at ")) << logs[0].message;
    for (GameObject* go : made)
        DestroyObjectChecked(go, false);
}

// The same acts once the frames have settled, when the run takes the behaviours it took the frame
// before.
TEST(MonoBehaviourLifeCycle, UpdatesOfASettledFrameSeeWhatEarlierUpdatesDid)
{
    ScriptedWorld world;
    world.Call(world.Class("UpdateNeighbour"), "Forget", nullptr);
    // Holds the acts back for the first three frames, so all ten behaviours update three times and
    // the fourth frame is the first in which anything changes.
    world.Call(world.Class("UpdateNeighbour"), "ActLater", nullptr);
    const char* const names[] = {"disabler", "disabled", "thrower", "destroyer", "destroyed", "deactivator",
                                 "deactivated", "toggler", "toggled", "last"};
    std::vector<GameObject*> made;
    for (const char* name : names)
    {
        made.push_back(&world.MakeGameObject(name));
        ASSERT_NE(nullptr, world.AddScript(*made.back(), "UpdateNeighbour"));
    }
    const std::string everyone =
        "disabler disabled thrower destroyer destroyed deactivator deactivated toggler toggled last";

    LogRecording recording;
    world.Frames(3);
    EXPECT_EQ(everyone + " " + everyone + " " + everyone, world.Take());
    // Leaves the count of exceptions below to the fourth frame alone.
    recording.Clear();
    world.Frame();
    EXPECT_EQ("disabler thrower destroyer deactivator toggler last", world.Take());
    EXPECT_EQ(1u, LogRecording::Of(kLogTypeException).size()) << "the run goes on after the one that threw";
    world.Frame();
    // The toggled one missed a frame and rejoined behind "last". The frame after this must give
    // the same text, which shows that the changed list is then kept.
    EXPECT_EQ("disabler thrower destroyer deactivator toggler last toggled", world.Take());
    world.Frame();
    EXPECT_EQ("disabler thrower destroyer deactivator toggler last toggled", world.Take())
        << "the settled order again";
    for (GameObject* go : made)
        DestroyObjectChecked(go, false);
}

// Behaviours that go hand their delegates back; new ones get them, and the frame calls only those.
TEST(MonoBehaviourLifeCycle, ScriptUpdatesFollowBehavioursMadeAndDestroyedBetweenFrames)
{
    ScriptedWorld world;
    world.Call(world.Class("UpdateNeighbour"), "Forget", nullptr);
    std::vector<GameObject*> made;
    // Three rounds of 40 behaviours. From the second round on, the old set is destroyed just
    // before an equal number is made, with no frame between, so the next frame meets a list of the
    // same length with wholly different members.
    for (int round = 0; round < 3; ++round)
    {
        for (GameObject* go : made)
            DestroyObjectChecked(go, false);
        // The pointers are stale once the objects are destroyed; left in place they would be
        // destroyed again in the next round.
        made.clear();
        std::string expected;
        for (int i = 0; i < 40; ++i)
        {
            // The round is part of the name, "r0-0" up to "r2-39", so a call that reached a
            // behaviour of an earlier round would show in the text.
            const std::string name = "r" + std::to_string(round) + "-" + std::to_string(i);
            made.push_back(&world.MakeGameObject(name.c_str()));
            ASSERT_NE(nullptr, world.AddScript(*made.back(), "UpdateNeighbour"));
            expected += (expected.empty() ? "" : " ") + name;
        }
        // Two frames, because the first takes in the new behaviours and the second repeats a list
        // that has not changed.
        world.Frames(2);
        EXPECT_EQ(expected + " " + expected, world.Take()) << "round " << round;
    }
    for (GameObject* go : made)
        DestroyObjectChecked(go, false);
}

TEST(MonoBehaviourMessages, EngineMessagesArriveWithConvertedArguments)
{
    ScriptedWorld world;
    GameObject& owner = world.MakeGameObject("owner");
    GameObject& other = world.MakeGameObject("other");
    MonoBehaviour* behaviour = world.AddScript(owner, "EngineMessages");
    world.Frame();
    // The type says how the word is to be read: as an integer, a bool, the bits of a float or,
    // with a class id, a pointer to an object of that class.
    auto send = [&](const MessageIdentifier& message, int type, intptr_t word) {
        MessageData data;
        data.type = type;
        data.data = word;
        owner.SendMessage(message, data);
    };
    const float force = 2.5f;
    uint32_t forceBits;
    // The word must carry the float's bit pattern, 0x40200000 for 2.5. Converting the value to an
    // integer instead would send 2.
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
    // Two messages were sent and one arrived: the pause message gets through to a disabled
    // behaviour, the rendering one does not.
    EXPECT_EQ("paused False", world.Take()) << "a disabled behaviour gets no rendering messages";

    // The behaviour is still disabled here, so neither this message nor the coroutine it starts
    // needs an enabled one. The first part has run by the time the send returns; the rest waits
    // for a frame.
    send(kOnBecameVisible, kMessageNoData, 0);
    EXPECT_EQ("visible", world.Take());
    world.Frame();
    EXPECT_EQ("visible resumed", world.Take()) << "a message returning an enumerator runs as a coroutine";
}
} // namespace
} // namespace Tarne
