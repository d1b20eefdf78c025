#pragma once
// The one process-wide procedural generation queue: input changes waiting for a rebuild request,
// rebuild requests, materials waiting to be linked, the request the worker renders, and generated
// images waiting to be uploaded on the main thread; the lists of all and of animated materials; the
// load generation that level loading waits on; and the worker's processor-usage mode. The worker
// thread sleeps on the wake semaphore, links the link queue (PackSubstances, holding the linking
// lock), renders one request at a time with the material's kit handle and hands the images back
// through the results list. No queue exists unless one is created (the player makes none); callers
// outside skip it when GetProceduralQueue answers null.
//
// Lock order: pending inputs, then requests; material lists, then linking, then link queue;
// material lists, then the global inputs lock (ProceduralMaterial::InputsLock), then requests,
// pending inputs or link queue. The worker keeps to it.

#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceInput.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Semaphore.h"
#include "Runtime/Utilities/Thread.h"

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <vector>

struct SubstanceContext;

namespace Tarne
{
class ProceduralMaterial;
struct LoadProgress;

// One material's change: input values to apply, and the images the worker made for it.
struct ProceduralChangeRecord
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputs;
    std::map<ProceduralTexture*, ProceduralGeneratedImage> outputs;
};

class ProceduralQueue
{
public:
    // Result records integrated per Update.
    static constexpr int kMaxResultsPerUpdate = 40;

    // Starts the worker and installs the queue as GetProceduralQueue's answer and as the texture
    // reload's procedural rebuild.
    ProceduralQueue();
    // Stops the worker and uninstalls; materials must be gone.
    ~ProceduralQueue();
    ProceduralQueue(const ProceduralQueue&) = delete;
    ProceduralQueue& operator=(const ProceduralQueue&) = delete;

    // Main thread, once a frame: wakes the worker, drops pending inputs, animates, uploads results.
    void Update(bool flush);
    void SetInput(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value);
    void RequestRebuild(ProceduralMaterial& material);
    // Any thread (the loading thread too).
    void QueueForLinking(ProceduralMaterial& material);
    void AddMaterial(ProceduralMaterial& material);
    void RemoveMaterial(ProceduralMaterial& material);
    void RemoveTexture(ProceduralTexture& texture);
    bool IsIdle();
    bool IsLoadGenerationDone();
    void WaitForLoadGeneration(LoadProgress* progress);
    void SetProcessorUsage(int mode);
    int GetProcessorUsage() const { return m_ProcessorUsage; }

    SubstanceContext* GetRuntimeContext() const { return m_RuntimeContext; }
    int GetLoadGeneration() const { return m_LoadGeneration.load(std::memory_order_relaxed); }
    // By the level-loading operation, on the loading thread, when it starts.
    void IncrementLoadGeneration() { m_LoadGeneration.fetch_add(1, std::memory_order_relaxed); }

    // For tests and the worker: sizes of the lists, taken under their locks.
    size_t GetPendingInputCount();
    size_t GetRequestCount();
    size_t GetResultCount();
    size_t GetLinkQueueCount();
    const ProceduralChangeRecord* FindRequest(ProceduralMaterial& material);
    // Appends a finished record to the results (the worker's last step).
    void AddResult(ProceduralChangeRecord* record);
    // Stops the worker from taking work until resumed (tests that look at the lists between steps).
    void PauseWorker(bool paused);
    const std::vector<ProceduralMaterial*>& GetAnimatedMaterials() const { return m_AnimatedMaterials; }
    const std::vector<ProceduralMaterial*>& GetAllMaterials() const { return m_AllMaterials; }

private:
    static int32_t WorkerMain(void* queue);
    void WorkerLoop();
    // One step of the worker: links, then renders one request. False when there was nothing.
    bool WorkerStep();
    void Render(ProceduralChangeRecord& record);

    SubstanceContext* m_RuntimeContext = nullptr;
    std::atomic<int> m_LoadGeneration{0};
    std::list<ProceduralChangeRecord*> m_PendingInputs;
    std::list<ProceduralChangeRecord*> m_Requests;
    std::list<ProceduralChangeRecord*> m_Results;
    std::vector<ProceduralMaterial*> m_LinkQueue;
    Thread m_Worker;
    Mutex m_RequestsLock;
    Mutex m_ResultsLock;
    Mutex m_CurrentLock;
    Mutex m_LinkQueueLock;
    Mutex m_PendingInputsLock;
    ProceduralChangeRecord* m_Current = nullptr;
    ProceduralMaterial* m_SecondCurrent = nullptr;
    Mutex m_SecondCurrentLock;
    std::vector<ProceduralMaterial*> m_AllMaterials;
    std::vector<ProceduralMaterial*> m_AnimatedMaterials;
    int m_ProcessorUsage = 0;
    Mutex m_LinkingLock;
    Mutex m_MaterialListsLock;
    std::atomic<bool> m_Waiting{false};
    Semaphore m_WakeSemaphore;
    std::atomic<bool> m_Paused{false};
    std::atomic<bool> m_Quit{false};
};

ProceduralQueue* GetProceduralQueue();

// After every texture was reloaded (Texture::ReloadAll, Texture::SetMasterTextureLimit): every
// procedural material generates again, or re-uploads its baked data.
void RebuildAllProceduralMaterials();

// Remembers the queue's processor usage, sets `mode`, and restores the remembered one at its end.
class ProcessorUsageScope
{
public:
    explicit ProcessorUsageScope(int mode);
    ~ProcessorUsageScope();

private:
    int m_Previous = 0;
};
} // namespace Tarne
