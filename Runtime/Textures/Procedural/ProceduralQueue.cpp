/*
 * Generates procedural textures on a worker thread and hands the pixels back on whichever thread
 * calls Update. Work moves one way: SetInput gathers values as pending records, RequestRebuild
 * turns them into requests (through the link queue when the material has no kit handle yet),
 * WorkerStep links and renders, and Update uploads the results and frees the records. The lists
 * share raw material and texture pointers, so RemoveMaterial must withdraw a material before it
 * goes away. Where the queue's locks nest, the order is linking, link queue, pending inputs,
 * requests, current. Queuing work does not wake the worker; Update signals it while anything is
 * outstanding.
 */
#include "Runtime/Textures/Procedural/ProceduralQueue.h"

#include "External/ProceduralKit/SubstanceKit.h"
#include "Runtime/BaseClasses/TimeSource.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/SubstanceLinking.h"
#include "Runtime/Textures/ProceduralTextureHooks.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace Tarne
{
namespace
{
// The one queue, set by the constructor and cleared by the destructor, not owned here. Null
// outside that lifetime.
ProceduralQueue* s_Queue = nullptr;

// A record owns the pixel buffers of its outputs, so it must be freed through here: a plain delete
// would leak each image whose data pointer is still set.
void DeleteRecord(ProceduralChangeRecord* record)
{
    for (auto& [texture, image] : record->outputs)
        if (image.data != nullptr)
            TARNE_FREE(kMemSubstance, image.data);
    delete record;
}

// Matches by material address and returns the first hit or null. The caller holds the lock of the
// list it passes.
template <class List>
ProceduralChangeRecord* FindRecord(List& list, const ProceduralMaterial& material)
{
    for (ProceduralChangeRecord* record : list)
        if (record->material == &material)
            return record;
    return nullptr;
}

// Log2 of an output side: the "$outputsize" component when the material has one, else its size
// setting, brought into what the kit renders (1 to 2048 pixels).
int OutputSideLog2(ProceduralMaterial& material, int component)
{
    // Component 0 is the width and the other one the height, the same order as the components of
    // "$outputsize".
    int log2 = component == 0 ? material.GetWidth() : material.GetHeight();
    if (SubstanceInput* size = material.FindInput("$outputsize"))
        log2 = SaturatingFloatToInt(size->value.scalar[component]);
    return std::clamp(log2, 0, 11);
}

// Filled by position, so the entries must stay in the member order of ProceduralTextureHooks.
// Apart from the rebuild and clone hooks they use the queue without a null check, so they may be
// installed only while it exists. The clone hook casts without a check and needs a procedural
// material.
const ProceduralTextureHooks kHooks = {
    [] { GetProceduralQueue()->Update(false); },
    [] { RebuildAllProceduralMaterials(); },
    [](Material& shared) -> Material* { return static_cast<ProceduralMaterial&>(shared).Clone(); },
    [] { GetProceduralQueue()->IncrementLoadGeneration(); },
    [](LoadProgress* progress) { GetProceduralQueue()->WaitForLoadGeneration(progress); },
};
} // namespace

ProceduralQueue* GetProceduralQueue()
{
    return s_Queue;
}

ProceduralQueue::ProceduralQueue()
{
    // The kit context, the queue pointer and the hooks are all in place before Run, because the
    // worker may start its loop at once.
    substanceContextInit(&m_RuntimeContext);
    m_Worker.SetName("Procedural generation");
    SetProcessorUsage(m_ProcessorUsage);
    s_Queue = this;
    SetProceduralTextureHooks(&kHooks);
    m_Worker.Run(&WorkerMain, this);
}

ProceduralQueue::~ProceduralQueue()
{
    // The hooks go first, since they dereference the queue pointer that is cleared further down.
    SetProceduralTextureHooks(nullptr);
    m_Paused = false;
    m_Quit = true;
    // The worker may be asleep on the semaphore. Without this signal it would not see m_Quit and
    // the join below would not return.
    m_WakeSemaphore.Signal();
    m_Worker.WaitForExit(true);
    s_Queue = nullptr;
    // The thread has ended, so the lists need no locks. A render in progress was finished first
    // and its record put into m_Results, so it is freed here too. The kit context is released
    // last, when nothing can render any more.
    for (std::list<ProceduralChangeRecord*>* list : {&m_PendingInputs, &m_Requests, &m_Results})
    {
        for (ProceduralChangeRecord* record : *list)
            DeleteRecord(record);
        list->clear();
    }
    substanceContextRelease(m_RuntimeContext);
}

int32_t ProceduralQueue::WorkerMain(void* queue)
{
    static_cast<ProceduralQueue*>(queue)->WorkerLoop();
    return 0;
}

void ProceduralQueue::WorkerLoop()
{
    // One signal drains all available work, since WorkerStep is repeated until it finds nothing.
    // Quit and pause are looked at between steps only; a render that has begun runs to its end.
    while (!m_Quit)
    {
        m_WakeSemaphore.WaitForSignal();
        while (!m_Quit && !m_Paused && WorkerStep())
        {
        }
    }
}

// Does one round: links everything queued, then renders at most one request. Returns false only
// when there was neither, which sends the worker back to sleep.
bool ProceduralQueue::WorkerStep()
{
    bool worked = false;
    {
        MutexLock linking(m_LinkingLock);
        MutexLock inputs(ProceduralMaterial::InputsLock());
        std::vector<ProceduralMaterial*> toLink;
        {
            // Works on a copy, so the queue's lock is not held during packing and other threads
            // can go on adding materials. Those added meanwhile stay queued for the next step, as
            // only the copied ones are erased below.
            MutexLock lock(m_LinkQueueLock);
            toLink = m_LinkQueue;
        }
        if (!toLink.empty())
        {
            PackSubstances(toLink);
            // A material is queued for linking because it is to be generated: linked ones are
            // rendered next. They leave the link queue only once their request exists, so that a
            // load-generation wait never sees them in no list at all (removal waits on the
            // linking lock held here).
            for (ProceduralMaterial* material : toLink)
                if (material->HasKitHandle() && !material->IsBroken())
                    RequestRebuild(*material);
            MutexLock lock(m_LinkQueueLock);
            // Materials that failed to link are erased as well, so they are not tried again until
            // something queues them anew.
            for (ProceduralMaterial* material : toLink)
                m_LinkQueue.erase(std::remove(m_LinkQueue.begin(), m_LinkQueue.end(), material), m_LinkQueue.end());
            worked = true;
        }
    }

    ProceduralChangeRecord* record = nullptr;
    {
        MutexLock requests(m_RequestsLock);
        if (!m_Requests.empty())
        {
            record = m_Requests.front();
            m_Requests.pop_front();
            MutexLock current(m_CurrentLock);
            m_Current = record;
        }
    }
    // Linking alone counts as work, so the loop comes round again even when there was nothing to
    // render.
    if (record == nullptr)
        return worked;
    // Values held in a request reach the material only now, so they cannot alter a render that is
    // already running.
    for (const auto& [name, value] : record->inputs)
        record->material->SetInputValueImmediate(name, value);
    Render(*record);
    // Into the results before current is cleared, so that RemoveMaterial finds the record in
    // one place or the other.
    AddResult(record);
    {
        MutexLock current(m_CurrentLock);
        m_Current = nullptr;
    }
    return true;
}

// Fills the record's outputs with one image per texture. A broken or unlinked material leaves them
// empty; the record still passes through the results, where Update frees it without uploading
// anything.
void ProceduralQueue::Render(ProceduralChangeRecord& record)
{
    ProceduralMaterial& material = *record.material;
    MutexLock inputs(ProceduralMaterial::InputsLock());
    if (material.IsBroken() || !material.HasKitHandle())
        return;
    SubstanceHandle* handle = material.GetLinkedData()->handle;
    // All linked inputs are sent, not just the changed ones: materials packed together share one
    // handle, which may still hold the values of another material.
    for (SubstanceInput& input : material.GetInputs())
    {
        if (input.internalIndex == SubstanceInput::kMissingIndex)
            continue;
        substanceHandleSetInputValue(handle, input.internalIndex, input.value.scalar);
        input.flags &= ~(SubstanceInput::kFlagValueChanged | SubstanceInput::kFlagNeedsUpload);
    }
    // An "$outputsize" of (9, 8) gives 512 by 256 pixels. A component of 13 is clamped to 11 and
    // gives 2048, and a negative one gives a single pixel.
    const int width = 1 << OutputSideLog2(material, 0), height = 1 << OutputSideLog2(material, 1);
    const int mipCount = CalculateMipMapCount(width, height, 1);
    const size_t byteSize = substanceRenderSize(width, height, mipCount);
    for (ProceduralTexture* texture : material.GetTextures())
    {
        // Only uncompressed outputs are packed; the others keep what they show.
        if (texture == nullptr || texture->GetOutputTextureFormat() != kTexFormatARGB32)
            continue;
        // Each output gets its own buffer, owned by the record once stored in its outputs. A
        // failed allocation or render skips that output alone: it is missing from the record, so
        // its texture is not touched by the upload.
        uint8_t* data = static_cast<uint8_t*>(TARNE_MALLOC_NULL(kMemSubstance, byteSize, 16));
        if (data == nullptr)
        {
            ErrorAtLine("Could not allocate memory for a generated procedural image", __LINE__,
                        material.GetInstanceID());
            continue;
        }
        if (substanceHandleRenderOutput(handle, texture->GetLinkedUID(), width, height, mipCount, data, byteSize) !=
            0)
        {
            ErrorAtLine("Failed to render procedural output", __LINE__, texture->GetInstanceID());
            TARNE_FREE(kMemSubstance, data);
            continue;
        }
        ProceduralGeneratedImage image;
        image.data = data;
        // The narrowing is lossless, as OutputSideLog2 limits a side to 2048.
        image.width = uint16_t(width);
        image.height = uint16_t(height);
        image.mipCount = uint8_t(mipCount);
        image.byteSize = byteSize;
        record.outputs[texture] = image;
    }
}

void ProceduralQueue::AddResult(ProceduralChangeRecord* record)
{
    MutexLock lock(m_ResultsLock);
    m_Results.push_back(record);
}

// Does not wait for the worker: a step already running still completes and adds its result.
// Resuming signals, because the worker may have gone to sleep with work left.
void ProceduralQueue::PauseWorker(bool paused)
{
    m_Paused = paused;
    if (!paused)
        m_WakeSemaphore.Signal();
}

void ProceduralQueue::Update(bool flush)
{
    if (!IsIdle())
        m_WakeSemaphore.Signal();
    {
        // Values set on a linked material last only until here unless RequestRebuild or
        // QueueForLinking has taken their record, so a rebuild must be requested before the next
        // Update.
        MutexLock lock(m_PendingInputsLock);
        while (!m_PendingInputs.empty())
        {
            DeleteRecord(m_PendingInputs.back());
            m_PendingInputs.pop_back();
        }
    }
    // Animation is held back while a load generation is awaited, since it would keep adding work
    // to the queue being drained, and during a flush, which throws requests away.
    if (!m_Waiting && !flush)
    {
        MutexLock lock(m_MaterialListsLock);
        const TimeSource* clock = GetTimeSource();
        const float time = clock != nullptr ? float(clock->GetCurTime()) : 0.0f;
        // By index: animating may append a material (a clone set up by the rebuild).
        for (size_t i = 0; i < m_AnimatedMaterials.size(); ++i)
            m_AnimatedMaterials[i]->UpdateAnimation(time);
    }
    // The budget bounds the uploads of one call; further results wait for the next Update.
    for (int budget = 0; budget < kMaxResultsPerUpdate; ++budget)
    {
        ProceduralChangeRecord* record = nullptr;
        {
            // Held only to take one record out, so the worker can add results during the upload.
            MutexLock lock(m_ResultsLock);
            if (m_Results.empty())
                break;
            record = m_Results.front();
            m_Results.pop_front();
        }
        for (auto& [texture, image] : record->outputs)
            texture->UploadGeneratedImage(image);
        DeleteRecord(record);
    }
    // A flush drops requests not yet started. The link queue and a render in progress are left
    // alone, so a result can still arrive afterwards.
    if (flush)
    {
        MutexLock lock(m_RequestsLock);
        for (ProceduralChangeRecord* record : m_Requests)
            DeleteRecord(record);
        m_Requests.clear();
    }
}

// Stores the value where the next render will find it. Without a kit handle it goes straight into
// the material; otherwise it joins the material's queued request, else its pending record, else a
// new pending record. Setting one input to 1 and then to 2 before a rebuild leaves a single record
// holding 2, so only one render follows.
void ProceduralQueue::SetInput(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value)
{
    if (material.IsBroken())
        return;
    if (!material.HasKitHandle())
    {
        material.SetInputValueImmediate(name, value);
        return;
    }
    {
        MutexLock lock(m_RequestsLock);
        if (ProceduralChangeRecord* record = FindRecord(m_Requests, material))
        {
            record->inputs[name] = value;
            return;
        }
    }
    {
        MutexLock lock(m_PendingInputsLock);
        if (ProceduralChangeRecord* record = FindRecord(m_PendingInputs, material))
        {
            record->inputs[name] = value;
            return;
        }
    }
    // A material can have its handle and still be listed here, because WorkerStep takes it off the
    // link queue only after packing it and creating its request.
    MutexLock lock(m_LinkQueueLock);
    if (std::find(m_LinkQueue.begin(), m_LinkQueue.end(), &material) != m_LinkQueue.end())
    {
        material.SetInputValueImmediate(name, value);
        return;
    }
    ProceduralChangeRecord* record = new ProceduralChangeRecord;
    record->material = &material;
    record->inputs[name] = value;
    MutexLock pending(m_PendingInputsLock);
    m_PendingInputs.push_back(record);
}

// Keeps at most one waiting request per material. An unlinked material goes to the link queue
// instead, and WorkerStep calls back here once it has a handle.
void ProceduralQueue::RequestRebuild(ProceduralMaterial& material)
{
    if (material.IsBroken())
        return;
    if (!material.HasKitHandle())
    {
        if (IsWorldPlaying() && material.GetLoadingBehavior() == ProceduralMaterial::kBehaviorGenerateWhilePlaying)
            material.SetProceduralFlags(material.GetProceduralFlags() | ProceduralMaterial::kFlagGenerateAtLoad);
        QueueForLinking(material);
        return;
    }
    if (!m_Requests.empty())
    {
        MutexLock lock(m_RequestsLock);
        // The queued request is enough: SetInput adds later values to it, and the render uses them
        // all.
        if (FindRecord(m_Requests, material) != nullptr)
            return;
    }
    if (!m_PendingInputs.empty())
    {
        MutexLock pending(m_PendingInputsLock);
        if (ProceduralChangeRecord* record = FindRecord(m_PendingInputs, material))
        {
            // Only unlinks the pointer. The same record, with the values gathered so far, becomes
            // the request and changes owner without a copy.
            m_PendingInputs.remove(record);
            MutexLock lock(m_RequestsLock);
            m_Requests.push_back(record);
            return;
        }
    }
    ProceduralChangeRecord* record = new ProceduralChangeRecord;
    record->material = &material;
    MutexLock lock(m_RequestsLock);
    m_Requests.push_back(record);
}

void ProceduralQueue::QueueForLinking(ProceduralMaterial& material)
{
    if (material.IsBroken() || material.HasKitHandle())
        return;
    {
        MutexLock pending(m_PendingInputsLock);
        if (ProceduralChangeRecord* record = FindRecord(m_PendingInputs, material))
        {
            // Written into the material before it is queued, so that linking starts from the
            // latest values.
            for (const auto& [name, value] : record->inputs)
                material.SetInputValueImmediate(name, value);
            m_PendingInputs.remove(record);
            DeleteRecord(record);
        }
    }
    MutexLock lock(m_LinkQueueLock);
    if (std::find(m_LinkQueue.begin(), m_LinkQueue.end(), &material) == m_LinkQueue.end())
        m_LinkQueue.push_back(&material);
}

// Adding a material twice has no effect. The animated flag is read only at this point, so it must
// be set beforehand for the material to be animated.
void ProceduralQueue::AddMaterial(ProceduralMaterial& material)
{
    if (std::find(m_AllMaterials.begin(), m_AllMaterials.end(), &material) != m_AllMaterials.end())
        return;
    m_AllMaterials.push_back(&material);
    if ((material.GetProceduralFlags() & ProceduralMaterial::kFlagAnimated) != 0)
        m_AnimatedMaterials.push_back(&material);
}

// Withdraws the material from each stage in the direction work travels: link queue, requests,
// current, results. In another order a record could move on into a stage already searched. It
// blocks while a render concerning the material is running.
void ProceduralQueue::RemoveMaterial(ProceduralMaterial& material)
{
    auto erase = [&](std::vector<ProceduralMaterial*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &material), list.end());
    };
    {
        // Animation stops first, since Update could otherwise request a new rebuild during the
        // removal.
        MutexLock lock(m_MaterialListsLock);
        erase(m_AnimatedMaterials);
    }
    {
        MutexLock lists(m_MaterialListsLock);
        // Waits for packing in progress, which works on a copy of the queue that may contain this
        // material. That packing may also have created a request, which is why requests are
        // cleared after this.
        MutexLock linking(m_LinkingLock);
        MutexLock queue(m_LinkQueueLock);
        erase(m_LinkQueue);
    }
    {
        MutexLock lock(m_RequestsLock);
        for (auto it = m_Requests.begin(); it != m_Requests.end();)
        {
            if ((*it)->material == &material)
            {
                DeleteRecord(*it);
                it = m_Requests.erase(it);
            }
            else
                ++it;
        }
    }
    for (;;)
    {
        m_CurrentLock.Lock();
        // A render of another material counts too if it shares the linked data, because it is
        // using the same kit handle.
        const bool rendering = m_Current != nullptr &&
                               (m_Current->material == &material ||
                                (material.GetLinkedData() != nullptr &&
                                 m_Current->material->GetLinkedData() == material.GetLinkedData()));
        m_CurrentLock.Unlock();
        if (!rendering)
            break;
        // Sleeps with the lock released; the worker needs it to clear m_Current.
        Thread::Sleep(0.001);
    }
    {
        // Every result of the material, not only the first: a later one would upload into
        // textures that may be gone.
        MutexLock lock(m_ResultsLock);
        while (ProceduralChangeRecord* record = FindRecord(m_Results, material))
        {
            m_Results.remove(record);
            DeleteRecord(record);
        }
    }
    {
        MutexLock lock(m_MaterialListsLock);
        erase(m_AllMaterials);
    }
    MutexLock lock(m_SecondCurrentLock);
    if (m_SecondCurrent == &material)
        m_SecondCurrent = nullptr;
}

void ProceduralQueue::RemoveTexture(ProceduralTexture& texture)
{
    // Records hold pointers to all output textures of a material, so losing one texture withdraws
    // the material's whole work and its list entries.
    if (ProceduralMaterial* material = texture.GetSubstanceMaterial())
        RemoveMaterial(*material);
}

bool ProceduralQueue::IsIdle()
{
    // Under the worker's locks and in its order: it moves a request to current under both and
    // adds the result before it clears current, so no moment shows the work in neither place.
    {
        MutexLock lock(m_LinkQueueLock);
        if (!m_LinkQueue.empty())
            return false;
    }
    {
        MutexLock lock(m_PendingInputsLock);
        if (!m_PendingInputs.empty())
            return false;
    }
    {
        MutexLock requests(m_RequestsLock);
        if (!m_Requests.empty())
            return false;
        MutexLock current(m_CurrentLock);
        if (m_Current != nullptr)
            return false;
    }
    MutexLock lock(m_ResultsLock);
    return m_Results.empty();
}

// Looks only at materials stamped with the current generation; work of older ones may continue.
// The stages are checked in the order work passes through them, so a record that moves on during
// the check is met again further along.
bool ProceduralQueue::IsLoadGenerationDone()
{
    const int generation = m_LoadGeneration;
    auto current = [&](const ProceduralMaterial* material) { return material->GetLoadGeneration() == generation; };
    auto anyRecord = [&](const std::list<ProceduralChangeRecord*>& list) {
        for (const ProceduralChangeRecord* record : list)
            if (current(record->material))
                return true;
        return false;
    };
    {
        MutexLock lock(m_LinkQueueLock);
        for (const ProceduralMaterial* material : m_LinkQueue)
            if (current(material))
                return false;
    }
    {
        MutexLock lock(m_PendingInputsLock);
        if (anyRecord(m_PendingInputs))
            return false;
    }
    {
        MutexLock lock(m_RequestsLock);
        if (anyRecord(m_Requests))
            return false;
    }
    {
        MutexLock lock(m_CurrentLock);
        if (m_Current != nullptr && current(m_Current->material))
            return false;
    }
    MutexLock lock(m_ResultsLock);
    return !anyRecord(m_Results);
}

// Blocks until the current generation has passed through every stage, upload included. On the main
// thread it calls Update itself, which wakes the worker and empties the results; on another thread
// it relies on the main thread doing so. The worker must not stay paused, or linking and rendering
// make no progress.
void ProceduralQueue::WaitForLoadGeneration(LoadProgress* progress)
{
    m_Waiting = true;
    size_t count = GetLinkQueueCount();
    if (progress != nullptr)
        progress->totalItems += float(count);
    while (!IsLoadGenerationDone())
    {
        if (CurrentThreadIsMainThread())
            Update(false);
        if (progress != nullptr)
        {
            const size_t now = GetLinkQueueCount();
            // A queue shrinking from 5 to 3 reports 2 items. If materials were added and it grew
            // from 3 to 4 it reports -1; converting to float before subtracting keeps the unsigned
            // counts from wrapping.
            progress->ItemProcessed(float(count) - float(now));
            count = now;
        }
        Thread::Sleep(0.001);
    }
    m_Waiting = false;
}

void ProceduralQueue::SetProcessorUsage(int mode)
{
    m_ProcessorUsage = mode;
    // Modes 2 and 3 run the worker at normal priority, all others at low.
    m_Worker.SetPriority(mode == 2 || mode == 3 ? Thread::kNormalPriority : Thread::kLowPriority);
}

size_t ProceduralQueue::GetPendingInputCount()
{
    MutexLock lock(m_PendingInputsLock);
    return m_PendingInputs.size();
}

size_t ProceduralQueue::GetRequestCount()
{
    MutexLock lock(m_RequestsLock);
    return m_Requests.size();
}

size_t ProceduralQueue::GetResultCount()
{
    MutexLock lock(m_ResultsLock);
    return m_Results.size();
}

size_t ProceduralQueue::GetLinkQueueCount()
{
    MutexLock lock(m_LinkQueueLock);
    return m_LinkQueue.size();
}

const ProceduralChangeRecord* ProceduralQueue::FindRequest(ProceduralMaterial& material)
{
    MutexLock lock(m_RequestsLock);
    return FindRecord(m_Requests, material);
}

// Changes the mode for the lifetime of the scope and restores the previous one on exit. Does
// nothing without a queue.
ProcessorUsageScope::ProcessorUsageScope(int mode)
{
    if (ProceduralQueue* queue = GetProceduralQueue())
    {
        m_Previous = queue->GetProcessorUsage();
        queue->SetProcessorUsage(mode);
    }
}

ProcessorUsageScope::~ProcessorUsageScope()
{
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->SetProcessorUsage(m_Previous);
}

void RebuildAllProceduralMaterials()
{
    ProceduralQueue* queue = GetProceduralQueue();
    if (queue == nullptr)
        return;
    // The class is not registered, so the queue's list of materials stands in for a search of the
    // loaded objects by class.
    std::vector<int> ids;
    // Keeps ids rather than pointers, since materials may be created or destroyed while the loop
    // below runs and the wait uploads results.
    for (const ProceduralMaterial* material : queue->GetAllMaterials())
        ids.push_back(material->GetInstanceID());
    if (ids.empty())
        return;
    std::sort(ids.begin(), ids.end());
    // Lets outstanding work of this generation finish before the device records of its textures
    // are reset.
    queue->WaitForLoadGeneration(nullptr);
    for (int id : ids)
    {
        Object* object = Object::FindLoadedObject(id);
        if (object == nullptr || object->GetClassID() != ProceduralMaterial::kClassID)
            continue;
        ProceduralMaterial& material = *static_cast<ProceduralMaterial*>(object);
        for (ProceduralTexture* texture : material.GetTextures())
            if (texture != nullptr)
                texture->ResetDeviceRecord();
        // Baked textures have their pixels already and are only sent to the device again; the
        // others must be generated anew.
        if (material.GetLoadingBehavior() == ProceduralMaterial::kBehaviorBaked)
        {
            for (ProceduralTexture* texture : material.GetTextures())
                if (texture != nullptr)
                    texture->ReloadToGfxDevice();
        }
        else
            material.RebuildTextures();
    }
    // Mode 3 raises the worker to normal priority while the caller is blocked on the rebuilds.
    ProcessorUsageScope scope(3);
    queue->WaitForLoadGeneration(nullptr);
}
} // namespace Tarne
