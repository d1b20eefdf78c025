#pragma once
// The object every search on a tiled mesh runs through: point-to-polygon queries, the sliced A*
// path search, string pulling, surface moves and ray casts. It owns the scratch memory of those
// searches (two node pools and an open heap, sized once in Init) so that no search allocates; it
// does not own the mesh. One caller at a time; no locks.

#include "Runtime/NavMesh/NavQueryFilter.h"
#include "Runtime/NavMesh/TiledMesh.h"

#include <cstdint>

namespace Tarne
{
class dtHeightQuery;

constexpr uint32_t kNodeParentMask = 0x3FFFFFFFu;
constexpr uint32_t kNodeOpen = 1u << 30;
constexpr uint32_t kNodeClosed = 1u << 31;
constexpr uint16_t kNullNodeIndex = 0xFFFF;
// Node indices are 16-bit with 0xFFFF ending a chain; fewer than 4 nodes leave no buckets.
constexpr int kMinSearchNodes = 4;
constexpr int kMaxSearchNodes = 65535;
constexpr float kHeuristicScale = 0.999f;

struct dtSearchNode
{
    Vector3f position; // where the search enters the polygon
    float cost;        // from the start to position
    float total;       // cost plus the estimate to the goal; the heap's order
    uint32_t flags;    // parent index + 1 in bits 0-29, kNodeOpen, kNodeClosed
    dtPolyHandle handle;

    uint32_t ParentIndex() const { return flags & kNodeParentMask; }
    void SetParentIndex(uint32_t parent) { flags = (flags & ~kNodeParentMask) | (parent & kNodeParentMask); }
};

struct dtSearchNodePool
{
    dtSearchNode* nodes;
    uint16_t* bucketHeads;
    uint16_t* chain;
    int32_t maxNodes;
    int32_t bucketCount; // a power of two
    int32_t nodeCount;

    dtResult Init(int maxNodes, int bucketCount);
    void Release();
    void Clear();
    dtSearchNode* Find(dtPolyHandle handle) const;
    // A fresh node (cost, total and flags 0) or the node already held; null when full.
    dtSearchNode* Acquire(dtPolyHandle handle);
    // Reverses the parent chain ending at node and writes its handles from the start on; the
    // count, or -1 when maxCount filled up (the chain may have been longer or exactly as long).
    int WriteChainFromStart(dtSearchNode* node, dtPolyHandle* out, int maxCount);
    uint32_t IndexOf(const dtSearchNode* node) const { return static_cast<uint32_t>(node - nodes); }
    dtSearchNode* NodeAtParentIndex(uint32_t parent) const { return parent != 0 ? &nodes[parent - 1] : nullptr; }
};

// Binary min-heap on the nodes' totals; equal totals keep their order of arrival.
struct dtSearchHeap
{
    dtSearchNode** slots; // capacity + 1
    int32_t capacity;
    int32_t size;

    dtResult Init(int capacity);
    void Release();
    void Clear() { size = 0; }
    bool Empty() const { return size == 0; }
    void Push(dtSearchNode* node);
    dtSearchNode* Pop();
    // After a node's total dropped; a node not in the heap is left alone.
    void Reposition(dtSearchNode* node);
    void SiftUp(int index, dtSearchNode* node);
    void SiftDown(int index, dtSearchNode* node);
};

uint32_t HashPolyHandle(dtPolyHandle handle);

// Straight-path point flags.
constexpr uint8_t kStraightPathStart = 1;
constexpr uint8_t kStraightPathEnd = 2;
constexpr uint8_t kStraightPathOffMeshLink = 4;

struct dtNavQuery
{
    const dtTiledMesh* mesh; // not owned
    dtHeightQuery* heightQuery; // when set, heights over ground polygons come from it
    struct SliceState
    {
        dtResult status;
        dtSearchNode* bestNode; // nearest to the goal so far
        float bestHeuristic;
        dtPolyHandle startHandle;
        dtPolyHandle endHandle;
        Vector3f startPosition;
        Vector3f endPosition;
        const NavQueryFilter* filter; // the caller's; must outlive the search
    } sliceState;
    dtSearchNodePool* smallNodePool; // 64 nodes: surface moves
    dtSearchNodePool* nodePool;      // the path search
    dtSearchHeap* openHeap;

    // Refuses counts outside 4-65535 with kResultBadArgument and failed allocations (objects
    // and their arrays) with kResultNoMemory. Pools large enough are kept and cleared.
    static dtResult Init(dtNavQuery* query, const dtTiledMesh* mesh, int maxNodes);

    // Point queries.
    dtResult ProjectOntoPolygon(dtPolyHandle handle, const Vector3f& point, Vector3f& outPoint) const;
    dtResult SurfaceHeightAt(dtPolyHandle handle, const Vector3f& point, float* outHeight) const;
    static dtResult FanHeightAt(const dtTileSlot* tile, const dtPolygon* polygon, const Vector3f& point,
                                float* outHeight);
    dtResult ClampToPolygonEdges(dtPolyHandle handle, const Vector3f& point, Vector3f& outPoint) const;
    dtResult FindNearestPolygon(const Vector3f& centre, const Vector3f& halfExtents, const NavQueryFilter& filter,
                                dtPolyHandle* outHandle, Vector3f* outPoint) const;
    // Non-finite input gives kResultFailed | kResultBadArgument; the walk covers only the
    // columns that hold tiles.
    dtResult CollectPolygonsInBox(const Vector3f& centre, const Vector3f& halfExtents, const NavQueryFilter& filter,
                                  dtPolyHandle* outHandles, int* outCount, int maxHandles) const;
    int CollectTilePolygonsInBox(const dtTileSlot* tile, const Vector3f& boxMin, const Vector3f& boxMax,
                                 const NavQueryFilter& filter, dtPolyHandle* outHandles, int maxHandles) const;
    dtResult PortalBetween(dtPolyHandle from, dtPolyHandle to, Vector3f& outLeft, Vector3f& outRight,
                           uint8_t* outFromType, uint8_t* outToType) const;
    static dtResult PortalPoints(dtPolyHandle from, const dtPolygon* fromPolygon, const dtTileSlot* fromTile,
                                 dtPolyHandle to, const dtPolygon* toPolygon, const dtTileSlot* toTile,
                                 Vector3f& outLeft, Vector3f& outRight);

    // Sliced path search.
    dtResult BeginPathSearch(dtPolyHandle startHandle, dtPolyHandle endHandle, const Vector3f& startPosition,
                             const Vector3f& endPosition, const NavQueryFilter& filter);
    // outIterations (may be null) is always written.
    dtResult ContinuePathSearch(int maxIterations, int* outIterations);
    dtResult FinishPathSearch(dtPolyHandle* outPath, int* outCount, int maxPath);
    dtResult FinishPartialPathSearch(const dtPolyHandle* existingPath, int existingCount, dtPolyHandle* outPath,
                                     int* outCount, int maxPath);

    dtResult StraightenPath(const Vector3f& startPosition, const Vector3f& endPosition, const dtPolyHandle* path,
                            int pathSize, Vector3f* outPoints, uint8_t* outFlags, dtPolyHandle* outHandles,
                            int* outCount, int maxPoints) const;

    dtResult MoveOnSurface(dtPolyHandle startHandle, const Vector3f& startPosition, const Vector3f& targetPosition,
                           const NavQueryFilter& filter, Vector3f& outPosition, dtPolyHandle* outVisited,
                           int* outVisitedCount, int maxVisited);
    dtResult CastRay(dtPolyHandle startHandle, const Vector3f& startPosition, const Vector3f& endPosition,
                     const NavQueryFilter& filter, float& outT, Vector3f& outHitPosition, Vector3f& outHitNormal,
                     dtPolyHandle* outPath, int* outPathCount, int maxPath) const;
    // The polygons reachable from startHandle whose portals lie within radius of centre, without
    // two that overlap in xz unless linked (stacked layers); breadth first on the small pool.
    dtResult CollectLocalPolygons(dtPolyHandle startHandle, const Vector3f& centre, float radius,
                                  const NavQueryFilter& filter, dtPolyHandle* outHandles, dtPolyHandle* outParents,
                                  int* outCount, int maxResults);
    // 6 floats per segment. With outHandles (may be null) every non-wall part is reported too,
    // with its neighbour's handle; without it only walls.
    dtResult CollectWallSegments(dtPolyHandle handle, const NavQueryFilter& filter, float* outSegments,
                                 dtPolyHandle* outHandles, int* outCount, int maxSegments) const;
    dtResult TraceRay(dtPolyHandle startHandle, const Vector3f& startPosition, const Vector3f& endPosition,
                      const NavQueryFilter& filter, float& outT, Vector3f& outHitNormal, uint32_t& outBlockingFlags,
                      float& outCost) const;

private:
    // The step cost charged to the polygon being left (an off-mesh link's own cost when it asks).
    float StepCost(const NavQueryFilter& filter, const dtTileSlot* tile, const dtPolygon* polygon,
                   dtPolyHandle handle, const Vector3f& from, const Vector3f& to) const;
    // Writes the path to node (the start alone when start and end are one), ends the search.
    dtResult WritePathFrom(dtSearchNode* node, dtPolyHandle* outPath, int* outCount, int maxPath);
};

// Null when the allocation fails; every field cleared.
dtNavQuery* CreateNavQuery();
// Null is ignored.
void DestroyNavQuery(dtNavQuery* query);
} // namespace Tarne
