// References between script behaviours read together: a behaviour's script instance exists only
// once it is bound, so a reference read before then is filled in when the batch wakes.
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

// Every stored occurrence of one instance id replaced by another; answers how many there were.
int ReplaceInstanceID(std::vector<uint8_t>& data, int from, int to)
{
    // Ids are looked for on four-byte boundaries, which works because strings and bytes are padded
    // in the stored data. Another aligned integer of equal value would be replaced too, which is
    // why callers compare the count. Ten bytes are checked at 0 and 4; the last two are left
    // alone, and empty data gives 0.
    int replaced = 0;
    for (size_t at = 0; at + 4 <= data.size(); at += 4)
    {
        int value = 0;
        std::memcpy(&value, data.data() + at, 4);
        if (value == from)
        {
            std::memcpy(data.data() + at, &to, 4);
            ++replaced;
        }
    }
    return replaced;
}

// "A" refers to "B" in every kind of reference; both stored.
struct StoredPair
{
    // The world must be declared first, since the members after it are made through it. The
    // referred behaviour is added before the referrer so that its instance exists when Refer
    // passes it on.
    ScriptedWorld world;
    GameObject& crew = world.MakeGameObject("crew");
    MonoBehaviour* referred = world.AddScript(crew, "PeerInAwake");
    MonoBehaviour* referrer = world.AddScript(crew, "PeerInAwake");
    std::vector<uint8_t> referrerData;
    std::vector<uint8_t> referredData;

    StoredPair()
    {
        EXPECT_NE(nullptr, referred);
        EXPECT_NE(nullptr, referrer);
        // B refers to nothing and so reports none four times when it wakes. A gets B's instance,
        // and B's id therefore appears four times in the data of A.
        world.Call(*referred, "Refer", {ScriptedWorld::Text("B"), nullptr});
        world.Call(*referrer, "Refer", {ScriptedWorld::Text("A"), referred->GetInstance()});
        // Drops what the originals logged while being set up, leaving the log to the copies.
        world.Take();
        WriteObjectToVector(*referrer, referrerData);
        WriteObjectToVector(*referred, referredData);
    }

    bool RefersTo(MonoBehaviour& from, MonoObject* to)
    {
        // The managed bool comes back boxed, so it has to be unboxed before it is read. A null
        // result counts as not referring.
        MonoObject* result = world.Call(from, "RefersTo", {to});
        return result != nullptr && *static_cast<bool*>(mono_object_unbox(result));
    }
};

// Varies just the order in which the two are read. Both are produced before either read, and the
// order of waking is the same in both cases.
enum class ReadOrder
{
    kReferredFirst,
    kReferrerFirst,
};

class ThreadedReferences : public ::testing::TestWithParam<ReadOrder>
{
};

// Both copies made and read on a loading thread, then woken as a level load wakes its objects:
// the referrer has the lower instance id, so it wakes first.
TEST_P(ThreadedReferences, AReferenceToABehaviourOfTheSameBatchHoldsItsInstanceWhenTheReferrerWakes)
{
    StoredPair stored;
    MonoBehaviour* referrer = nullptr;
    MonoBehaviour* referred = nullptr;
    int replaced = 0;
    std::thread loader([&] {
        // Both objects are produced before any data is read because the referrer's data needs the
        // id of the new referred copy. Without the replacement the copy would point at the
        // original B, which is already bound, and the test would not reach the late filling.
        referred = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateFromLoadingThread));
        referrer = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateFromLoadingThread));
        replaced = ReplaceInstanceID(stored.referrerData, stored.referred->GetInstanceID(), referred->GetInstanceID());
        if (GetParam() == ReadOrder::kReferredFirst)
            ReadObjectFromVector(*referred, stored.referredData, TransferOptionThreadedLoad);
        ReadObjectFromVector(*referrer, stored.referrerData, TransferOptionThreadedLoad);
        if (GetParam() == ReadOrder::kReferrerFirst)
            ReadObjectFromVector(*referred, stored.referredData, TransferOptionThreadedLoad);
    });
    loader.join();
    ASSERT_EQ(4, replaced) << "field, array element, list element, nested object";
    ASSERT_LT(referrer->GetInstanceID(), referred->GetInstanceID());

    AwakeFromLoadQueue queue;
    // The referred behaviour is added first on purpose. A still wakes first below, so the queue
    // goes by instance id and not by the order of adding.
    queue.Add(*referred);
    queue.Add(*referrer);
    queue.PersistentManagerAwakeFromLoad(PersistentManager::kAwakeLoadedThreaded);
    ASSERT_NE(nullptr, referrer->GetInstance());
    ASSERT_NE(nullptr, referred->GetInstance());
    // A reports B in all four places although B's own Awake comes later. The instances of the
    // whole batch must therefore be bound, and the references filled in, before the first Awake
    // runs.
    EXPECT_EQ("Awake A:B,B,B,B Awake B:none,none,none,none", stored.world.Take());
    EXPECT_TRUE(stored.RefersTo(*referrer, referred->GetInstance()));
    Object::DestroyAndUnregister(referrer);
    Object::DestroyAndUnregister(referred);
}

INSTANTIATE_TEST_SUITE_P(ReadOrders, ThreadedReferences,
                         ::testing::Values(ReadOrder::kReferredFirst, ReadOrder::kReferrerFirst),
                         [](const ::testing::TestParamInfo<ReadOrder>& info) {
                             return info.param == ReadOrder::kReferredFirst ? "ReferredReadFirst"
                                                                            : "ReferrerReadFirst";
                         });

TEST(ScriptBehaviourReferences, AReferenceToABehaviourWhoseScriptWasNotReadyAtTheReadHoldsItsInstance)
{
    StoredPair stored;
    // The referred behaviour stored with a script of the same class whose cache is not built yet.
    MonoScript* unwoken = CreateObject<MonoScript>();
    unwoken->SetNames("PeerInAwake", "GameScripts", "TarneEngineTests.dll");
    // The script is referenced once in the behaviour's data, so exactly one replacement is
    // expected. A higher count would mean that some unrelated value had been changed.
    ASSERT_EQ(1, ReplaceInstanceID(stored.referredData, stored.referred->GetScriptPPtr().GetInstanceID(),
                                   unwoken->GetInstanceID()));
    MonoBehaviour* referred = CreateObject<MonoBehaviour>();
    MonoBehaviour* referrer = CreateObject<MonoBehaviour>();
    ASSERT_EQ(4, ReplaceInstanceID(stored.referrerData, stored.referred->GetInstanceID(), referred->GetInstanceID()));
    // These reads take place on the main thread, where a behaviour with a ready script is bound at
    // once. The referred one has no usable script yet, so the referrer is bound while the object
    // it refers to has no instance to point at.
    ReadObjectFromVector(*referred, stored.referredData);
    ReadObjectFromVector(*referrer, stored.referrerData);
    EXPECT_EQ(nullptr, referred->GetInstance()) << "waits for its script";
    ASSERT_NE(nullptr, referrer->GetInstance()) << "bound at the read";

    // The script has to be ready before the queue runs, since the referred behaviour can only be
    // bound once its class is known.
    unwoken->Rebuild();
    AwakeFromLoadQueue queue;
    queue.Add(*referred);
    queue.Add(*referrer);
    queue.PersistentManagerAwakeFromLoad(PersistentManager::kAwakeLoadedThreaded);
    EXPECT_EQ("Awake A:B,B,B,B Awake B:none,none,none,none", stored.world.Take());
    ASSERT_NE(nullptr, referred->GetInstance());
    EXPECT_TRUE(stored.RefersTo(*referrer, referred->GetInstance()));
    Object::DestroyAndUnregister(referrer);
    Object::DestroyAndUnregister(referred);
    Object::DestroyAndUnregister(unwoken);
}

TEST(ScriptBehaviourReferences, AReferenceToABehaviourDestroyedBeforeTheReferrerWakesStaysNull)
{
    StoredPair stored;
    MonoBehaviour* referrer = nullptr;
    MonoBehaviour* referred = nullptr;
    std::thread loader([&] {
        referred = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateFromLoadingThread));
        referrer = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateFromLoadingThread));
        ReplaceInstanceID(stored.referrerData, stored.referred->GetInstanceID(), referred->GetInstanceID());
        // The referred copy is read as well, so it is a complete behaviour and its destruction is
        // what leaves the references empty.
        ReadObjectFromVector(*referred, stored.referredData, TransferOptionThreadedLoad);
        ReadObjectFromVector(*referrer, stored.referrerData, TransferOptionThreadedLoad);
    });
    loader.join();
    // Destroyed after the referrer has read its id but before the waiting references are filled
    // in. Filling them must cope with an id that no longer leads to an object, and Awake must
    // still run.
    Object::DestroyAndUnregister(referred);
    referrer->AwakeFromLoad(PersistentManager::kAwakeLoadedThreaded);
    EXPECT_EQ("Awake A:none,none,none,none", stored.world.Take());
    Object::DestroyAndUnregister(referrer);
}

TEST(ScriptBehaviourReferences, AReferenceToABehaviourBoundBeforeTheLoadHoldsItsInstance)
{
    StoredPair stored;
    MonoBehaviour* referrer = nullptr;
    std::thread loader([&] {
        referrer = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateFromLoadingThread));
        // The data is used without replacing the id, so it refers to the original B, which has
        // been bound since StoredPair was built. The original is not woken again, hence the single
        // Awake in the log.
        ReadObjectFromVector(*referrer, stored.referrerData, TransferOptionThreadedLoad);
    });
    loader.join();
    referrer->AwakeFromLoad(PersistentManager::kAwakeLoadedThreaded);
    EXPECT_EQ("Awake A:B,B,B,B", stored.world.Take());
    EXPECT_TRUE(stored.RefersTo(*referrer, stored.referred->GetInstance()));
    Object::DestroyAndUnregister(referrer);
}
} // namespace
} // namespace Tarne
