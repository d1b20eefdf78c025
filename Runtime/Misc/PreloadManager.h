#pragma once
// The background loader: one thread, "TarnePreload", that performs queued operations one at a
// time, highest priority first, while the main thread integrates what it read within a per-frame
// time budget and finishes each operation (switching or merging the level) when the thread hands
// it over. Lock order: the processing mutex, then the queue mutex.
//
// Nothing here polls on a fixed period: the thread sleeps until work is queued, and a main thread
// that waits for the loader sleeps until the thread hands an operation over, finishes one, or
// opens its integration window.

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Tarne
{
struct LoadProgress;

// Every queued operation.
class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() const override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() const override;
    int GetPriority() const override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    // On the loading thread.
    virtual void Perform() = 0;
    // On the main thread, after Perform, when HasIntegrateMainThread answers true.
    virtual void IntegrateMainThread() {}
    virtual bool HasIntegrateMainThread() const = 0;
    // Makes the next frame wait for the whole queue.
    virtual bool MustCompleteNextFrame() const { return false; }

protected:
    void SetProgress(float progress);
    // Publishes the progress first.
    void SetDone(float progress);
    // What threaded loads write their progress into; read through GetProgress.
    float* ProgressTarget() { return &m_Progress; }

private:
    std::atomic<int> m_Priority{0};
    std::atomic<bool> m_Done{false};
    float m_Progress = 0.0f;
};

// Load modes of a level operation.
enum LevelLoadMode : int
{
    kLoadLevelSingle = 0,
    kLoadLevelAdditive = 1,
    kLoadFirstLevel = 2, // the first data file's level
};

class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    // Queued on the loader; the caller holds one reference, the queue another.
    static PreloadLevelOperation* Create(const std::string& levelPath, const std::string& sharedAssetsPath,
                                         int levelIndex, int loadMode, bool mustCompleteNextFrame);

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow); }
    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() const override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() const override { return m_MustCompleteNextFrame; }

    const std::string& GetLevelPath() const { return m_LevelPath; }
    int GetLevelIndex() const { return m_LevelIndex; }
    int GetLoadMode() const { return m_LoadMode; }
    // The level's file or shared-assets file that could not be opened, as named to Create; empty
    // while none failed. Read once the operation is done.
    const std::string& GetUnopenedFile() const { return m_UnopenedFile; }

private:
    PreloadLevelOperation() = default;
    // After the objects are loaded: until the procedural textures of this load's generation exist.
    void WaitForProceduralTextures(LoadProgress& progress);

    std::atomic<bool> m_AllowSceneActivation{true};
    std::vector<int> m_PreloadIDs;
    int m_LevelIndex = -1;
    std::string m_LevelPath; // empty: only the shared assets' preload list
    std::string m_SharedAssetsPath;
    int m_LoadMode = kLoadLevelSingle;
    bool m_MustCompleteNextFrame = false;
    std::string m_UnopenedFile; // written by Perform, read after the hand-over
    AwakeFromLoadQueue m_AwakeQueue;
};

class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    static UnloadUnusedAssetsOperation* Create();

    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() const override { return true; }

private:
    UnloadUnusedAssetsOperation() = default;
};

class PreloadManager
{
public:
    static constexpr const char* kThreadName = "TarnePreload";
    static constexpr size_t kThreadStackSize = 524288;

    PreloadManager();
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference.
    void AddOperation(PreloadManagerOperation* operation);
    // The frame's step: waits for the whole queue when an operation must complete next frame.
    void UpdatePreloading();
    void UpdatePreloadingSingleStep(bool wait);
    void WaitForAllOperations();
    bool IsLoadingOrQueued();
    // Holds the thread idle (no operation performing) until Unlock.
    void LockAndWaitIdle();
    void Unlock();
    // Ends the thread: an operation waiting for integration is integrated even when its scene
    // activation is held back; queued operations are dropped.
    void Stop();

    void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_Thread.GetPriority(); }
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }

    // Seconds of integration per frame at a thread priority.
    static float IntegrationBudget(int priority);

private:
    static int32_t ThreadEntry(void* manager);
    void Run();
    // Highest priority, first queued among equals; null for an empty queue. Queue mutex held.
    PreloadManagerOperation* TakeNextOperation();
    void ProcessFinishedOperations();
    // One event for the main thread: a hand-over, a finished operation, the integration window.
    void NotifyMainThread();
    void WaitForMainThreadEvent(uint64_t seen);
    uint64_t MainThreadEventCount();
    bool IsThreadFinished();

    friend class PreloadLevelOperation;
    void SetIntegrationWindow(bool open);
    // While the thread waits for procedural textures, which the main thread's steps upload.
    void SetProceduralWait(bool waiting);

    Thread m_Thread;
    Semaphore m_IntegrationDone;
    Mutex m_QueueMutex;
    Mutex m_ProcessingMutex;
    std::vector<PreloadManagerOperation*> m_Queue;    // each holds a reference
    std::vector<PreloadManagerOperation*> m_Finished; // the thread's part is over
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_WaitingForIntegration{nullptr};
    std::atomic<bool> m_IntegrationWindow{false}; // the thread waits for the main thread to integrate
    std::atomic<bool> m_ProceduralWait{false};
    std::atomic<bool> m_Quit{false};

    std::mutex m_WakeMutex;
    std::condition_variable m_ThreadWake;
    std::condition_variable m_MainWake;
    bool m_WorkQueued = false;
    uint64_t m_MainEvents = 0;
    // Set by the thread as its last act, before the thread object itself learns it has ended.
    bool m_ThreadFinished = false;
};

// Made on first use; the thread starts when the first step finds work.
PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
void StopPreloadManager();
void DeletePreloadManager();
} // namespace Tarne
