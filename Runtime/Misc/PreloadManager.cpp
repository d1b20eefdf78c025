/*
 * Runs queued load operations one at a time on a loading thread and finishes them on the main
 * thread. AddOperation queues an operation, the main thread's update starts the thread if needed,
 * and Run calls Perform and then parks until the main thread has run IntegrateMainThread, for
 * operations that have that half. Finished operations return to the main thread, which resumes
 * their coroutines and drops the queue's reference. m_QueueMutex guards the lists and m_Current,
 * m_WakeMutex the sleeping and waking, and m_ProcessingMutex is held during Perform. A main thread
 * that waits here must keep stepping, since the loading thread may be waiting for it.
 */
#include "Runtime/Misc/PreloadManager.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/ApplicationState.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/LevelLoading.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/BlockingWait.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <memory>

namespace Tarne
{
// Operations

float PreloadManagerOperation::GetProgress() const
{
    std::atomic_thread_fence(std::memory_order_acquire);
    return m_Progress;
}

void PreloadManagerOperation::SetProgress(float progress)
{
    m_Progress = progress;
    std::atomic_thread_fence(std::memory_order_release);
}

void PreloadManagerOperation::SetDone(float progress)
{
    // Progress is written before the done flag is released, so a thread that sees the flag with
    // acquire ordering also sees the final progress.
    SetProgress(progress);
    m_Done.store(true, std::memory_order_release);
}

PreloadLevelOperation* PreloadLevelOperation::Create(const std::string& levelPath, const std::string& sharedAssetsPath,
                                                     int levelIndex, int loadMode, bool mustCompleteNextFrame)
{
    PreloadLevelOperation* operation = new PreloadLevelOperation();
    operation->m_LevelPath = levelPath;
    operation->m_SharedAssetsPath = sharedAssetsPath;
    operation->m_LevelIndex = levelIndex;
    operation->m_LoadMode = loadMode;
    operation->m_MustCompleteNextFrame = mustCompleteNextFrame;
    // Queued last, when every field is set: from here on the loading thread may take the
    // operation.
    GetPreloadManager().AddOperation(operation);
    return operation;
}

void PreloadLevelOperation::Perform()
{
    // Procedural materials this load makes belong to a generation of their own, waited for below.
    TextureServices& textures = *GetEngineServices().textures;
    textures.IncrementProceduralLoadGeneration();
    PersistentManager& persistent = GetPersistentManager();
    // A level without its shared assets would come up with holes where their objects belong.
    if (!m_LevelPath.empty() && !m_SharedAssetsPath.empty())
    {
        persistent.Lock();
        const bool opened = persistent.GetSerializedFile(m_SharedAssetsPath) != nullptr;
        persistent.Unlock();
        if (!opened)
        {
            // Left for IntegrateMainThread, which reports the file and marks the operation done.
            // Progress stops at 0.9 because the last tenth belongs to that main thread half.
            m_UnopenedFile = m_SharedAssetsPath;
            SetProgress(0.9f);
            return;
        }
    }
    if (!m_SharedAssetsPath.empty())
    {
        const int id = persistent.GetInstanceIDFromPathAndFileID(m_SharedAssetsPath, 1);
        // If no preload list is found the ids stay empty and the load goes on without them.
        if (PreloadData* data = dynamic_pptr_cast<PreloadData>(Object::FindObjectNoLoadThreaded(id)))
            for (const PPtr<Object>& asset : data->m_Assets)
                m_PreloadIDs.push_back(asset.GetInstanceID());
    }

    // The level's objects: managers of the whole program stay; a level's own managers come with
    // a single level but not with an additive one, except its lightmaps, which are merged.
    std::vector<int32_t> levelPathIDs;
    if (!m_LevelPath.empty())
    {
        // The lock is held for as long as the file pointer is used. A level file that does not
        // open ends only this step: the shared assets are still loaded below, with no level
        // objects, and IntegrateMainThread then reports the file instead of switching levels.
        persistent.Lock();
        SerializedFile* file = persistent.GetSerializedFile(m_LevelPath);
        if (file == nullptr)
            m_UnopenedFile = m_LevelPath;
        else
        {
            std::vector<int32_t> pathIDs;
            file->GetAllPathIDs(pathIDs);
            for (int32_t pathID : pathIDs)
            {
                const int classID = file->GetClassID(pathID);
                if (ClassRegistry::IsDerivedFrom(classID, GlobalGameManager::kClassID))
                    continue;
                // Only the additive mode filters level managers; kLoadFirstLevel keeps them just
                // as a single load does.
                if (ClassRegistry::IsDerivedFrom(classID, LevelGameManager::kClassID) &&
                    m_LoadMode == kLoadLevelAdditive && classID != EngineClassID("LightmapSettings"))
                    continue;
                levelPathIDs.push_back(pathID);
            }
        }
        persistent.Unlock();
    }

    LoadProgress progress;
    progress.progress = ProgressTarget();
    progress.largestProgress = 0.9f;
    // Counts the listed objects only: 30 preload ids and 70 level objects give 100. What the
    // shared assets file holds beyond its preload list is not included.
    progress.totalItems = static_cast<float>(m_PreloadIDs.size() + levelPathIDs.size());
    persistent.LoadObjectsThreaded(m_PreloadIDs.data(), static_cast<int>(m_PreloadIDs.size()), &progress);

    PreloadManager& manager = GetPreloadManager();
    if (m_LevelPath.empty())
    {
        // The loading thread now waits for the main thread to integrate what was loaded. The open
        // window keeps the main thread's wait loops from going to sleep meanwhile, which would
        // leave both threads waiting for each other.
        manager.SetIntegrationWindow(true);
        persistent.AllowIntegrationAndWait();
        manager.SetIntegrationWindow(false);
        WaitForProceduralTextures(progress);
        SetDone(1.0f);
        return;
    }

    if (!m_SharedAssetsPath.empty())
        persistent.LoadFileCompletelyThreaded(m_SharedAssetsPath, nullptr, nullptr, -1, false, &progress);
    // The shared assets are integrated before any of the level's objects are read. The level's own
    // objects are not integrated here; they go into m_AwakeQueue for the completion on the main
    // thread.
    manager.SetIntegrationWindow(true);
    persistent.AllowIntegrationAndWait();
    manager.SetIntegrationWindow(false);

    std::vector<int> instanceIDs(levelPathIDs.size(), 0);
    // One lock spans the load and the extraction, so no other holder of it can come between them
    // and take the level's objects for ordinary integration.
    persistent.Lock();
    if (!levelPathIDs.empty())
        persistent.LoadFileCompletelyThreaded(m_LevelPath, levelPathIDs.data(), instanceIDs.data(),
                                              static_cast<int>(levelPathIDs.size()), true, &progress);
    persistent.ExtractAwakeQueue(m_AwakeQueue);
    persistent.Unlock();
    WaitForProceduralTextures(progress);
    SetProgress(0.9f);
}

void PreloadLevelOperation::WaitForProceduralTextures(LoadProgress& progress)
{
    TextureServices& textures = *GetEngineServices().textures;
    if (!textures.HasProceduralTextureManager())
        return;
    // The main thread uploads what the queue generates, so it must not sleep on this thread
    // meanwhile.
    PreloadManager& manager = GetPreloadManager();
    // While this is set, WaitForAllOperations and LockAndWaitIdle poll with short sleeps, and each
    // of their steps runs UpdateProceduralTextures, which this wait depends on.
    manager.SetProceduralWait(true);
    textures.WaitForProceduralLoadGeneration(&progress);
    manager.SetProceduralWait(false);
}

void PreloadLevelOperation::IntegrateMainThread()
{
    // Uploaded before the integration below, so that objects woken there do not come ahead of the
    // textures this load has queued.
    GetEngineServices().textures->UploadQueuedTextures();
    if (m_LevelPath.empty())
    {
        GetPersistentManager().IntegrateAllThreadedObjects();
    }
    else if (!m_UnopenedFile.empty())
    {
        // The current world stays: a level that cannot be read must not leave an empty scene.
        if (m_UnopenedFile == m_LevelPath)
            ErrorAtLine(Format("Level '%s' could not be loaded because its file could not be opened.",
                               m_LevelPath.c_str()),
                        __LINE__);
        else
            ErrorAtLine(Format("Level '%s' could not be loaded because its shared assets file '%s' could not be "
                               "opened.",
                               m_LevelPath.c_str(), m_UnopenedFile.c_str()),
                        __LINE__);
    }
    else
    {
        // Each completion takes over the awake queue that Perform filled; m_LevelIndex matters
        // only to the single load.
        switch (m_LoadMode)
        {
        case kLoadLevelSingle:
            SwitchLevel(m_LevelIndex, m_LevelPath, m_AwakeQueue);
            break;
        case kLoadLevelAdditive:
            CompleteAdditiveLevelLoad(m_LevelPath, m_AwakeQueue);
            break;
        case kLoadFirstLevel:
            CompleteFirstLevelLoad(m_AwakeQueue);
            break;
        default:
            // Objects of an unknown mode are entered so that the normal destruction paths own
            // them; the completions above enter their own.
            m_AwakeQueue.RegisterObjectInstanceIDs();
            break;
        }
    }
    m_AwakeQueue.Clear();
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity
    // for as long as someone holds the operation.
    std::vector<int>().swap(m_PreloadIDs);
    // Reached after a failed load too, so that waiters are released; done therefore does not mean
    // that the level was loaded.
    SetDone(1.0f);
}

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create()
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().AddOperation(operation);
    return operation;
}

// The loading thread is parked while this runs, so no other operation's Perform is loading objects
// during the unload.
void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    UnloadUnusedAssets(true);
    SetDone(1.0f);
}

// The manager

PreloadManager::PreloadManager()
{
    m_Thread.SetName(kThreadName);
}

PreloadManager::~PreloadManager()
{
    Stop();
}

void PreloadManager::AddOperation(PreloadManagerOperation* operation)
{
    // The queue's own reference, dropped by ProcessFinishedOperations, or by Stop for an operation
    // that never ran.
    operation->Retain();
    {
        MutexLock lock(m_QueueMutex);
        m_Queue.push_back(operation);
    }
    {
        // Set after the push, so a thread woken by it finds the operation. If the thread has just
        // seen an empty queue and is not asleep yet, the flag makes its wait return at once. The
        // thread itself is not started here but by the next update step.
        std::lock_guard<std::mutex> wake(m_WakeMutex);
        m_WorkQueued = true;
    }
    m_ThreadWake.notify_one();
}

float PreloadManager::IntegrationBudget(int priority)
{
    // Ties main thread integration to the loading thread's priority: high gets 0.050, 25 times the
    // 0.002 of low. Unlisted priorities are treated like below normal.
    switch (priority)
    {
    case Thread::kLowPriority:
        return 0.002f;
    case Thread::kBelowNormalPriority:
        return 0.004f;
    case Thread::kNormalPriority:
        return 0.010f;
    case Thread::kHighPriority:
        return 0.050f;
    default:
        return 0.004f;
    }
}

void PreloadManager::UpdatePreloadingSingleStep(bool /*wait*/)
{
    // The thread is started on demand, by the first step that finds something queued. The m_Quit
    // test keeps the steps made inside Stop from starting it again.
    if (!m_Thread.IsRunning() && !m_Quit.load())
    {
        bool queued;
        {
            MutexLock lock(m_QueueMutex);
            queued = !m_Queue.empty();
        }
        if (queued)
        {
            {
                std::lock_guard<std::mutex> wake(m_WakeMutex);
                // Cleared before the new thread runs; a value left from an earlier thread would
                // make Stop believe this one had already ended.
                m_ThreadFinished = false;
            }
            // Each new thread begins at below normal, so a priority set before it started does not
            // carry over.
            m_Thread.SetPriority(Thread::kBelowNormalPriority);
            m_Thread.Run(&ThreadEntry, this, kThreadStackSize, 1);
        }
    }

    const EngineServices& services = GetEngineServices();
    services.textures->UploadQueuedTextures();
    if (services.textures->HasProceduralTextureManager())
        services.textures->UpdateProceduralTextures();

    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->IntegrateThreadedObjects(IntegrationBudget(m_Thread.GetPriority()));

    PreloadManagerOperation* waiting = m_WaitingForIntegration.load(std::memory_order_acquire);
    // Quitting overrides a held-back scene activation; otherwise Stop would wait on an operation
    // that nobody is going to allow.
    if (waiting != nullptr && (waiting->GetAllowSceneActivation() || m_Quit.load()))
    {
        // Cleared before integrating, so a nested step made from within IntegrateMainThread cannot
        // integrate the same operation twice, and before the signal, so it cannot wipe out the
        // next operation the thread publishes.
        m_WaitingForIntegration.store(nullptr, std::memory_order_release);
        waiting->IntegrateMainThread();
        m_IntegrationDone.Signal();
    }
    ProcessFinishedOperations();
}

void PreloadManager::UpdatePreloading()
{
    bool mustComplete = false;
    {
        MutexLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
        // The operation being worked on is no longer in the queue and has to be asked separately.
        // One that must complete makes the frame wait for all of them, including those of lower
        // priority.
        if (m_Current != nullptr)
            mustComplete = mustComplete || m_Current->MustCompleteNextFrame();
    }
    if (mustComplete)
        WaitForAllOperations();
    else
        UpdatePreloadingSingleStep(false);
}

void PreloadManager::ProcessFinishedOperations()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        MutexLock lock(m_QueueMutex);
        // Taken out under the lock but processed without it: a resumed coroutine may queue another
        // operation, which needs m_QueueMutex, and the loading thread may append to m_Finished
        // meanwhile.
        finished.swap(m_Finished);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCoroutine();
        operation->Release();
    }
}

bool PreloadManager::IsLoadingOrQueued()
{
    if (m_ProcessingMutex.IsLocked())
        return true;
    MutexLock lock(m_QueueMutex);
    // Finished operations count as loading until their coroutines have been resumed, so waiting
    // for all operations includes those callbacks.
    return m_Current != nullptr || !m_Queue.empty() || !m_Finished.empty();
}

void PreloadManager::WaitForAllOperations()
{
    while (IsLoadingOrQueued())
    {
        // Read before the step so that no event is lost: if the count is 7 here and the thread
        // raises it to 8 during the step, the wait below sees 8 != 7 and returns immediately.
        const uint64_t seen = MainThreadEventCount();
        UpdatePreloadingSingleStep(false);
        // While the thread waits for integration there is work every time; otherwise sleep until
        // the thread has something for this thread.
        PersistentManager* persistent = GetPersistentManagerPtr();
        const bool integrating = m_IntegrationWindow.load() && persistent != nullptr &&
                                 persistent->HasThreadedObjectsToIntegrate();
        if (m_ProceduralWait.load())
            Thread::Sleep(0.001);
        else if (!integrating && m_WaitingForIntegration.load() == nullptr && IsLoadingOrQueued())
            WaitForMainThreadEvent(seen);
    }
}

void PreloadManager::LockAndWaitIdle()
{
    // Tries the mutex instead of blocking on it, because its holder may be inside Perform waiting
    // for this thread to integrate. On return the caller owns the mutex and must call Unlock;
    // operations may still be queued, but none can enter Perform until then.
    while (!m_ProcessingMutex.TryLock())
    {
        const uint64_t seen = MainThreadEventCount();
        UpdatePreloadingSingleStep(false);
        if (m_ProceduralWait.load())
            Thread::Sleep(0.001);
        else if (m_WaitingForIntegration.load() == nullptr && !m_IntegrationWindow.load())
            WaitForMainThreadEvent(seen);
    }
}

void PreloadManager::Unlock()
{
    m_ProcessingMutex.Unlock();
}

void PreloadManager::SetThreadPriority(int priority)
{
    // Also changes the main thread's integration budget, which is derived from this priority.
    m_Thread.SetPriority(priority);
}

void PreloadManager::Stop()
{
    // An operation already taken is carried through to its end, while those still queued are
    // dropped. The wake-up below is for a thread asleep on an empty queue, which would not look at
    // m_Quit otherwise.
    m_Quit.store(true);
    {
        std::lock_guard<std::mutex> wake(m_WakeMutex);
        m_WorkQueued = true;
    }
    m_ThreadWake.notify_all();
    // Keeps stepping rather than joining straight away: the thread may need integration from this
    // thread before it can leave Run.
    while (m_Thread.IsRunning() && !IsThreadFinished())
    {
        const uint64_t seen = MainThreadEventCount();
        UpdatePreloadingSingleStep(true);
        if (!IsThreadFinished() && m_WaitingForIntegration.load() == nullptr && !m_IntegrationWindow.load())
            WaitForMainThreadEvent(seen);
    }
    m_Thread.WaitForExit(true);
    ProcessFinishedOperations();

    std::vector<PreloadManagerOperation*> dropped;
    {
        MutexLock lock(m_QueueMutex);
        dropped.swap(m_Queue);
    }
    for (PreloadManagerOperation* operation : dropped)
    {
        // These never ran, so their coroutines are cleaned up and not resumed.
        operation->CleanupCoroutine();
        operation->Release();
    }
    // A later operation starts a new thread.
    m_Quit.store(false);
}

int32_t PreloadManager::ThreadEntry(void* manager)
{
    static_cast<PreloadManager*>(manager)->Run();
    return 0;
}

void PreloadManager::Run()
{
    while (!m_Quit.load())
    {
        PreloadManagerOperation* operation;
        {
            // Removing the operation and setting m_Current under one lock leaves no moment when it
            // is in neither place, in which IsLoadingOrQueued could report idle.
            MutexLock lock(m_QueueMutex);
            operation = TakeNextOperation();
            m_Current = operation;
        }
        if (operation == nullptr)
        {
            BlockingWait wait;
            std::unique_lock<std::mutex> wake(m_WakeMutex);
            // One flag is enough for many additions, since the loop sleeps only once the queue is
            // empty. A flag left over from an addition made while the thread was busy costs one
            // extra pass.
            m_ThreadWake.wait(wake, [this] { return m_WorkQueued; });
            m_WorkQueued = false;
            continue;
        }

        // While LockAndWaitIdle's caller holds this mutex the thread stops here, with the
        // operation already taken as m_Current.
        m_ProcessingMutex.Lock();
        operation->Perform();
        m_ProcessingMutex.Unlock();
        // Scene activation may be held back for as long as a script likes: the wait holds no
        // lock, so idle waits and shutdown are never blocked by it.
        if (operation->HasIntegrateMainThread())
        {
            // The release store pairs with the acquire load in UpdatePreloadingSingleStep, so the
            // main thread sees everything Perform prepared, the awake queue included.
            m_WaitingForIntegration.store(operation, std::memory_order_release);
            NotifyMainThread();
            m_IntegrationDone.WaitForSignal();
        }
        {
            MutexLock lock(m_QueueMutex);
            // From here the main thread may release the operation, so this thread must not touch
            // it again.
            m_Finished.push_back(operation);
            m_Current = nullptr;
        }
        NotifyMainThread();
    }
    {
        std::lock_guard<std::mutex> wake(m_WakeMutex);
        // Flag and event count change under one lock, so a Stop that is asleep wakes to find the
        // thread finished.
        m_ThreadFinished = true;
        ++m_MainEvents;
    }
    m_MainWake.notify_all();
}

bool PreloadManager::IsThreadFinished()
{
    std::lock_guard<std::mutex> wake(m_WakeMutex);
    return m_ThreadFinished;
}

// The caller must hold m_QueueMutex. The strict comparison keeps equal priorities in the order
// they were added: with 0, 5, 5 queued, the first 5 goes, then the second, then the 0.
PreloadManagerOperation* PreloadManager::TakeNextOperation()
{
    if (m_Queue.empty())
        return nullptr;
    auto best = m_Queue.begin();
    for (auto it = m_Queue.begin() + 1; it != m_Queue.end(); ++it)
        if ((*it)->GetPriority() > (*best)->GetPriority())
            best = it;
    PreloadManagerOperation* operation = *best;
    m_Queue.erase(best);
    return operation;
}

void PreloadManager::SetIntegrationWindow(bool open)
{
    // Stored before the notification, so a main thread woken by it already sees the new state;
    // SetProceduralWait keeps the same order.
    m_IntegrationWindow.store(open);
    NotifyMainThread();
}

void PreloadManager::SetProceduralWait(bool waiting)
{
    m_ProceduralWait.store(waiting);
    NotifyMainThread();
}

void PreloadManager::NotifyMainThread()
{
    {
        std::lock_guard<std::mutex> wake(m_WakeMutex);
        // The count only grows, which lets a waiter recognise an event that came before it went to
        // sleep.
        ++m_MainEvents;
    }
    m_MainWake.notify_all();
}

uint64_t PreloadManager::MainThreadEventCount()
{
    std::lock_guard<std::mutex> wake(m_WakeMutex);
    return m_MainEvents;
}

void PreloadManager::WaitForMainThreadEvent(uint64_t seen)
{
    BlockingWait wait;
    std::unique_lock<std::mutex> wake(m_WakeMutex);
    // Comparing the count also covers spurious wake-ups and returns without sleeping if an event
    // has come since seen was read.
    m_MainWake.wait(wake, [&] { return m_MainEvents != seen; });
}

// The one manager

namespace
{
std::unique_ptr<PreloadManager> s_PreloadManager;
}

PreloadManager& GetPreloadManager()
{
    // Created on first use, also after DeletePreloadManager; callers that must not bring a manager
    // into being use GetPreloadManagerPtr.
    if (s_PreloadManager == nullptr)
        s_PreloadManager = std::make_unique<PreloadManager>();
    return *s_PreloadManager;
}

PreloadManager* GetPreloadManagerPtr()
{
    return s_PreloadManager.get();
}

void StopPreloadManager()
{
    // The manager itself stays usable: an operation added afterwards gets a new thread.
    if (s_PreloadManager != nullptr)
        s_PreloadManager->Stop();
}

void DeletePreloadManager()
{
    // The destructor stops the thread, but reset() clears the pointer before running it, so
    // operations should already have been ended with StopPreloadManager.
    s_PreloadManager.reset();
}
} // namespace Tarne
