/*
 * Checks how the object model hands out, registers, looks up and releases instance ids, how
 * references turn an id into an object, and how event listeners and wrapper links behave. The
 * tests share one id table and one id counter, so objects made here are destroyed again; a
 * leftover would upset the test that counts the objects of a class exactly. Where loading matters,
 * a ScopedPersistentManager installs a fake loader whose counters show whether it was reached.
 * Listener and FakeBridge record the calls made to them, so their number and order can be
 * compared.
 */
#include "Runtime/BaseClasses/ImmediatePtr.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/PPtr.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace Tarne
{
namespace
{
using TestSupport::TestObject;

// No id is passed, so the object takes the next runtime id. The caller has to destroy it.
TestObject* NewTestObject() { return CreateObject<TestObject>(); }

TEST(Object, RunTimeIDsDescendInStepsOfTwoAndSkipTheReservedRange)
{
    TestObject* a = NewTestObject();
    TestObject* b = NewTestObject();
    EXPECT_EQ(b->GetInstanceID(), a->GetInstanceID() - 2);
    // Earlier tests may already have used up ids, so the start can only be bounded, not compared
    // with an exact value.
    EXPECT_LE(a->GetInstanceID(), -12);
    // The exact id after the reservation is predictable only while the counter is still above
    // -10000. With b at -14, for example, c becomes -10002 and d -10004; had the counter already
    // passed the range, c would simply continue below b.
    const bool aboveReserve = b->GetInstanceID() > -10000;

    Object::ReserveLowInstanceIDs();
    TestObject* c = NewTestObject();
    TestObject* d = NewTestObject();
    if (aboveReserve)
    {
        EXPECT_EQ(c->GetInstanceID(), -10002);
    }
    EXPECT_LE(c->GetInstanceID(), -10002);
    EXPECT_EQ(d->GetInstanceID(), c->GetInstanceID() - 2);
    // A second reservation never raises the counter again.
    Object::ReserveLowInstanceIDs();
    TestObject* e = NewTestObject();
    EXPECT_EQ(e->GetInstanceID(), d->GetInstanceID() - 2);
    for (Object* o : {static_cast<Object*>(a), static_cast<Object*>(b), static_cast<Object*>(c),
                      static_cast<Object*>(d), static_cast<Object*>(e)})
        Object::DestroyAndUnregister(o);
}

TEST(Object, FlagWordHoldsLabelHideFlagsPersistenceAndClass)
{
    // A label passed explicitly, so that the later checks can tell whether another setter
    // overwrote it.
    TestObject* o = CreateObject<TestObject>(kMemResource);
    EXPECT_EQ(o->GetMemoryLabel(), kMemResource);
    EXPECT_EQ(o->GetClassID(), TestObject::kClassID);
    // 0x1D is binary 1 1101; dropping the fifth bit leaves 1101, which is 0xD.
    o->SetHideFlags(0x1D); // only 4 bits are kept
    EXPECT_EQ(o->GetHideFlags(), 0xDu);
    Object::SetPersistent(o, true);
    EXPECT_TRUE(o->IsPersistent());
    Object::SetPersistent(o, false);
    EXPECT_FALSE(o->IsPersistent());
    // The label, class and hide flags are read again after the persistent bit was set and cleared,
    // because they share a word with it and a wrong mask would show up here.
    EXPECT_EQ(o->GetMemoryLabel(), kMemResource);
    EXPECT_EQ(o->GetClassID(), TestObject::kClassID);
    EXPECT_EQ(o->GetHideFlags(), 0xDu);
    Object::DestroyAndUnregister(o);
}

TEST(Object, DestroyUnregistersAndIgnoresNull)
{
    Object::DestroyAndUnregister(nullptr);
    TestObject* o = NewTestObject();
    // The id is copied first, since the object no longer exists once it has been destroyed.
    const int id = o->GetInstanceID();
    Object::DestroyAndUnregister(o);
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
}

TEST(Object, LookupsOfZeroAndNegativeIDsNeverReachTheLoader)
{
    TestSupport::ScopedPersistentManager pm;
    // Both ids are offered as loadable on purpose. The fake counts a load only for ids in this
    // set, so without them the zero count below would prove nothing.
    pm.fake.available = {0, -4};
    EXPECT_EQ(Object::FindObjectInIDMap(0), nullptr);
    EXPECT_EQ(Object::GetObjectFromInstanceID(-4), nullptr);
    EXPECT_EQ(Object::GetObjectFromInstanceID(0), nullptr);
    EXPECT_EQ(pm.fake.loads, 0);
}

TEST(Object, MissedReferenceLoadsThroughThePersistentManager)
{
    TestSupport::ScopedPersistentManager pm;
    pm.fake.available = {100};
    // The reference holds just the id at this point; the load happens in Deref, when the id is not
    // found in the map.
    PPtr<TestObject> ref = PPtr<TestObject>::FromInstanceID(100);
    TestObject* loaded = ref.Deref();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 100);
    EXPECT_TRUE(loaded->IsPersistent());
    // Mode 1 is what the fake loader passes to AwakeFromLoad, so this shows that the object was
    // awakened as part of loading.
    EXPECT_EQ(loaded->lastAwakeMode, 1);
    EXPECT_EQ(ref.Deref(), loaded); // now from the map
    EXPECT_EQ(pm.fake.loads, 1);
    EXPECT_EQ(PPtr<TestObject>::FromInstanceID(102).Deref(), nullptr);

    // Destroying a persistent object also tells the manager to forget it, with 1 as the destroying
    // argument.
    Object::DestroyAndUnregister(loaded);
    ASSERT_EQ(pm.fake.unpersisted.count(100), 1u);
    EXPECT_EQ(pm.fake.unpersisted[100], 1);
}

TEST(Object, UnloadingDetachesWithoutDestroyingModeAndDeletes)
{
    TestSupport::ScopedPersistentManager pm;
    pm.fake.available = {120};
    Object* loaded = Object::GetObjectFromInstanceID(120);
    ASSERT_NE(loaded, nullptr);
    Object::UnloadPersistentObject(120);
    EXPECT_EQ(Object::FindLoadedObject(120), nullptr);
    // This has to come before the operator[] below: on a missing id the map would insert a 0,
    // which is the very value expected, and the check would pass without any call having been
    // made.
    ASSERT_EQ(pm.fake.unpersisted.count(120), 1u);
    EXPECT_EQ(pm.fake.unpersisted[120], 0);
    Object::UnloadPersistentObject(122); // not loaded: only detached
    EXPECT_EQ(pm.fake.unpersisted.count(122), 1u);
}

TEST(Object, ReferenceToAnObjectOfAnotherClassIsNull)
{
    // Class 18 is neither TestObject nor derived from it, but it does derive from EditorExtension.
    // The same id therefore gives null through one reference type and the object through the
    // other. Passing 0 as the id asks for a runtime id.
    Object* plain = Object::Produce(18, 0, kMemBaseObject, CreateNormal);
    EXPECT_EQ(PPtr<TestObject>::FromInstanceID(plain->GetInstanceID()).Deref(), nullptr);
    EXPECT_EQ(PPtr<EditorExtension>::FromInstanceID(plain->GetInstanceID()).Deref(), plain);
    Object::DestroyAndUnregister(plain);
}

TEST(Object, ImmediatePtrHoldsTheTaggedIDUntilFirstUse)
{
    TestObject* o = NewTestObject();
    ImmediatePtr<TestObject> ptr;
    // Runtime ids are even, which leaves the lowest bit free as the tag that tells a stored id
    // from an object address.
    ptr.SetInstanceIDFromFile(o->GetInstanceID());
    EXPECT_TRUE(ptr.IsTaggedID());
    // Going through intptr_t extends the sign of a negative id to the full word. An id of -12 ends
    // in F4 and is stored ending in F5.
    EXPECT_EQ(ptr.GetRawWord(), static_cast<uintptr_t>(static_cast<intptr_t>(o->GetInstanceID())) | 1u);
    EXPECT_EQ(ptr.GetInstanceID(), o->GetInstanceID());
    // Resolve looks the object up and replaces the tagged id with its address, so later uses need
    // no lookup.
    EXPECT_EQ(ptr.Resolve(), o);
    EXPECT_FALSE(ptr.IsTaggedID());
    EXPECT_EQ(ptr.GetRawWord(), reinterpret_cast<uintptr_t>(o));
    EXPECT_EQ(ptr.GetInstanceID(), o->GetInstanceID());
    Object::DestroyAndUnregister(o);

    ImmediatePtr<TestObject> positive;
    // No object is made for 4242: GetInstanceID decodes the tagged word itself, 4243 back to 4242,
    // without resolving it.
    positive.SetInstanceIDFromFile(4242);
    EXPECT_EQ(positive.GetInstanceID(), 4242);
    EXPECT_EQ(ImmediatePtr<TestObject>().GetInstanceID(), 0);
}

TEST(Object, ProduceWithAGivenIDRegistersByMode)
{
    Object* normal = Object::Produce(TestObject::kClassID, 5000, kMemBaseObject, CreateNormal);
    EXPECT_EQ(Object::FindLoadedObject(5000), normal);
    EXPECT_EQ(normal->GetClassID(), TestObject::kClassID);

    // An object made in the loading thread's mode stays out of the table until RegisterInstanceID
    // is called for it, so other code cannot find it before then.
    Object* threaded = Object::Produce(TestObject::kClassID, 5002, kMemBaseObject, CreateFromLoadingThread);
    EXPECT_EQ(Object::FindLoadedObject(5002), nullptr);
    EXPECT_TRUE(Object::RegisterInstanceID(threaded));
    EXPECT_EQ(Object::FindLoadedObject(5002), threaded);

    // CreateNoLock is for a caller that already holds the table lock. Registration still happens
    // inside Produce, as the lookup after unlocking shows.
    Object::LockObjectTable();
    Object* unlocked = Object::Produce(TestObject::kClassID, 5004, kMemBaseObject, CreateNoLock);
    Object::UnlockObjectTable();
    EXPECT_EQ(Object::FindLoadedObject(5004), unlocked);
    for (Object* o : {normal, threaded, unlocked})
        Object::DestroyAndUnregister(o);
}

TEST(Object, RegisteringATakenIDIsReportedAndKeepsTheFirstObject)
{
    TestSupport::LogCapture capture;
    Object* first = Object::Produce(TestObject::kClassID, 6000, kMemBaseObject, CreateNormal);
    // Produce still returns an object when its id is taken; it is just not in the table, and the
    // caller still has to destroy it.
    Object* second = Object::Produce(TestObject::kClassID, 6000, kMemBaseObject, CreateNormal);
    EXPECT_TRUE(capture.Contains("Instance id 6000 is already in use by another object"));
    EXPECT_EQ(Object::FindLoadedObject(6000), first);
    // Destroying the refused one must not unmap the first.
    Object::DestroyAndUnregister(second);
    EXPECT_EQ(Object::FindLoadedObject(6000), first);
    Object::DestroyAndUnregister(first);
    EXPECT_EQ(Object::FindLoadedObject(6000), nullptr);
}

TEST(Object, AvailabilityAsksTheLoaderOnlyOnAMiss)
{
    TestSupport::ScopedPersistentManager pm;
    pm.fake.available = {300};
    TestObject* live = NewTestObject();
    EXPECT_TRUE(Object::IsPersistentObjectAvailable(live->GetInstanceID()));
    // A loaded object answers the question from the table, so the loader is not asked.
    EXPECT_EQ(pm.fake.availabilityQueries, 0);
    EXPECT_TRUE(Object::IsPersistentObjectAvailable(300));
    EXPECT_FALSE(Object::IsPersistentObjectAvailable(302));
    // Being available does not mean being loaded: asking about 300 made no object.
    EXPECT_EQ(pm.fake.loads, 0);

    int ids[] = {live->GetInstanceID(), 300, 0};
    // Entries whose object is loaded are overwritten with 0 and the rest stay in place, so {live,
    // 300, 0} becomes {0, 300, 0}.
    Object::RemoveLoadedIDs(ids, 3);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 300);
    Object::DestroyAndUnregister(live);
}

TEST(Object, FindAllDerivedObjectIDsListsMatchesAscending)
{
    std::vector<TestObject*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(NewTestObject());
    Object* other = Object::Produce(18, 0, kMemBaseObject, CreateNormal);

    std::vector<int> ids;
    // The exact count relies on earlier tests having destroyed their TestObjects. The object of
    // class 18 is a base class instance and does not match.
    EXPECT_EQ(Object::FindAllDerivedObjectIDs(TestObject::kClassID, &ids, true), 5);
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // Runtime ids descend, so the newest object has the lowest id and comes first in an ascending
    // list: five objects from -12 on would be listed as -20 to -12.
    EXPECT_EQ(ids.front(), made.back()->GetInstanceID());
    // With a null list the matches are only counted.
    EXPECT_EQ(Object::FindAllDerivedObjectIDs(TestObject::kClassID, nullptr, false), 5);
    std::vector<Object*> objects;
    // Class 18 matches itself and its derived classes: the five TestObjects plus the one plain
    // object make 6. The plain one was made last and so sorts first, which leaves the oldest
    // TestObject at the back.
    EXPECT_EQ(Object::FindAllDerivedObjects(18, &objects, true), 6);
    EXPECT_EQ(objects.back(), made.front());

    for (TestObject* o : made)
        Object::DestroyAndUnregister(o);
    Object::DestroyAndUnregister(other);
}

TEST(Object, ThreadedLookupOffTheMainThreadLoadsWithoutRegistering)
{
    TestSupport::ScopedPersistentManager pm;
    pm.fake.available = {700};
    TestObject* live = NewTestObject();
    Object* foundLive = nullptr;
    Object* loaded = nullptr;
    std::thread worker([&] {
        foundLive = Object::FindObjectNoLoadThreaded(live->GetInstanceID());
        // Off the main thread a miss does load, through the fake's LoadObjectThreaded, which
        // produces the object unregistered.
        loaded = Object::FindObjectNoLoadThreaded(700);
    });
    // The worker writes foundLive and loaded, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(foundLive, live);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Object::FindLoadedObject(700), nullptr); // integrated later by the main thread
    // The object never entered the table, so it is deleted without the unregistering step.
    Object::DeleteWithoutUnregister(loaded);
    Object::DestroyAndUnregister(live);
}

// Its address is passed as the user data, which is how the static callback finds the instance to
// record into. When removeOnCall is set, the callback also removes a listener from that object
// while the event is still being delivered.
struct Listener
{
    std::vector<int> kinds;
    std::vector<int> idsSeen;
    Object* removeOnCall = nullptr;
    void* removeUserData = nullptr;
    static void Callback(void* userData, Object* sender, int kind)
    {
        Listener* self = static_cast<Listener*>(userData);
        self->kinds.push_back(kind);
        // The id is read during the call, so a destroy event sent after the id was cleared would
        // be noticed.
        self->idsSeen.push_back(sender->GetInstanceID());
        if (self->removeOnCall != nullptr)
            self->removeOnCall->RemoveEvent(&Listener::Callback, self->removeUserData);
    }
};

TEST(ObjectEvents, DestroyingInvokesEachListenerOnceBeforeTheIDIsCleared)
{
    TestObject* o = NewTestObject();
    const int id = o->GetInstanceID();
    Listener a, b;
    o->AddEvent(&Listener::Callback, &a);
    o->AddEvent(&Listener::Callback, &b);
    Object::DestroyAndUnregister(o);
    EXPECT_EQ(a.kinds, std::vector<int>{kWillDestroyEvent});
    EXPECT_EQ(b.kinds, std::vector<int>{kWillDestroyEvent});
    EXPECT_EQ(a.idsSeen, std::vector<int>{id});
}

TEST(ObjectEvents, RemoveNeedsCallbackAndUserDataToMatch)
{
    TestObject* o = NewTestObject();
    Listener a, b;
    o->InvokeEvent(kBecameVisibleEvent); // no listeners: nothing
    o->AddEvent(&Listener::Callback, &a);
    // The callback matches but the user data is b, so a stays registered and receives the next
    // event.
    o->RemoveEvent(&Listener::Callback, &b);
    o->InvokeEvent(kBecameVisibleEvent);
    EXPECT_EQ(a.kinds.size(), 1u);
    o->RemoveEvent(&Listener::Callback, &a);
    EXPECT_FALSE(o->HasEvents());
    o->InvokeEvent(kBecameInvisibleEvent);
    EXPECT_EQ(a.kinds.size(), 1u);
    Object::DestroyAndUnregister(o);
}

TEST(ObjectEvents, ListenersMayRemoveThemselvesOrOthersWhileInvoked)
{
    TestObject* o = NewTestObject();
    Listener first, second, third; // invoked newest first: third, second, first
    o->AddEvent(&Listener::Callback, &first);
    o->AddEvent(&Listener::Callback, &second);
    o->AddEvent(&Listener::Callback, &third);
    third.removeOnCall = o;
    third.removeUserData = &third; // itself
    second.removeOnCall = o;
    second.removeUserData = &first; // one not yet called
    // Third runs and removes itself, then second runs and removes first before its turn. The chain
    // has to survive both removals, which gives the counts 1, 1 and 0.
    o->InvokeEvent(kBecameVisibleEvent);
    EXPECT_EQ(third.kinds.size(), 1u);
    EXPECT_EQ(second.kinds.size(), 1u);
    EXPECT_EQ(first.kinds.size(), 0u);

    // Second stops removing others, so the next event shows just who is still registered: second
    // reaches 2 and the other two do not move.
    second.removeOnCall = nullptr;
    o->InvokeEvent(kBecameInvisibleEvent);
    EXPECT_EQ(third.kinds.size(), 1u);
    EXPECT_EQ(second.kinds.size(), 2u);
    EXPECT_EQ(first.kinds.size(), 0u);
    Object::DestroyAndUnregister(o);
}

TEST(ObjectEvents, ChainsAreIndependentPerObject)
{
    TestObject* x = NewTestObject();
    TestObject* y = NewTestObject();
    Listener lx, ly;
    x->AddEvent(&Listener::Callback, &lx);
    y->AddEvent(&Listener::Callback, &ly);
    // lx removes y's listener while x's chain runs: y's chain is not being walked, so it goes now.
    lx.removeOnCall = y;
    lx.removeUserData = &ly;
    x->InvokeEvent(kBecameVisibleEvent);
    EXPECT_FALSE(y->HasEvents());
    // x has to go first. Its destroy event calls lx again, which calls RemoveEvent on y, so y must
    // still exist; the listener is already gone from y and the call changes nothing.
    Object::DestroyAndUnregister(x);
    Object::DestroyAndUnregister(y);
    EXPECT_TRUE(ly.kinds.empty());
}

// Stand-ins for managed wrappers: only their addresses matter to the object model.
ScriptingObjectPtr AsWrapper(int* stand) { return reinterpret_cast<ScriptingObjectPtr>(stand); }

// Hands out pin handles counting up from 1 and records the handles freed and the wrappers cleared,
// in order.
struct FakeBridge : ScriptingBridge
{
    uint32_t NewPinnedGCHandle(ScriptingObjectPtr) override { return ++handles; }
    void FreeGCHandle(uint32_t handle) override { freed.push_back(handle); }
    void ClearCachedPtr(ScriptingObjectPtr managed) override { cleared.push_back(managed); }
    int GetScriptExecutionOrder(Object&) override { return 0; }
    uint32_t handles = 0;
    std::vector<uint32_t> freed;
    std::vector<ScriptingObjectPtr> cleared;
};

TEST(Object, WrapperLinkIsPinnedAndReleasedOnDestruction)
{
    FakeBridge bridge;
    SetScriptingBridge(&bridge);
    int wrapperA = 0, wrapperB = 0;
    TestObject* o = NewTestObject();
    Object::SetCachedScriptingObject(o, AsWrapper(&wrapperA));
    EXPECT_EQ(o->GetGCHandle(), 1u);
    // Wrapper A was pinned with handle 1. Binding B frees handle 1, clears A's back pointer and
    // pins B with handle 2, which the destruction below then frees.
    Object::SetCachedScriptingObject(o, AsWrapper(&wrapperB)); // rebinding releases the first pin
    EXPECT_EQ(bridge.freed, std::vector<uint32_t>{1});
    Object::DestroyAndUnregister(o);
    EXPECT_EQ(bridge.freed, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(bridge.cleared, (std::vector<ScriptingObjectPtr>{AsWrapper(&wrapperA), AsWrapper(&wrapperB)}));
    // The bridge is a local object, so the global pointer to it is reset before it goes out of
    // scope, and after the object has used it for its release.
    SetScriptingBridge(nullptr);
}

TEST(Object, GlobalFlags)
{
    EXPECT_TRUE(IsWorldPlaying());
    EXPECT_FALSE(GetDisableImmediateDestruction());
    SetDisableImmediateDestruction(true);
    EXPECT_TRUE(GetDisableImmediateDestruction());
    // The flag is global and would otherwise stay set for the tests that follow.
    SetDisableImmediateDestruction(false);
}
} // namespace
} // namespace Tarne
