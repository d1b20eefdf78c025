#pragma once
// Spreads the crowd's path searches over frames: eight request slots served round-robin within a
// per-update iteration budget on the queue's own query object, so that its sliced searches never
// meet the crowd's own shortening searches. Results wait three updates to be fetched. All memory
// is taken in Init.

#include "Runtime/NavMesh/NavQuery.h"

#include <cstdint>

namespace Tarne
{
constexpr int kPathQueueSlots = 8;
constexpr int kPathQueueKeepAlive = 3;

struct PathRequestQueue
{
    struct Slot
    {
        uint32_t handle; // 0 = free
        Vector3f startPosition;
        Vector3f endPosition;
        dtPolyHandle startRef;
        dtPolyHandle endRef;
        dtPolyHandle* path; // maxPathSize entries, owned
        int32_t pathCount;
        dtResult status; // 0 = not started
        int32_t keepAlive;
        // A copy, not the caller's record: the caller's may move (the crowd grows its filter
        // array) while the search still reads it.
        NavQueryFilter filter;
        uint32_t stamp; // the mesh's meshStamp when the search started; 0 = stale
    };

    Slot slots[kPathQueueSlots];
    uint32_t nextHandle;
    int32_t maxPathSize;
    uint32_t queueHead; // the slot served first is queueHead & 7
    dtNavQuery* query;  // owned

    PathRequestQueue();
    ~PathRequestQueue() { Release(); }
    PathRequestQueue(const PathRequestQueue&) = delete;
    PathRequestQueue& operator=(const PathRequestQueue&) = delete;

    void Release();
    bool Init(int maxPath, int maxSearchNodes, const dtTiledMesh* navMesh);
    // 0 when every slot is busy.
    uint32_t Submit(dtPolyHandle startRef, dtPolyHandle endRef, const Vector3f& startPos, const Vector3f& endPos,
                    const NavQueryFilter& filter);
    void Advance(int maxIterations);
    // kResultFailed for a handle no slot holds; 0 for a request not started yet.
    dtResult StatusOf(uint32_t handle) const;
    dtResult TakeResult(uint32_t handle, dtPolyHandle* outPath, int* outCount, uint32_t* outStamp, int maxPath);
    void MarkStale(uint32_t handle);

private:
    Slot* Find(uint32_t handle);
    const Slot* Find(uint32_t handle) const;
};
} // namespace Tarne
