// The script fields of script behaviours: stored after the behaviour's own fields, read into the
// instance of the script read, and present when the copy wakes.
#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingObjectLayout.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

// Members are built in the order they are declared, so the world exists before its objects and
// hero exists before AddScript. AddScript wakes the script at once, with its fields still at their
// defaults, and the constructor then fills them.
struct FilledBehaviour
{
    ScriptedWorld world;
    GameObject& ally = world.MakeGameObject("ally");
    GameObject& hero = world.MakeGameObject("hero");
    MonoBehaviour* behaviour = world.AddScript(hero, "FieldsInAwake");

    FilledBehaviour()
    {
        EXPECT_NE(nullptr, behaviour);
        // Taking the log also empties it. Consuming this first Awake here means a later Take in a
        // test holds just what the copy reported.
        EXPECT_EQ("Awake 0  0 none -1 0", world.Take());
        world.Call(*behaviour, "Fill", {Scripting::GetOrCreateManagedObject(&ally)});
    }
};

// A behaviour a loading thread produces and reads; not registered yet.
Object* ReadOnLoadingThread(const std::vector<uint8_t>& data)
{
    // The lambda writes through a reference to this local. The join below ends the thread before
    // the value is returned, so neither the reference nor data can dangle and the write is visible
    // here.
    Object* produced = nullptr;
    std::thread loader([&] {
        produced = Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateFromLoadingThread);
        ReadObjectFromVector(*produced, data, TransferOptionThreadedLoad);
    });
    loader.join();
    return produced;
}

TEST(ScriptBehaviourFields, TypeTreeHoldsTheBehaviourFieldsThenTheScriptFields)
{
    FilledBehaviour filled;
    TypeTree root;
    GenerateTypeTree(*filled.behaviour, root);
    EXPECT_EQ("MonoBehaviour", root.m_Type);
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children)
        names.push_back(child.m_Name);
    // The order matters as much as the names, since it is also the order of the stored bytes. A
    // test below patches m_Script at a fixed offset that rests on the two fields in front of it.
    EXPECT_EQ((std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name", "level", "title", "spot",
                                        "friend", "marks", "secret"}),
              names);
    EXPECT_EQ("PPtr<$GameObject>", TypeTree::FindChildByPath(root, "friend")->m_Type);
}

TEST(ScriptBehaviourFields, ReadBuildsTheInstanceOfTheStoredScriptAndFillsIt)
{
    FilledBehaviour filled;
    std::vector<uint8_t> data;
    WriteObjectToVector(*filled.behaviour, data);

    MonoBehaviour* copy = CreateObject<MonoBehaviour>();
    ReadObjectFromVector(*copy, data);
    ASSERT_NE(nullptr, copy->GetInstance());
    EXPECT_EQ(filled.behaviour->GetScriptClass(), copy->GetScriptClass());
    // Storing the copy again and comparing bytes covers each stored field at once, including the
    // references, which are stored as ids.
    std::vector<uint8_t> again;
    WriteObjectToVector(*copy, again);
    EXPECT_EQ(data, again);
    Object::DestroyAndUnregister(copy);
}

TEST(ScriptBehaviourFields, LoadingThreadReadsIntoAnInstanceThatAwakeFromLoadBinds)
{
    FilledBehaviour filled;
    std::vector<uint8_t> data;
    WriteObjectToVector(*filled.behaviour, data);

    Object* produced = nullptr;
    // Starts as true so that the expected false has to come from the loading thread. The question
    // is asked inside the lambda because it concerns the thread that asks it.
    bool attachedAfter = true;
    std::thread loader([&] {
        produced = Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateFromLoadingThread);
        ReadObjectFromVector(*produced, data, TransferOptionThreadedLoad);
        attachedAfter = Scripting::IsCurrentThreadAttached();
    });
    loader.join();
    ASSERT_NE(nullptr, produced);
    EXPECT_FALSE(attachedAfter) << "the loading thread is detached after the read";
    auto* copy = static_cast<MonoBehaviour*>(produced);
    EXPECT_EQ(nullptr, copy->GetInstance()) << "bound on the main thread only";
    Object::RegisterInstanceID(copy);
    copy->AwakeFromLoad(PersistentManager::kAwakeLoadedThreaded);
    ASSERT_NE(nullptr, copy->GetInstance());
    // The script logs its values from within Awake, so this text shows that the stored fields were
    // in the instance before Awake ran, not merely afterwards.
    EXPECT_EQ("Awake 12 knight 3 ally 2 25", filled.world.Take());
    EXPECT_EQ(filled.behaviour->GetScriptClass(), copy->GetScriptClass());
    std::vector<uint8_t> again;
    WriteObjectToVector(*copy, again);
    EXPECT_EQ(data, again);
    Object::DestroyAndUnregister(copy);
}

TEST(ScriptBehaviourFields, LoadingThreadFindsTheClassOfAScriptThatHasNotWokenYet)
{
    FilledBehaviour filled;
    // The same behaviour stored with a script read alongside it, whose cache is not built yet.
    MonoScript* unwoken = CreateObject<MonoScript>();
    // These names lead to the same class as the behaviour's own script, so the stored field bytes
    // still fit although the script object is a different one.
    unwoken->SetNames("FieldsInAwake", "GameScripts", "TarneEngineTests.dll");
    std::vector<uint8_t> data;
    WriteObjectToVector(*filled.behaviour, data);
    const int scriptID = filled.behaviour->GetScriptPPtr().GetInstanceID();
    const int unwokenID = unwoken->GetInstanceID();
    ASSERT_GE(data.size(), 16u);
    // m_GameObject takes eight bytes, an id and a path of four each, and m_Enabled takes one byte
    // plus three of padding, so the id of m_Script starts at 12. The check stops the test if that
    // layout moves, before the patch overwrites something else.
    ASSERT_EQ(0, std::memcmp(data.data() + 12, &scriptID, 4)) << "m_Script after m_GameObject and m_Enabled";
    std::memcpy(data.data() + 12, &unwokenID, 4);

    Object* produced = ReadOnLoadingThread(data);
    ASSERT_NE(nullptr, produced);
    unwoken->Rebuild(); // the script wakes before the behaviour
    Object::RegisterInstanceID(produced);
    produced->AwakeFromLoad(PersistentManager::kAwakeLoadedThreaded);
    EXPECT_EQ("Awake 12 knight 3 ally 2 25", filled.world.Take());
    Object::DestroyAndUnregister(produced);
    Object::DestroyAndUnregister(unwoken);
}

TEST(ScriptBehaviourFields, AScriptObjectReadOnALoadingThreadIsOneObjectThatWakesOnTheMainThread)
{
    ScriptedWorld world;
    world.Script("Journal");
    MonoObject* journal = CreateScriptableObjectInstance(world.Class("Journal"), nullptr);
    ASSERT_NE(nullptr, journal);
    // The native object is reached through the managed one, because the creating call hands back
    // the script instance.
    auto* original = static_cast<MonoBehaviour*>(Scripting::GetCachedPtrOfManaged(journal));
    EXPECT_EQ("Awake OnEnable", world.Take());
    std::vector<uint8_t> data;
    WriteObjectToVector(*original, data);

    TestSupport::LogCapture capture;
    Object* produced = ReadOnLoadingThread(data);
    ASSERT_NE(nullptr, produced);
    EXPECT_EQ("", world.Take()) << "the instance's constructor made no script object of its own";
    EXPECT_FALSE(capture.Contains("must be instantiated")) << capture.Text();
    Object::RegisterInstanceID(produced);
    produced->AwakeFromLoad(PersistentManager::kAwakeLoadedThreaded);
    auto* copy = static_cast<MonoBehaviour*>(produced);
    ASSERT_NE(nullptr, copy->GetInstance());
    // The link must hold in both directions. If the instance's constructor had made a native
    // object of its own, the instance would point at that one instead of at the copy.
    EXPECT_EQ(copy, Scripting::GetCachedPtrOfManaged(copy->GetInstance()));
    EXPECT_EQ("Awake OnEnable", world.Take());
    Object::DestroyAndUnregister(copy);
    Object::DestroyAndUnregister(original);
}

TEST(ScriptBehaviourFields, CopiesWakeWithTheStoredValues)
{
    FilledBehaviour filled;
    // Cloning the hero copies its script component and wakes it on this thread. The ally is not
    // part of the cloned object, yet the copy still reports it as its friend.
    Object* clone = CloneObject(filled.hero);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ("Awake 12 knight 3 ally 2 25", filled.world.Take());
}
} // namespace
} // namespace Tarne
