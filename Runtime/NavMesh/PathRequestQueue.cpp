/*
 * Serves path requests from a fixed ring of slots with a single query, so that searching is spread
 * over many calls. Submit fills a free slot and returns a handle, Advance spends an iteration
 * budget on the slot at queueHead, StatusOf reports progress, and TakeResult copies the path out
 * and frees the slot. A handle of 0 marks a free slot, and a status of 0 a request whose search
 * has not begun.
 */
#include "Runtime/NavMesh/PathRequestQueue.h"

#include "Runtime/NavMesh/NavMeshMemory.h"

#include <algorithm>
#include <cstring>

namespace Tarne
{
PathRequestQueue::PathRequestQueue() : slots(), nextHandle(1), maxPathSize(0), queueHead(0), query(nullptr) {}

// Leaves nextHandle alone, so handles given out before a new Init are not reissued straight away.
void PathRequestQueue::Release()
{
    DestroyNavQuery(query);
    query = nullptr;
    for (Slot& slot : slots)
    {
        NavFree(slot.path);
        slot.path = nullptr;
        slot.handle = 0;
        slot.status = 0;
    }
    maxPathSize = 0;
}

bool PathRequestQueue::Init(int maxPath, int maxSearchNodes, const dtTiledMesh* navMesh)
{
    Release();
    query = CreateNavQuery();
    if (query == nullptr || ResultFailed(dtNavQuery::Init(query, navMesh, maxSearchNodes)) || maxPath <= 0)
        return false;
    maxPathSize = maxPath;
    for (Slot& slot : slots)
    {
        slot.handle = 0;
        slot.path = static_cast<dtPolyHandle*>(NavAlloc(sizeof(dtPolyHandle) * static_cast<size_t>(maxPath)));
        if (slot.path == nullptr)
            return false;
    }
    queueHead = 0;
    return true;
}

PathRequestQueue::Slot* PathRequestQueue::Find(uint32_t handle)
{
    // Free slots hold 0, so looking it up would return one of them.
    if (handle == 0)
        return nullptr;
    for (Slot& slot : slots)
        if (slot.handle == handle)
            return &slot;
    return nullptr;
}

const PathRequestQueue::Slot* PathRequestQueue::Find(uint32_t handle) const
{
    return const_cast<PathRequestQueue*>(this)->Find(handle);
}

uint32_t PathRequestQueue::Submit(dtPolyHandle startRef, dtPolyHandle endRef, const Vector3f& startPos,
                                  const Vector3f& endPos, const NavQueryFilter& filter)
{
    for (Slot& slot : slots)
    {
        if (slot.handle != 0)
            continue;
        slot.handle = nextHandle;
        // Steps over 0 on wrapping: 0xFFFFFFFF plus 2 gives 1.
        nextHandle += nextHandle == 0xFFFFFFFFu ? 2u : 1u;
        slot.startPosition = startPos;
        slot.endPosition = endPos;
        slot.startRef = startRef;
        slot.endRef = endRef;
        slot.filter = filter;
        slot.pathCount = 0;
        slot.status = 0;
        slot.keepAlive = 0;
        slot.stamp = 0;
        return slot.handle;
    }
    // All slots are taken; the caller has to submit again later.
    return 0;
}

void PathRequestQueue::Advance(int maxIterations)
{
    if (query == nullptr)
        return;
    for (int visit = 0; visit < kPathQueueSlots; ++visit)
    {
        // queueHead just keeps growing, and the mask wraps it, which needs kPathQueueSlots to be a
        // power of two.
        Slot& slot = slots[queueHead & (kPathQueueSlots - 1)];
        if (slot.handle == 0)
        {
            ++queueHead;
            continue;
        }
        if ((slot.status & (kResultSucceeded | kResultFailed)) != 0)
        {
            // An unclaimed result ages by one per visit, at most once per call, and its slot is
            // freed at the limit. From then on StatusOf reports the handle as failed.
            if (++slot.keepAlive >= kPathQueueKeepAlive)
            {
                slot.handle = 0;
                slot.status = 0;
            }
            ++queueHead;
            continue;
        }
        if (slot.status == 0)
        {
            slot.status = query->BeginPathSearch(slot.startRef, slot.endRef, slot.startPosition, slot.endPosition,
                                                 slot.filter);
            // Taken as the search starts, so the caller can tell whether the mesh has changed
            // since.
            slot.stamp = query->mesh != nullptr ? static_cast<uint32_t>(query->mesh->meshStamp) : 0;
        }
        if (ResultInProgress(slot.status))
        {
            int done = 0;
            slot.status = query->ContinuePathSearch(maxIterations, &done);
            // What is left goes to the next slots: of 100 iterations, a search that uses 60 leaves
            // 40.
            maxIterations -= done;
        }
        if (ResultSucceeded(slot.status))
        {
            int count = 0;
            slot.status = query->FinishPathSearch(slot.path, &count, maxPathSize);
            slot.pathCount = count;
        }
        // Returns without moving queueHead, so an unfinished search is resumed by the next call
        // before the query starts another.
        if (maxIterations <= 0)
            return;
        ++queueHead;
    }
}

dtResult PathRequestQueue::StatusOf(uint32_t handle) const
{
    const Slot* slot = Find(handle);
    return slot != nullptr ? slot->status : kResultFailed;
}

// Any known handle gives success and is used up, even one still being searched, which yields a
// count of 0. Check StatusOf first.
dtResult PathRequestQueue::TakeResult(uint32_t handle, dtPolyHandle* outPath, int* outCount, uint32_t* outStamp,
                                      int maxPath)
{
    Slot* slot = Find(handle);
    if (slot == nullptr)
        return kResultFailed;
    slot->handle = 0;
    slot->status = 0;
    // Limited by both the caller's buffer and the slot's own; a negative maxPath gives 0.
    const int n = std::clamp(std::min(slot->pathCount, maxPath), 0, maxPathSize);
    if (n > 0)
        std::memcpy(outPath, slot->path, static_cast<size_t>(n) * sizeof(dtPolyHandle));
    *outCount = n;
    *outStamp = slot->stamp;
    return kResultSucceeded;
}

void PathRequestQueue::MarkStale(uint32_t handle)
{
    Slot* slot = Find(handle);
    // A request not yet begun needs no mark, as Advance sets its stamp at the start and would
    // overwrite it.
    if (slot != nullptr && ResultInProgress(slot->status))
        slot->stamp = 0;
}
} // namespace Tarne
