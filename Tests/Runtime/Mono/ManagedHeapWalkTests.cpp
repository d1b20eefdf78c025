// The unused-asset collection with the managed-heap walk over the real script runtime: script
// objects that only managed memory still reaches survive it, the rest are unloaded and hear
// OnDisable first.
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"

#include <gtest/gtest.h>

#include <mono/metadata/mono-gc.h>

#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

int HoldWith(ScriptedWorld& world, const char* method)
{
    MonoObject* id = world.Call(world.Class("HeapHolders"), method, nullptr);
    return id != nullptr ? *static_cast<int*>(mono_object_unbox(id)) : 0;
}

const char* const kStaticHolders[] = {"HoldInStatic",        "HoldInList",    "HoldInStructArray",
                                      "HoldInStaticStruct",  "HoldInChain",   "HoldInClosure",
                                      "HoldInDictionary",    "HoldInGenericStatic"};

TEST(ManagedHeapWalk, AssetsReachedOnlyFromStaticsSurviveAndTheOthersAreUnloadedWithOnDisable)
{
    ScriptedWorld world;
    world.Script("HeldAsset"); // the project's script of the held assets
    std::vector<int> held;
    for (const char* holder : kStaticHolders)
        held.push_back(HoldWith(world, holder));
    const int dropped = HoldWith(world, "HoldNowhere");
    world.Take();
    // Objects move in a full collection: the walk must find them where they are now.
    mono_gc_collect(mono_gc_max_generation());

    UnloadUnusedAssets(true);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_NE(nullptr, Object::FindLoadedObject(held[i])) << kStaticHolders[i];
    EXPECT_EQ(nullptr, Object::FindLoadedObject(dropped));
    EXPECT_EQ("OnDisable nowhere", world.Take());

    // Without the walk nothing managed keeps them.
    UnloadUnusedAssets(false);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(nullptr, Object::FindLoadedObject(held[i])) << kStaticHolders[i];
    world.Call(world.Class("HeapHolders"), "Clear", nullptr);
}

TEST(ManagedHeapWalk, ScriptFieldsAndRunningCoroutinesKeepTheirAssets)
{
    ScriptedWorld world;
    world.Script("HeldAsset"); // the project's script of the held assets
    GameObject& holder = world.MakeGameObject("Holder");
    MonoBehaviour* behaviour = world.AddScript(holder, "HeapHoldingBehaviour");
    ASSERT_NE(nullptr, behaviour);
    const auto idOf = [](MonoObject* boxed) { return *static_cast<int*>(mono_object_unbox(boxed)); };
    const int inField = idOf(world.Call(*behaviour, "HoldInField"));
    const int inCoroutine = idOf(world.Call(*behaviour, "HoldInCoroutine"));
    world.Frames(2);
    mono_gc_collect(mono_gc_max_generation());

    UnloadUnusedAssets(true);
    EXPECT_NE(nullptr, Object::FindLoadedObject(inField)) << "a field that is not serialized";
    EXPECT_NE(nullptr, Object::FindLoadedObject(inCoroutine)) << "a running coroutine's local";

    behaviour->StopAllCoroutines();
    UnloadUnusedAssets(true);
    EXPECT_NE(nullptr, Object::FindLoadedObject(inField));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(inCoroutine)) << "the coroutine ended";
    Object::DestroyAndUnregister(&holder);
}

TEST(ManagedHeapWalk, AScriptObjectThatDestroysItselfInOnDisableIsUnloadedOnce)
{
    ScriptedWorld world;
    world.Script("HeldAsset"); // the project's script of the held assets
    const int destroying = HoldWith(world, "HoldNowhereDestroyingItself");
    const int other = HoldWith(world, "HoldNowhere");
    world.Take();
    UnloadUnusedAssets(true);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(destroying));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(other));
    const std::string heard = world.Take();
    EXPECT_NE(std::string::npos, heard.find("OnDisable self-destroying")) << heard;
    EXPECT_NE(std::string::npos, heard.find("OnDisable nowhere")) << heard;
}
} // namespace
} // namespace Tarne
