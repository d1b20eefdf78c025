// The real player on the sample project, headless: start-up, frames in their order, level
// switches, background loads, the unused-asset collection and shutdown.

#include "TarneTestPaths.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIdMap.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
const std::string kSampleData = std::string(TARNE_SAMPLE_PROJECT_PATH) + "/Data";

// Linear scan that returns the first exact, case-sensitive match, or null when the name is absent.
// The tests use it both ways: a null result is how they show that an object was destroyed or never
// came in.
Object* FindGameObjectNamed(const std::string& name)
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(GameObject::kClassID, &gameObjects, false);
    for (Object* go : gameObjects)
        if (name == go->GetName())
            return go;
    return nullptr;
}

// Engine state is process-wide, so the fixture brings the engine up with the first level loaded
// before a test body and takes it down afterwards. Tests built on it can assume that level 0 is in
// the world.
class PlayerEngineTest : public ::testing::Test
{
protected:
    // The steps build on each other: statics, engine, graphics, then the level. A failed ASSERT
    // here makes gtest skip the test body, but TearDown still runs and so has to cope with a
    // partial start.
    void SetUp() override
    {
        PlayerInitStatics();
        ASSERT_TRUE(PlayerInitEngineNoGraphics(kSampleData, TARNE_SAMPLE_PROJECT_PATH));
        ASSERT_TRUE(PlayerInitEngineGraphics());
        // Opened only after the engine is up, so the duplicate-id check covers the messages of the
        // level load alone.
        TestSupport::LogCapture log;
        PlayerLoadFirstLevel();
        // Every object of the level is entered into the id map exactly once.
        EXPECT_FALSE(log.Contains("already in use")) << log.Text();
    }
    void TearDown() override
    {
        // The observer goes first. It may still hold a pointer to a vector local to the test body,
        // which is gone by now, and a step reported during cleanup would write into it.
        SetPlayerLoopStepObserver(nullptr, nullptr);
        // Some tests have already called PlayerCleanup or CleanupAllObjects in their body, so this
        // call also requires that cleaning up an already emptied world succeeds.
        EXPECT_TRUE(PlayerCleanup(true, true));
        PlayerCleanupStatics();
        ResetEngineServices();
    }
};

TEST_F(PlayerEngineTest, FirstLevelBringsTheGlobalManagersAndTheScene)
{
    const ManagerContext& context = GetManagerContext();
    for (int slot : {ManagerContext::kPlayerSettings, ManagerContext::kInputManager, ManagerContext::kTagManager,
                     ManagerContext::kTimeManager, ManagerContext::kDelayedCallManager,
                     ManagerContext::kBuildSettings, ManagerContext::kQualitySettings,
                     ManagerContext::kResourceManager})
    {
        // ASSERT rather than EXPECT, because the next line dereferences the manager.
        ASSERT_NE(nullptr, context.GetManager(slot)) << slot;
        EXPECT_TRUE(context.GetManager(slot)->IsDerivedFromClassID(context.GetClassID(slot))) << slot;
    }
    EXPECT_EQ(0, GetLoadedLevel());
    EXPECT_NE(nullptr, FindGameObjectNamed("Hero"));
    EXPECT_NE(nullptr, FindGameObjectNamed("Main Camera"));
    EXPECT_FALSE(IsLoadingLevel());
}

TEST_F(PlayerEngineTest, FramesRunTheirStepsInOrder)
{
    std::vector<int> steps;
    // The lambda captures nothing so that it converts to a plain function pointer; the vector
    // travels through the void pointer instead. It has to outlive the registration for as long as
    // frames run.
    SetPlayerLoopStepObserver([](int step, void* out) { static_cast<std::vector<int>*>(out)->push_back(step); },
                              &steps);
    // Compared as a whole vector, so a step that is missing, added, repeated or moved fails the
    // test. Any change to the frame's steps has to be mirrored here.
    const std::vector<int> frame = {
        kStepMouseInsideScreen, kStepTime, kStepWebStreams, kStepPreloading, kStepVisibility,
        kStepTempRenderTextures, kStepTextGenerators, kStepInputBeginFrame, kStepStartOfFrameCalls, kStepFixedSteps,
        kStepAfterFixedSteps, kStepGUIDispatch, kStepMouseEvents, kStepBehaviourUpdate, kStepAfterUpdateCalls,
        kStepAnimationAndNetwork, kStepParticlesBegin, kStepLateUpdate, kStepAfterLateUpdateCalls,
        kStepAudioAndLegacyParticles, kStepCloth, kStepParticlesEnd, kStepSkinning, kStepSendMessageQueue,
        kStepUpdateManager, kStepRender, kStepClearTemporaryRenderers, kStepScreenManager, kStepInputEndFrame,
        kStepFontCache, kStepGameCenter, kStepResetFrameStats};
    for (int i = 0; i < 3; ++i)
    {
        // Cleared per frame so that each frame is compared on its own; otherwise the second
        // comparison would see two frames' worth of steps.
        steps.clear();
        EXPECT_EQ(1, PlayerLoop(false, true, nullptr));
        EXPECT_EQ(frame, steps) << "frame " << i;
    }

    // Without rendering the device-bound steps go; with no display the draw and present do.
    steps.clear();
    PlayerLoop(false, false, nullptr);
    for (int skipped : {kStepCloth, kStepSkinning, kStepRender})
        EXPECT_EQ(steps.end(), std::find(steps.begin(), steps.end(), skipped)) << skipped;
}

TEST_F(PlayerEngineTest, NestedFrameIsRefusedAndTheRunningFrameCompletes)
{
    // Tries to start a frame from inside a running one. The nested call passes a null hook, so it
    // can't come back here, and the counter reflects the outer frame only.
    struct Reenter : PlayerLoopEventHook
    {
        int calls = 0;
        void OnPlayerLoopEvent() override
        {
            ++calls;
            PlayerLoop(true, true, nullptr);
        }
    } hook;
    TestSupport::LogCapture log;
    EXPECT_EQ(1, PlayerLoop(true, true, &hook));
    // One frame calls the hook at two points. Reaching the second shows that the outer frame went
    // on after the first nested call was refused.
    EXPECT_EQ(2, hook.calls);
    EXPECT_TRUE(log.Contains("PlayerLoop called recursively!"));
    // The guard was cleared: the next frame runs.
    TestSupport::LogCapture next;
    // Checked against a second capture because the first already holds the recursion message.
    PlayerLoop(true, true, nullptr);
    EXPECT_FALSE(next.Contains("PlayerLoop called recursively!"));
}

TEST_F(PlayerEngineTest, SwitchLevelKeepsDontDestroyOnLoadObjectsAndDestroysTheRest)
{
    Object* hero = FindGameObjectNamed("Hero");
    ASSERT_NE(nullptr, hero);
    // Ids are taken before the switch, since an id can still be looked up after its object is
    // destroyed, while a pointer can't be followed.
    const int heroID = hero->GetInstanceID();
    const int heroTransform = static_cast<GameObject*>(hero)->GetComponentAtIndex(0)->GetInstanceID();
    DontDestroyOnLoad(hero);
    DontDestroyOnLoad(nullptr); // a dead id is dropped at the switch without error

    // Index 1 differs from the 0 that the fixture starts with, so GetLoadedLevel shows whether the
    // switch took place.
    PreloadLevelOperation* load = PreloadLevelOperation::Create("level0", "", 1, kLoadLevelSingle, false);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(1.0f, load->GetProgress());
    // Gives up the caller's reference, so it comes after the last read of the operation.
    load->Release();

    EXPECT_EQ(1, GetLoadedLevel());
    EXPECT_EQ(hero, Object::FindLoadedObject(heroID));
    // Only the game object was passed to DontDestroyOnLoad. Its component survives by being
    // referenced from it.
    EXPECT_NE(nullptr, Object::FindLoadedObject(heroTransform)) << "what a kept object references stays";
    EXPECT_EQ(0u, hero->GetHideFlags()) << "the exemption is taken back";
    EXPECT_EQ(nullptr, FindGameObjectNamed("Main Camera"));
    EXPECT_NE(nullptr, FindGameObjectNamed("Player"));
    EXPECT_NE(nullptr, FindGameObjectNamed("Ground"));
    const RandomState& first = GetRandomState(0);
    // The expected words form a chain starting at 1: each is the previous one times 0x6C078965
    // plus 1, modulo 2^32. So 1 gives 0x6C078966, which in turn gives 0x714ACB3F.
    EXPECT_EQ((std::vector<uint32_t>{1u, 0x6C078966u, 0x714ACB3Fu, 0xDBFFE6DCu}),
              std::vector<uint32_t>(first.words, first.words + 4));
}

TEST_F(PlayerEngineTest, LevelFileThatDoesNotOpenFailsWithoutDestroyingTheWorld)
{
    const struct
    {
        const char* level;
        const char* sharedAssets;
        const char* message;
    } cases[] = {
        {"no such level", "", "Level 'no such level' could not be loaded because its file could not be opened."},
        {"level0", "no such shared assets",
         "Level 'level0' could not be loaded because its shared assets file 'no such shared assets' could not be "
         "opened."},
    };
    for (const auto& c : cases)
    {
        // A fresh capture per case, so a message from the first case can't satisfy the second.
        TestSupport::LogCapture log;
        PreloadLevelOperation* load = PreloadLevelOperation::Create(c.level, c.sharedAssets, 1, kLoadLevelSingle, false);
        GetPreloadManager().WaitForAllOperations();
        // A failed load still counts as done. GetUnopenedFile is what tells the failure apart and
        // names the file.
        EXPECT_TRUE(load->IsDone());
        // The shared assets file is the expected culprit when the case names one, otherwise the
        // level is. In the second case level0 itself can be opened, so the operation must report
        // 'no such shared assets'.
        EXPECT_EQ(load->GetUnopenedFile(), *c.sharedAssets != '\0' ? c.sharedAssets : c.level);
        load->Release();
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_NE(nullptr, FindGameObjectNamed("Hero")) << c.level;
        EXPECT_EQ(nullptr, FindGameObjectNamed("Player")) << "nothing of the level comes in";
        // The load asked for index 1, yet the current level stays 0 because the switch never
        // happened.
        EXPECT_EQ(0, GetLoadedLevel());
    }
}

TEST_F(PlayerEngineTest, AdditiveLoadReportsProgressAndWaitsForSceneActivation)
{
    PreloadLevelOperation* load = PreloadLevelOperation::Create("level0", "", 1, kLoadLevelAdditive, false);
    // Set before the first frame is run, so that no frame can activate the scene early.
    load->SetAllowSceneActivation(false);
    // Loading goes on in the background, so the number of frames needed isn't fixed. If progress
    // stalls, the loop ends after 20 seconds and the checks below fail instead of the test
    // hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (load->GetProgress() < 0.9f && std::chrono::steady_clock::now() < deadline)
        PlayerLoop(true, true, nullptr);
    // Extra frames show that progress rests at 0.9 and doesn't merely pass through it.
    for (int i = 0; i < 3; ++i)
        PlayerLoop(true, true, nullptr);
    EXPECT_FLOAT_EQ(0.9f, load->GetProgress());
    EXPECT_FALSE(load->IsDone()) << "held back until activation is allowed";
    EXPECT_TRUE(IsLoadingLevel());
    EXPECT_EQ(nullptr, FindGameObjectNamed("Player"));

    // Activation is allowed before the wait, because the operation can't become done while it is
    // held back.
    load->SetAllowSceneActivation(true);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(1, load->GetRefCount()) << "the queue's reference is released, the caller's stays";
    load->Release();
    EXPECT_NE(nullptr, FindGameObjectNamed("Player"));
    EXPECT_NE(nullptr, FindGameObjectNamed("Hero")) << "additive loads keep the current scene";
    // Index 1 was passed here too, but an additive load leaves the current level number alone.
    EXPECT_EQ(0, GetLoadedLevel());
}

TEST_F(PlayerEngineTest, ShutdownWhileSceneActivationIsHeldBackDoesNotHang)
{
    PreloadLevelOperation* load = PreloadLevelOperation::Create("level0", "", 1, kLoadLevelAdditive, false);
    load->SetAllowSceneActivation(false);
    PlayerLoop(true, true, nullptr);
    // From here on the test no longer owns the operation and must not touch it; shutdown has to
    // deal with a held-back load that nobody outside the queue will release.
    load->Release();
    // A hang ends the run with a message at once instead of at the suite's time limit.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate form copes with spurious wake-ups and with a notification sent before the
        // wait begins. It returns false only when five seconds have passed and done is still
        // false.
        if (!finished.wait_for(lock, std::chrono::seconds(5), [&] { return done; }))
        {
            fprintf(stderr, "PlayerCleanup hung on a level held back from activation\n");
            // _Exit skips static destructors and exit handlers, which could themselves block on
            // the stuck shutdown.
            std::_Exit(1);
        }
    });
    const bool cleaned = PlayerCleanup(true, true);
    {
        // The flag is changed under the mutex, so the change can't fall between the watchdog's
        // test of done and its going to sleep, where the notification would be lost.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    // Joined before the checks and before the locals go out of scope: the watchdog uses them by
    // reference, and destroying a joinable std::thread terminates the program.
    watchdog.join();
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(nullptr, FindGameObjectNamed("Hero")) << "the shutdown destroys the world";
    EXPECT_EQ(nullptr, FindGameObjectNamed("Player")) << "the held-back level is never activated";
}

TEST_F(PlayerEngineTest, UnloadUnusedAssetsFreesUnreferencedAssetsAndKeepsTheRest)
{
    PreloadData* unused = CreateObject<PreloadData>();
    PreloadData* kept = CreateObject<PreloadData>();
    kept->SetHideFlags(4); // DontSave objects stay
    // A preload list is a leaf: what only it references goes.
    PreloadData* referenced = CreateObject<PreloadData>();
    kept->m_Assets.push_back(PPtr<Object>(referenced));
    PreloadData* holder = kept;
    // Ids are saved now because the collection frees some of these objects and leaves their
    // pointers dangling.
    const int unusedID = unused->GetInstanceID();
    const int referencedID = referenced->GetInstanceID();
    const int holderID = holder->GetInstanceID();

    // The collection is queued like a level load, so the same wait drives it to completion.
    UnloadUnusedAssetsOperation* operation = UnloadUnusedAssetsOperation::Create();
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    operation->Release();

    EXPECT_EQ(nullptr, Object::FindLoadedObject(unusedID));
    // Its holder survives with the reference still in m_Assets, and yet this object goes: being
    // listed there doesn't keep an asset alive.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(referencedID));
    EXPECT_NE(nullptr, Object::FindLoadedObject(holderID));
    EXPECT_NE(nullptr, FindGameObjectNamed("Hero")) << "scene objects are never unloaded";
    EXPECT_NE(nullptr, GetManagerContext().GetManager(ManagerContext::kTimeManager));
}

TEST_F(PlayerEngineTest, BuiltinResourceTableKeysByNameAndClass)
{
    const std::vector<BuiltinResource>& rows = GetBuiltinResourceManager().GetResources();
    EXPECT_EQ(116u, rows.size());
    std::vector<int> arial;
    for (const BuiltinResource& row : rows)
        if (std::string(row.name) == "Arial.ttf")
            arial.push_back(row.localIdentifier);
    // Three rows share this one name, so a name alone doesn't identify a resource and a lookup
    // also needs the class.
    EXPECT_EQ(3u, arial.size());
    EXPECT_EQ(nullptr, GetBuiltinResourceManager().GetResource(28, "Font.shader")) << "no such row, no message";
    ASSERT_NE(nullptr, GetResourceManager());
    EXPECT_EQ(GetResourceManager()->m_Container.end(), GetResourceManager()->GetPathRange("Some/Path").first);
}

TEST_F(PlayerEngineTest, CleanupDestroysEveryObjectAndEmptiesEverySlot)
{
    for (int i = 0; i < 3; ++i)
        PlayerLoop(true, true, nullptr);
    // Called directly rather than through PlayerCleanup, so the id map and the manager context can
    // be inspected before the fixture takes the engine down.
    CleanupAllObjects();
    EXPECT_EQ(0u, Object::GetInstanceIDMap()->Size());
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(nullptr, GetManagerContext().GetManager(slot)) << slot;
}

// Operations without a level, to see the loader's order and hand-over.
class RecordingOperation : public PreloadManagerOperation
{
public:
    // Keeps a reference to the caller's vector, which therefore has to outlive the operation.
    RecordingOperation(std::vector<int>& order, int tag, int priority) : m_Order(order), m_Tag(tag)
    {
        SetPriority(priority);
    }
    // Appends without a lock, so the tests read the vector only after WaitForAllOperations has
    // returned.
    void Perform() override { m_Order.push_back(m_Tag); }
    // This is the only place that marks the operation done, so IsDone also proves that the
    // integration stage ran.
    void IntegrateMainThread() override { SetDone(1.0f); }
    bool HasIntegrateMainThread() const override { return true; }

private:
    std::vector<int>& m_Order;
    int m_Tag;
};

TEST(PlayerStatics, CleanupPerformsTheFreesWorkerThreadsLeftForTheMainThread)
{
    PlayerInitStatics();
    MemoryManager& manager = MemoryManager::Get();
    void* block = MallocWithLabel(100, kMemDefault, "", 0);
    // A temporary label on a worker cannot reach the default allocator's block: it is queued.
    std::thread([block] {
        // The worker sets up and tears down its own per-thread memory state around the free. The
        // join that follows makes the queued count stable before it is read.
        MemoryManagerThreadInitialize();
        FreeWithLabel(block, kMemDefaultTemp);
        MemoryManagerThreadCleanup();
    }).join();
    ASSERT_EQ(1u, manager.GetDeferredFreeCount());
    // The block is really freed here, when the main thread drains the queue, which takes the count
    // from 1 to 0.
    PlayerCleanupStatics();
    EXPECT_EQ(0u, manager.GetDeferredFreeCount());
    // The allocators stay up for whatever outlives the engine.
    void* later = MallocWithLabel(16, kMemDefault, "", 0);
    EXPECT_TRUE(manager.GetAllocator(kMemDefault)->Contains(later));
    FreeWithLabel(later, kMemDefault);
}

TEST(PreloadManager, HighestPriorityRunsFirstAndEqualPrioritiesKeepQueueOrder)
{
    std::vector<int> order;
    // Tags 1, 2 and 3 get priorities 1, 3 and 1. Tag 2 overtakes the others, and 1 stays ahead of
    // 3 because it was queued first, which gives 2, 1, 3.
    std::vector<RecordingOperation*> operations = {new RecordingOperation(order, 1, 1),
                                                   new RecordingOperation(order, 2, 3),
                                                   new RecordingOperation(order, 3, 1)};
    for (RecordingOperation* operation : operations)
        GetPreloadManager().AddOperation(operation);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_EQ((std::vector<int>{2, 1, 3}), order);
    for (RecordingOperation* operation : operations)
    {
        EXPECT_TRUE(operation->IsDone());
        // The queue has let go of its reference, and the one from construction is left for the
        // test to release.
        EXPECT_EQ(1, operation->GetRefCount());
        operation->Release();
    }
    EXPECT_TRUE(GetPreloadManager().IsThreadRunning());
    // There is no fixture here, so the test removes the manager itself and leaves none of its
    // state to the next test.
    DeletePreloadManager();
}

TEST(PreloadManager, ContinuationRunsOnceForALiveBehaviourAndCleanupAlways)
{
    std::vector<int> order;
    RecordingOperation* operation = new RecordingOperation(order, 1, 0);
    // Static because the cleanup lambda captures nothing and can still reach it. The assignment
    // below resets it when the test is repeated in one process.
    static int cleanups = 0;
    cleanups = 0;
    // No live object has the id 12345, so the continuation must be skipped, while the cleanup
    // still has to run exactly once.
    operation->SetCoroutineCallback([](Object*, void*) { FAIL() << "no such behaviour"; }, 12345, nullptr,
                                    [](void*) { ++cleanups; });
    GetPreloadManager().AddOperation(operation);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_EQ(1, cleanups);
    EXPECT_FALSE(operation->HasCoroutineCallback());
    operation->Release();
    DeletePreloadManager();
}

TEST(PreloadManager, IntegrationBudgetFollowsThreadPriority)
{
    // The budget doesn't simply rise with the priority: 3 gets the same 0.004 as 1, below the
    // 0.010 of 2, and 4 jumps to 0.050.
    const std::pair<int, float> cases[] = {{0, 0.002f}, {1, 0.004f}, {2, 0.010f}, {3, 0.004f}, {4, 0.050f}};
    for (const auto& [priority, budget] : cases)
        EXPECT_FLOAT_EQ(budget, PreloadManager::IntegrationBudget(priority)) << priority;
}
} // namespace
} // namespace Tarne
