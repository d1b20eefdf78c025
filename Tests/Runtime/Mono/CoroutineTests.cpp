// Coroutines through real frames: each kind of wait resumes in its phase, chains, stops, the
// rules of waiting twice, and the collector running while coroutines wait.
#include "Runtime/ExportGenerated/iPhonePlayer/MonoBehaviourBindings.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ScriptHandles.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/WWW.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Runtime/Utilities/MainThread.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/StubDownload.h"

#include <gtest/gtest.h>

#include <mono/metadata/mono-gc.h>

#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

// Members are initialized in the order they are declared: the script needs the owner, and the
// frame in the constructor needs both. Changing the order would add the script to a reference that
// is not bound yet.
struct CoroutineWorld : ScriptedWorld
{
    GameObject& owner = MakeGameObject("owner");
    MonoBehaviour* script = AddScript(owner, "CoroutineScript");
    CoroutineWorld() { Frame(); }
};

TEST(Coroutines, EachYieldKindResumesInItsPhase)
{
    CoroutineWorld world;
    // Take returns what the scripts have recorded since the last call and empties the record, so
    // each expectation covers just the steps in between.
    world.Call(*world.script, "StartPhases");
    EXPECT_EQ("begin", world.Take()) << "the first step runs inside the start";
    world.Frame();
    EXPECT_EQ("F U null L", world.Take()) << "a null yield resumes after Update of the next frame";
    world.Frame();
    EXPECT_EQ("F fixed U L end-of-frame", world.Take())
        << "the fixed-step wait in the next fixed step, the end-of-frame wait after rendering";
    // The wait for 0.05 s begins at the end of the second frame. Two more frames must not be
    // enough and a third must be, which holds for frame steps from about 0.017 s up to just under
    // 0.025 s.
    world.Frames(2);
    EXPECT_EQ("F U L F U L", world.Take()) << "0.05 s have not passed";
    world.Frame();
    EXPECT_EQ("F U seconds", world.Take());
}

TEST(Coroutines, ChainsResumeWhenTheAwaitedOneFinishesAndASecondWaiterIsDropped)
{
    CoroutineWorld world;
    world.Call(*world.script, "StartChain");
    EXPECT_EQ("outer inner", world.Take());
    // A single frame finishes both: the outer coroutine goes on as soon as the inner one ends,
    // without waiting for another frame.
    world.Frame();
    EXPECT_EQ("inner done outer done", world.Take());

    TestSupport::LogCapture capture;
    world.Call(*world.script, "StartTwoWaiters");
    EXPECT_EQ("inner first waits second waits", world.Take());
    EXPECT_TRUE(capture.Contains("Another coroutine is already waiting for this coroutine!\n"
                                 "Currently only one coroutine can wait for another coroutine!"));
    // More frames than the chain needs, so a second waiter that resumed late would still be
    // recorded.
    world.Frames(3);
    EXPECT_EQ("inner done first resumed", world.Take()) << "the second waiter never resumes";
}

TEST(Coroutines, StopByNameAndDeactivationStopThem)
{
    CoroutineWorld world;
    // The same endless coroutine is started in two ways, by its name and from an enumerator. Their
    // texts tell them apart once the stop by name has run.
    world.Call(*world.script, "StartForever", {ScriptedWorld::Text("named")});
    world.Call(*world.script, "StartForeverFromEnumerator", {ScriptedWorld::Text("object")});
    EXPECT_EQ("named object", world.Take());
    world.Call(*world.script, "StopNamed", {ScriptedWorld::Text("Forever")});
    world.Frame();
    EXPECT_EQ("object", world.Take()) << "by name: only coroutines started by that name";

    // Activated again before the frames run, so the silence shows that the coroutines were really
    // ended and not just paused while the object was inactive.
    world.owner.Deactivate(0);
    world.owner.Activate();
    world.Frames(2);
    EXPECT_EQ("", world.Take()) << "deactivation stopped the rest; activation does not restart them";

    // This coroutine ends within its first step, so its text is there without a frame.
    world.Call(*world.script, "StartNeverYields");
    EXPECT_EQ("ran through null handle", world.Take());
}

// A throw in MoveNext or in Current is logged and abandons the chain: the waiter of the throwing
// coroutine is released without running its next line, while the owner's other coroutines go on.
TEST(CoroutineFailures, AThrowingStepAbandonsTheChainAndReleasesItsWaiterUnresumed)
{
    for (const bool inCurrent : {false, true})
    {
        SCOPED_TRACE(inCurrent ? "Current throws" : "MoveNext throws");
        CoroutineWorld world;
        world.Call(*world.script, "StartForever", {ScriptedWorld::Text("other")});
        world.Take();
        TestSupport::LogCapture capture;
        // Mono takes value-type arguments by address, so the flag needs a variable of the
        // runtime's own boolean type that lives through the call.
        MonoBoolean current = inCurrent;
        world.Call(*world.script, "StartWaiterOfThrower", {&current});
        EXPECT_EQ(inCurrent ? "waiter waits" : "thrower waiter waits", world.Take());
        // Three frames give three lines from the owner's other coroutine, which goes on
        // undisturbed, and leave the waiter enough time to show up if it had wrongly been resumed.
        world.Frames(3);
        EXPECT_TRUE(capture.Contains(inCurrent ? "current broke" : "thrower broke")) << capture.Text();
        EXPECT_EQ("other other other", world.Take()) << "the waiter never resumes";
    }
}

TEST(Coroutines, ACollectionWhileCoroutinesWaitCorruptsNothing)
{
    CoroutineWorld world;
    int count = 200;
    world.Call(*world.script, "StartManyWaiting", {&count});
    world.Call(*world.script, "StartForever", {ScriptedWorld::Text("kept")});
    world.Take();
    // Handles become garbage; their finalizers run on the collector's thread.
    world.Call(world.Class("CoroutineScript"), "CollectEverything", nullptr);
    // A second full collection, started from native code, while the 200 timed waits and the
    // endless coroutine are still pending.
    mono_gc_collect(mono_gc_max_generation());
    world.Frames(3);
    std::string log = world.Take();
    size_t waited = 0;
    // Starts each search one character after the last hit, so every occurrence is counted once. A
    // lost wait would give fewer than 200, and one resumed twice would give more.
    for (size_t at = log.find("waited 0.05"); at != std::string::npos; at = log.find("waited 0.05", at + 1))
        ++waited;
    EXPECT_EQ(200u, waited);
    EXPECT_NE(std::string::npos, log.find("kept"));
    // Carries out on this thread the releases that finalizers left in the queue. The endless
    // coroutine must still run afterwards, so none of them may take away a record that is in use.
    Scripting::ProcessQueuedHandleReleases();
    world.Frame();
    EXPECT_EQ("kept", world.Take());
}

// A loading operation the test finishes by hand.
class ManualOperation final : public AsyncOperation
{
public:
    bool IsDone() const override { return done; }
    float GetProgress() const override { return done ? 1.0f : 0.0f; }
    bool done = false;
};

TEST(Coroutines, AnOperationYieldedTwiceResumesTheSecondNextFrame)
{
    CoroutineWorld world;
    auto* operation = new ManualOperation;
    // Keeps the operation alive for the checks, whatever the handle and the coroutines do with
    // their references.
    operation->Retain(); // the test's own reference
    MonoObject* handle = Scripting::CreateManagedAsyncOperation(operation);
    ASSERT_NE(nullptr, handle);
    TestSupport::LogCapture capture;
    world.Call(*world.script, "StartOperationWaiters", {handle});
    EXPECT_TRUE(capture.Contains("This asynchronous operation is already being yielded from another coroutine. An "
                                 "asynchronous operation can only be yielded once."));
    // The second waiter cannot wait for the operation, so its yield acts like a wait for the next
    // frame. It goes on while the operation is unfinished, hence the False.
    world.Frame();
    EXPECT_EQ("second done False", world.Take());
    world.Frames(2);
    EXPECT_EQ("", world.Take()) << "not done yet";
    // Finishing alone resumes nobody; the callback does, and at once, without a frame. The flag is
    // set first because the resumed script reads it.
    operation->done = true;
    operation->InvokeCoroutine();
    EXPECT_EQ("first done True", world.Take());
    operation->Release();
}
TEST(Coroutines, OperationsYieldedInTurnAreEachGivenBack)
{
    CoroutineWorld world;
    ManualOperation* operations[2] = {new ManualOperation, new ManualOperation};
    MonoObject* handles[2];
    for (int i = 0; i < 2; ++i)
    {
        operations[i]->Retain(); // the test's own reference
        handles[i] = Scripting::CreateManagedAsyncOperation(operations[i]);
        ASSERT_NE(nullptr, handles[i]);
    }
    world.Call(*world.script, "StartOperationsInTurn", {handles[0], handles[1]});
    // One reference comes from new and is taken over by the handle, one is the test's, and the
    // third belongs to the waiting coroutine.
    EXPECT_EQ(3, operations[0]->GetRefCount()) << "the waiting coroutine holds the first";
    // The order matters: finishing the first operation resumes the coroutine, which then yields
    // the second, and finishing that one ends the coroutine.
    for (ManualOperation* operation : operations)
    {
        operation->done = true;
        operation->InvokeCoroutine();
    }
    EXPECT_EQ("both done", world.Take());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(2, operations[i]->GetRefCount()) << "operation " << i << ": the test's and its handle's";
        // The handle is emptied first, so its finalizer finds nothing to release. The two calls
        // below then give back the handle's reference and the test's.
        Scripting::SetHandlePointer(handles[i], nullptr);
        operations[i]->Release();
        operations[i]->Release();
    }
}

TEST(Coroutines, AYieldWhoseCurrentDestroysTheOwnerIsDropped)
{
    auto* operation = new ManualOperation;
    operation->Retain(); // the test's own reference
    CoroutineWorld world;
    MonoObject* handle = Scripting::CreateManagedAsyncOperation(operation);
    ASSERT_NE(nullptr, handle);
    // Read beforehand, because the script object is gone after the call and its pointer must not
    // be used. The ID can still be looked up and then finds nothing.
    const int owner = world.script->GetInstanceID();
    // The owner is destroyed while the runtime is fetching the yielded value, after the step has
    // run but before a wait is set up. Registering the wait then would tie the operation to a dead
    // script.
    world.Call(*world.script, "StartOwnerDestroyingStep", {handle});
    EXPECT_EQ(nullptr, Object::FindLoadedObject(owner));
    EXPECT_FALSE(operation->HasCoroutineCallback()) << "nothing waits for the operation";
    EXPECT_EQ(2, operation->GetRefCount()) << "the test's and its handle's";
    Scripting::SetHandlePointer(handle, nullptr);
    operation->Release();
    operation->Release();
}

// Download hooks that just record what they are given. The hooks are plain functions with no
// object behind them, so the lists are static.
struct DownloadWaits
{
    static void Wait(void* download, CoroutineRecord& record)
    {
        downloads.push_back(download);
        records.push_back(&record);
    }
    // The list holds a reference to each recorded coroutine, given back here. The behaviour is
    // ignored, which is enough while a single script does all the waiting.
    static void Cancel(MonoBehaviour&)
    {
        for (CoroutineRecord* record : records)
            CoroutineRecord::Release(record);
        records.clear();
    }
    static inline std::vector<void*> downloads;
    static inline std::vector<CoroutineRecord*> records;
};

TEST(Coroutines, ADownloadWaitGoesThroughTheDownloadHooks)
{
    CoroutineWorld world;
    const DownloadWaitHooks hooks{&DownloadWaits::Wait, &DownloadWaits::Cancel};
    // Passes the address of a local, so the hooks have to be reset before this test returns.
    SetDownloadWaitHooks(&hooks);
    // Its address is all that matters: the recording hook stores the pointer and never reads
    // through it.
    int download = 0; // stands for the native download
    MonoObject* www = Scripting::NewObject(Scripting::GetCommonClass(kCommonWWW));
    ASSERT_NE(nullptr, www);
    Scripting::SetHandlePointer(www, &download);
    world.Call(*world.script, "StartWaitFor", {www, ScriptedWorld::Text("done")});
    world.Call(*world.script, "StartWaitFor", {www, ScriptedWorld::Text("stopped")});
    ASSERT_EQ(2u, DownloadWaits::records.size());
    EXPECT_EQ(&download, DownloadWaits::downloads[0]);
    world.Frames(2);
    EXPECT_EQ("", world.Take()) << "waiting on the download";

    CoroutineRecord* finished = DownloadWaits::records[0];
    // Taken off the list before the coroutine goes on, so that a later Cancel cannot release the
    // same record a second time. The release after ContinueCoroutine gives back the reference the
    // list held.
    DownloadWaits::records.erase(DownloadWaits::records.begin());
    ContinueCoroutine(world.script, finished);
    CoroutineRecord::Release(finished);
    EXPECT_EQ("done resumed", world.Take());

    // The wait labelled "stopped" is still in the list, and deactivation must reach it through the
    // Cancel hook.
    world.owner.Deactivate(0);
    EXPECT_TRUE(DownloadWaits::records.empty()) << "stopping the coroutines ends their download waits";
    world.Frame();
    EXPECT_EQ("", world.Take());
    Scripting::SetHandlePointer(www, nullptr); // its finalizer must not release the stand-in
    SetDownloadWaitHooks(nullptr);
}

// A download that finishes when the test says so, over the engine's delayed calls.
class ManualDownload final : public TestSupport::StubDownload
{
public:
    void Finish()
    {
        // Set before the last feed, so code that runs during the feed already sees the download as
        // done.
        m_Done = true;
        FeedStream(true);
    }

    bool IsDone() const override { return m_Done; }

private:
    // Private, so the object cannot be deleted directly or placed on the stack; it goes away when
    // its last reference is released.
    ~ManualDownload() override = default;
    bool m_Done = false;
};

TEST(Coroutines, AYieldedDownloadResumesInTheUpdatePassOfTheFrameItIsDoneAndStopsWithItsOwner)
{
    CoroutineWorld world;
    auto* download = new ManualDownload; // the managed object's reference
    MonoObject* www = Scripting::NewObject(Scripting::GetCommonClass(kCommonWWW));
    ASSERT_NE(nullptr, www);
    Scripting::SetHandlePointer(www, download);
    world.Call(*world.script, "StartWaitFor", {www, ScriptedWorld::Text("done")});
    world.Call(*world.script, "StartWaitFor", {www, ScriptedWorld::Text("stopped")});
    world.Frames(3);
    EXPECT_EQ("", world.Take()) << "polled, not resumed, while the download runs";

    // Both coroutines wait for the same download. Unlike an asynchronous operation, it accepts two
    // waiters, and they resume in one frame in the order they started.
    download->Finish();
    world.Frame();
    EXPECT_EQ("done resumed stopped resumed", world.Take());
    world.Frame();
    EXPECT_EQ("", world.Take()) << "each wait resumes once";

    auto* second = new ManualDownload;
    // Points the managed object at the second download. The first one's reference is no longer
    // tied to it and is released by hand at the end.
    Scripting::SetHandlePointer(www, second);
    world.Call(*world.script, "StartWaitFor", {www, ScriptedWorld::Text("never")});
    // The owner is deactivated before the download finishes, so a wait that had survived would
    // resume in the frames below.
    world.owner.Deactivate(0);
    second->Finish();
    world.Frames(2);
    EXPECT_EQ("", world.Take()) << "deactivating the owner ends its download waits";

    // Detached before the releases, so the managed object's finalizer cannot release the second
    // download again.
    Scripting::SetHandlePointer(www, nullptr);
    ReferenceCountedRelease(download);
    ReferenceCountedRelease(second);
}

// Records whether it was deleted, and on which thread.
class WatchedOperation final : public AsyncOperation
{
public:
    // Keeps a reference to the caller's flag, which therefore has to outlive the operation.
    explicit WatchedOperation(bool& deletedOnMainThread) : m_DeletedOnMainThread(deletedOnMainThread) {}
    bool IsDone() const override { return true; }
    float GetProgress() const override { return 1.0f; }

private:
    // Whichever thread drops the last reference runs this. The flag starts as false, so true
    // proves both that the deletion happened and that it happened on the main thread.
    ~WatchedOperation() override { m_DeletedOnMainThread = CurrentThreadIsMainThread(); }
    bool& m_DeletedOnMainThread;
};

TEST(ScriptHandles, AFinalizerOnAnotherThreadLeavesTheReleaseToTheMainThread)
{
    CoroutineWorld world;
    bool deletedOnMainThread = false;
    auto* operation = new WatchedOperation(deletedOnMainThread);
    operation->Retain(); // the test watches the count
    MonoObject* handle = Scripting::CreateManagedAsyncOperation(operation);
    ASSERT_NE(nullptr, handle);
    // A plain thread plays the collector's finalizer thread. It is joined before the checks, so
    // they read a settled state.
    std::thread finalizer([handle] { AsyncOperation_CUSTOM_InternalDestroy(handle); });
    finalizer.join();
    EXPECT_EQ(2, operation->GetRefCount()) << "nothing released off the main thread";
    EXPECT_EQ(nullptr, Scripting::GetHandlePointer<void>(handle)) << "the handle forgot its operation";
    // The queued release is carried out here and takes the count from 2 to 1. The test's own
    // release then deletes the operation on this thread.
    Scripting::ProcessQueuedHandleReleases();
    EXPECT_EQ(1, operation->GetRefCount());
    operation->Release();
    EXPECT_TRUE(deletedOnMainThread);

    // A second release of the same handle finds nothing to release.
    std::thread again([handle] { AsyncOperation_CUSTOM_InternalDestroy(handle); });
    again.join();
    // The operation has already been deleted, so a release queued by the second call would act on
    // freed memory here.
    Scripting::ProcessQueuedHandleReleases();
}
} // namespace
} // namespace Tarne
