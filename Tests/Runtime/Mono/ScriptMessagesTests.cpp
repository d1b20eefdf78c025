// Methods called by name on the scripts of game objects: argument conversion, the relatives that
// walk the hierarchy, and messages queued by native code on any thread.
#include "Classes/SendMessageQueue.h"
#include "Libraries/ScriptMessageDelivery.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <mono/metadata/object.h>

#include <thread>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

TEST(SendMessage, ConvertsTheArgumentToTheParameterOrFallsBackToReflection)
{
    ScriptedWorld world;
    GameObject& target = world.MakeGameObject("Target");
    ASSERT_NE(nullptr, world.AddScript(target, "MessageReceiver"));
    TestSupport::LogCapture capture;
    struct Case
    {
        const char* method;
        MonoObject* argument;
        const char* recorded;
    };
    // Float to int drops the fraction towards zero: -2.7 gives -2, where rounding down would give
    // -3. Each case runs alone and its record is taken before the next, so a wrong conversion is
    // reported against its own method name.
    const Case cases[] = {
        {"TakeFloat", ScriptedWorld::Box(3), "float 3"},
        {"TakeInt", ScriptedWorld::Box(2.7f), "int 2"},
        {"TakeInt", ScriptedWorld::Box(-2.7f), "int -2"},
        {"TakeInt", ScriptedWorld::Box(5), "int 5"},
        {"TakeString", ScriptedWorld::Text("text"), "string text"},
        {"TakeLong", ScriptedWorld::Box(7), "long 7"},            // no direct conversion: through InvokeMember
        {"TakeNothing", ScriptedWorld::Box(1), "Target.nothing"}, // the argument is ignored
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Scripting::SendMessageToGameObject(target, c.method, c.argument)) << c.method;
        EXPECT_EQ(c.recorded, world.Take()) << c.method;
    }
    // Has to come before the failing calls below, because the capture keeps collecting. It shows
    // that neither the InvokeMember route nor an ignored argument logs anything.
    EXPECT_EQ("", capture.Text());

    // A true result means that a script has a method of that name, not that the call went through.
    // With a null argument TakeInt is found but not run: the mismatch goes to the log, and the
    // empty record further down confirms that no body ran.
    EXPECT_TRUE(Scripting::SendMessageToGameObject(target, "TakeInt", nullptr));
    EXPECT_TRUE(capture.Contains("Failed to call function TakeInt of class MessageReceiver\n"
                                 "Calling function TakeInt with no parameters but the function requires 1."));
    EXPECT_TRUE(Scripting::SendMessageToGameObject(target, "TwoParameters", ScriptedWorld::Box(1)));
    EXPECT_TRUE(capture.Contains("Calling function TwoParameters with 1 parameter but the function requires 2."));
    EXPECT_EQ("", world.Take());
    // False is kept for the case where no script on the object has the method.
    EXPECT_FALSE(Scripting::SendMessageToGameObject(target, "NoSuchMethod", nullptr));
}

TEST(SendMessage, StopsWhenACallDestroysTheGameObjectAndSkipsInactiveOnes)
{
    ScriptedWorld world;
    GameObject& target = world.MakeGameObject("Target");
    world.AddScript(target, "MessageReceiver");
    // A second script of the same class gives the destroying call at the end something to skip.
    world.AddScript(target, "MessageReceiver");
    EXPECT_TRUE(Scripting::SendMessageToGameObject(target, "TakeNothing", nullptr));
    EXPECT_EQ("Target.nothing Target.nothing", world.Take()) << "every script with the method, in component order";

    GameObject& hidden = world.MakeGameObject("Hidden");
    world.AddScript(hidden, "MessageReceiver");
    hidden.Deactivate(0);
    EXPECT_FALSE(Scripting::SendMessageToGameObject(hidden, "TakeNothing", nullptr));

    // Still true, since the first script did receive the call. The call destroys target, so the
    // reference is not used after this point.
    EXPECT_TRUE(Scripting::SendMessageToGameObject(target, "DestroyOwner", nullptr));
    EXPECT_EQ("Target.destroy", world.Take()) << "the second script is not called";
}

TEST(SendMessage, UpwardsAndBroadcastWalkTheHierarchy)
{
    ScriptedWorld world;
    GameObject& root = world.MakeGameObject("root");
    GameObject& child = world.MakeGameObject("child");
    GameObject& grandchild = world.MakeGameObject("grandchild");
    GameObject& sibling = world.MakeGameObject("sibling");
    // Parenting is a relation between Transform components, so both game objects are first
    // resolved to theirs.
    auto parent = [](GameObject& go, GameObject& to) {
        static_cast<Transform*>(go.QueryComponentByClassID(Transform::kClassID))
            ->SetParent(static_cast<Transform*>(to.QueryComponentByClassID(Transform::kClassID)));
    };
    // The tree is root with the children child and sibling, and grandchild below child. Sibling is
    // attached last, which is why a broadcast reaches it after the whole child subtree.
    parent(child, root);
    parent(grandchild, child);
    parent(sibling, root);
    for (GameObject* go : {&root, &child, &grandchild, &sibling})
        world.AddScript(*go, "MessageReceiver");

    EXPECT_TRUE(Scripting::SendMessageUpwards(grandchild, "TakeNothing", nullptr));
    EXPECT_EQ("grandchild.nothing child.nothing root.nothing", world.Take());
    EXPECT_TRUE(Scripting::BroadcastMessage(root, "TakeNothing", nullptr));
    EXPECT_EQ("root.nothing child.nothing grandchild.nothing sibling.nothing", world.Take()) << "depth first";
    // Only child is deactivated, yet grandchild drops out of the broadcast with it.
    child.Deactivate(0);
    EXPECT_TRUE(Scripting::BroadcastMessage(root, "TakeNothing", nullptr));
    EXPECT_EQ("root.nothing sibling.nothing", world.Take()) << "an inactive subtree receives nothing";
}

TEST(SendMessage, AMethodReturningAnEnumeratorStartsACoroutine)
{
    ScriptedWorld world;
    GameObject& target = world.MakeGameObject("Target");
    world.AddScript(target, "MessageReceiver");
    world.Frame();
    EXPECT_TRUE(Scripting::SendMessageToGameObject(target, "Spawned", nullptr));
    EXPECT_TRUE(Scripting::SendMessageToGameObject(target, "NotAsCoroutine", nullptr));
    EXPECT_EQ("spawned", world.Take()) << "a method declared to return object starts none";
    // NotAsCoroutine leaves no record at its call or in this frame, so both records belong to the
    // single coroutine that Spawned started.
    world.Frame();
    EXPECT_EQ("spawned resumed", world.Take());
}

// The shell's seam: the frame drains the queue where the player's shell does.
class DrainingShell final : public ShellServices
{
public:
    // The unqualified call is the free function that empties the native queue, so queued messages
    // run on the thread that runs the frame.
    void DrainSendMessageQueue() override { SendMessage(); }
};

TEST(NativeScriptMessages, QueuedOnAnotherThreadArriveNextFrameInOrder)
{
    ScriptedWorld world;
    DrainingShell shell;
    EngineServices services{};
    // The services hold a bare pointer to a shell on this stack, so they have to be reset before
    // the test returns. The checks in between are EXPECTs, which do not return early, so the reset
    // at the end is reached.
    services.shell = &shell;
    SetEngineServices(services);
    InstallScriptMessageDelivery();
    GameObject& target = world.MakeGameObject("Target");
    world.AddScript(target, "MessageReceiver");
    world.Frame();

    // The producer only queues. One thread sends all three messages, which fixes their order, and
    // the join makes sure that all of them are queued before the frame runs.
    std::thread producer([] {
        SendScriptMessage("Target", "Receive", "first");
        SendScriptMessage("Target", "Receive", "second");
        SendScriptMessage("Target", "Forward", "third");
    });
    producer.join();
    EXPECT_EQ("", world.Take()) << "nothing before the frame";
    world.Frame();
    // Handling "third" sends a further message, "forwarded", which arrives within the same frame,
    // after the record of the call that sent it. The queue is therefore empty afterwards, with
    // nothing left for a later frame.
    EXPECT_EQ("got first got second forward third got forwarded", world.Take());
    EXPECT_EQ(0u, GetSendMessageQueue().Size());
    ResetEngineServices();
}

TEST(NativeScriptMessages, NamesOnlyFindObjectsAndTheirOwnScriptMethods)
{
    ScriptedWorld world;
    GameObject& target = world.MakeGameObject("Target");
    world.AddScript(target, "MessageReceiver");
    using Scripting::NativeMessageResult;
    struct Case
    {
        const char* object;
        const char* method;
        NativeMessageResult result;
    };
    // A leading slash is accepted for a root object, while an empty name finds nothing. The object
    // is looked up before the method, so the two kinds of failure stay distinct.
    const Case cases[] = {
        {"Target", "Receive", NativeMessageResult::kDelivered},
        {"/Target", "Receive", NativeMessageResult::kDelivered},
        {"DivevuvIrudoda", "Receive", NativeMessageResult::kObjectNotFound},
        {"", "Receive", NativeMessageResult::kObjectNotFound},
        {"Target", "NoSuchMethod", NativeMessageResult::kNoReceiver},
        // Engine methods of the script's base classes and constructors are not reachable by name.
        {"Target", "StopCoroutine", NativeMessageResult::kNoReceiver},
        {"Target", "SendMessage", NativeMessageResult::kNoReceiver},
        {"Target", "GetInstanceID", NativeMessageResult::kNoReceiver},
        {"Target", ".ctor", NativeMessageResult::kNoReceiver},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, Scripting::DeliverNativeScriptMessage(c.object, c.method, ScriptMessageArgument::Text("x")))
            << c.object << " " << c.method;
    // Two records for the two delivered cases: a refused name runs no script code.
    EXPECT_EQ("got x got x", world.Take());

    InstallScriptMessageDelivery();
    TestSupport::LogCapture capture;
    // Through the queue there is no result to return, so each failure becomes a log line instead.
    // Both messages are queued before the drain, which shows that a missing object does not stop
    // the message behind it.
    SendScriptMessage("DivevuvIrudoda", "GetReward", "");
    SendScriptMessage("Target", "NoSuchMethod", "");
    SendMessage();
    EXPECT_TRUE(capture.Contains("SendMessage: object DivevuvIrudoda not found!"));
    EXPECT_TRUE(capture.Contains("SendMessage: object Target does not have receiver for function NoSuchMethod!"));
}

// Sets the type alone; the caller fills in the value field that goes with it.
ScriptMessageArgument Tagged(ScriptMessageArgument::Type type)
{
    ScriptMessageArgument argument;
    argument.type = type;
    return argument;
}

const char* ClassNameOf(MonoObject* object)
{
    // The null branch lets a failed conversion show up as a readable string mismatch instead of a
    // read through a null object.
    return object != nullptr ? mono_class_get_name(mono_object_get_class(object)) : "null";
}

TEST(NativeScriptMessages, EveryArgumentKindConvertsAndDeepNestingBecomesNull)
{
    ScriptedWorld world;
    ScriptMessageArgument integer = Tagged(ScriptMessageArgument::kInteger);
    integer.intValue = 25;
    MonoObject* boxed = Scripting::ConvertScriptMessageArgument(integer);
    // An ASSERT, because the next line unboxes the object and reads it as an int32_t, which is
    // valid only for a boxed Int32.
    ASSERT_STREQ("Int32", ClassNameOf(boxed));
    EXPECT_EQ(25, *static_cast<int32_t*>(mono_object_unbox(boxed)));

    ScriptMessageArgument real = Tagged(ScriptMessageArgument::kFloat);
    real.floatValue = 2.5f;
    boxed = Scripting::ConvertScriptMessageArgument(real);
    ASSERT_STREQ("Single", ClassNameOf(boxed));
    EXPECT_EQ(2.5f, *static_cast<float*>(mono_object_unbox(boxed)));

    // Text made of digits stays a string; nothing parses it into a number.
    EXPECT_STREQ("String", ClassNameOf(Scripting::ConvertScriptMessageArgument(ScriptMessageArgument::Text("25"))));
    EXPECT_EQ(nullptr, Scripting::ConvertScriptMessageArgument(ScriptMessageArgument{}));
    // A type value with no conversion of its own gives null, the same result as a default
    // argument.
    EXPECT_EQ(nullptr, Scripting::ConvertScriptMessageArgument(Tagged(static_cast<ScriptMessageArgument::Type>(9))));

    // Eleven nested arrays, each but the innermost holding an integer too: values at the first
    // ten levels convert, everything at the eleventh is null.
    ScriptMessageArgument nested = Tagged(ScriptMessageArgument::kArray);
    // Builds from the inside out: each of the ten passes wraps the array so far in a new one
    // beside the integer 25. With the empty array from the start that makes eleven, and nested
    // ends up as the outermost.
    for (int level = 1; level < 11; ++level)
    {
        ScriptMessageArgument outer = Tagged(ScriptMessageArgument::kArray);
        outer.arrayValue = {integer, nested};
        nested = outer;
    }
    MonoObject* current = Scripting::ConvertScriptMessageArgument(nested);
    // On entry to each pass, current is the array at depth level. Element 0 is the integer and
    // element 1 the next array down, so nine passes end with current at level 10, which is checked
    // separately because its elements are expected to be null.
    for (int level = 1; level < 10; ++level)
    {
        ASSERT_STREQ("Object[]", ClassNameOf(current)) << "level " << level;
        MonoArray* array = reinterpret_cast<MonoArray*>(current);
        ASSERT_EQ(2u, mono_array_length(array));
        EXPECT_STREQ("Int32", ClassNameOf(mono_array_get(array, MonoObject*, 0)));
        current = mono_array_get(array, MonoObject*, 1);
    }
    ASSERT_STREQ("Object[]", ClassNameOf(current)) << "level 10";
    MonoArray* tenth = reinterpret_cast<MonoArray*>(current);
    // The limit counts the depth of any value, not only of arrays: the plain integer 25 inside the
    // tenth array is lost just as the eleventh array is. The tenth array itself keeps its place
    // and is not replaced by null.
    EXPECT_EQ(nullptr, mono_array_get(tenth, MonoObject*, 0)) << "level 11 is too deep";
    EXPECT_EQ(nullptr, mono_array_get(tenth, MonoObject*, 1)) << "level 11 is too deep";
}
} // namespace
} // namespace Tarne
