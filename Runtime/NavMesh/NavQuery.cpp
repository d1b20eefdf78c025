/*
 * Provides the scratch memory of the path searches: a hashed pool that maps polygon handles to
 * search nodes, a binary heap that orders open nodes by total, and the setup and teardown of the
 * query that owns both. Nodes live in one array and refer to each other by index, while the heap
 * stores pointers into that array, so a pool must not be reallocated while a heap still holds its
 * nodes. Objects come from NavAlloc as zeroed bytes without a constructor call, and Init must run
 * before they are used.
 */
#include "Runtime/NavMesh/NavQuery.h"

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshMemory.h"

#include <cstring>

namespace Tarne
{
namespace
{
constexpr int kSmallPoolNodes = 64;
constexpr int kSmallPoolBuckets = 32;

// Used for bucket counts, which must be powers of two because lookups mask the hash: 100 nodes ask
// for 25 buckets and get 32.
int NextPowerOfTwoNotBelow(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

template <class T>
T* NewCleared()
{
    void* memory = NavAlloc(sizeof(T));
    // Clearing matters beyond tidiness: Init starts with Release, which frees whatever the
    // pointers hold, so they have to be null at first.
    if (memory != nullptr)
        std::memset(memory, 0, sizeof(T));
    return static_cast<T*>(memory);
}

void DestroyPool(dtSearchNodePool*& pool)
{
    if (pool == nullptr)
        return;
    pool->Release();
    NavFree(pool);
    pool = nullptr;
}

void DestroyHeap(dtSearchHeap*& heap)
{
    if (heap == nullptr)
        return;
    heap->Release();
    NavFree(heap);
    heap = nullptr;
}

// A pool object and its arrays, or nothing.
dtResult MakePool(dtSearchNodePool*& pool, int maxNodes, int bucketCount)
{
    pool = NewCleared<dtSearchNodePool>();
    if (pool == nullptr || ResultFailed(pool->Init(maxNodes, bucketCount)))
    {
        DestroyPool(pool);
        return kResultFailed | kResultNoMemory;
    }
    return kResultSucceeded;
}
} // namespace

float NavQueryFilter::TraversalCost(const NavQueryFilter& filter, const Vector3f& from, const Vector3f& to,
                                    const dtPolygon* polygon)
{
    // Cost scales with straight distance: 5 units over an area of cost 2 come to 10.
    return Distance(from, to) * filter.areaCost[polygon->Area()];
}

// Buckets are picked from the low bits alone, so the shifts mix the handle's higher bits, slot and
// salt, down into them.
uint32_t HashPolyHandle(dtPolyHandle h)
{
    h += ~(h << 15);
    h ^= (h >> 10);
    h += (h << 3);
    h ^= (h >> 6);
    h += ~(h << 11);
    h ^= (h >> 16);
    return h;
}

dtResult dtSearchNodePool::Init(int count, int buckets)
{
    Release();
    nodes = static_cast<dtSearchNode*>(NavAlloc(sizeof(dtSearchNode) * static_cast<size_t>(count)));
    chain = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * static_cast<size_t>(count)));
    bucketHeads = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * static_cast<size_t>(buckets)));
    maxNodes = count;
    bucketCount = buckets;
    nodeCount = 0;
    // The three allocations are checked together; Release copes with any mix of null and valid
    // pointers, so a partial failure leaks nothing.
    if (nodes == nullptr || chain == nullptr || bucketHeads == nullptr)
    {
        Release();
        return kResultFailed | kResultNoMemory;
    }
    // Filling with 0xFF bytes makes each 16-bit entry 0xFFFF, which is kNullNodeIndex.
    std::memset(chain, 0xFF, sizeof(uint16_t) * static_cast<size_t>(count));
    std::memset(bucketHeads, 0xFF, sizeof(uint16_t) * static_cast<size_t>(buckets));
    return kResultSucceeded;
}

void dtSearchNodePool::Release()
{
    NavFree(nodes);
    NavFree(chain);
    NavFree(bucketHeads);
    nodes = nullptr;
    chain = nullptr;
    bucketHeads = nullptr;
    maxNodes = bucketCount = nodeCount = 0;
}

void dtSearchNodePool::Clear()
{
    // Resetting the heads is enough: old nodes and chain entries become unreachable, and Acquire
    // rewrites both before linking an index again.
    std::memset(bucketHeads, 0xFF, sizeof(uint16_t) * static_cast<size_t>(bucketCount));
    nodeCount = 0;
}

dtSearchNode* dtSearchNodePool::Find(dtPolyHandle handle) const
{
    const uint32_t bucket = HashPolyHandle(handle) & static_cast<uint32_t>(bucketCount - 1);
    for (uint16_t i = bucketHeads[bucket]; i != kNullNodeIndex; i = chain[i])
    {
        if (nodes[i].handle == handle)
            return &nodes[i];
    }
    return nullptr;
}

dtSearchNode* dtSearchNodePool::Acquire(dtPolyHandle handle)
{
    const uint32_t bucket = HashPolyHandle(handle) & static_cast<uint32_t>(bucketCount - 1);
    for (uint16_t i = bucketHeads[bucket]; i != kNullNodeIndex; i = chain[i])
    {
        if (nodes[i].handle == handle)
            return &nodes[i];
    }
    if (nodeCount >= maxNodes)
        return nullptr;
    // dtNavQuery::Init caps a pool at 65535 nodes, so the highest index is 65534 and cannot be
    // mistaken for kNullNodeIndex.
    const uint16_t index = static_cast<uint16_t>(nodeCount++);
    dtSearchNode& node = nodes[index];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.flags = 0;
    node.handle = handle;
    chain[index] = bucketHeads[bucket];
    bucketHeads[bucket] = index;
    return &node;
}

int dtSearchNodePool::WriteChainFromStart(dtSearchNode* node, dtPolyHandle* out, int maxCount)
{
    dtSearchNode* previous = nullptr;
    while (node != nullptr)
    {
        // The old parent must be read before it is overwritten. For a path A, B, C with node at C,
        // the loop leaves A pointing to B, B to C and C to nothing, and previous at A. The chain
        // stays reversed afterwards.
        dtSearchNode* next = NodeAtParentIndex(node->ParentIndex());
        node->SetParentIndex(previous != nullptr ? IndexOf(previous) + 1 : 0);
        previous = node;
        node = next;
    }
    int count = 0;
    for (node = previous; node != nullptr; node = NodeAtParentIndex(node->ParentIndex()))
    {
        out[count++] = node->handle;
        // The test follows the write, so a three-node chain with maxCount 3 fills out completely
        // and still returns -1.
        if (count >= maxCount)
            return -1;
    }
    return count;
}

dtResult dtSearchHeap::Init(int count)
{
    Release();
    slots = static_cast<dtSearchNode**>(NavAlloc(sizeof(dtSearchNode*) * (static_cast<size_t>(count) + 1)));
    if (slots == nullptr)
        return kResultFailed | kResultNoMemory;
    capacity = count;
    size = 0;
    return kResultSucceeded;
}

void dtSearchHeap::Release()
{
    NavFree(slots);
    slots = nullptr;
    capacity = size = 0;
}

void dtSearchHeap::Push(dtSearchNode* node)
{
    const int index = size++;
    SiftUp(index, node);
}

// Requires a non-empty heap. The last node is taken out of its slot and placed again from the root
// down.
dtSearchNode* dtSearchHeap::Pop()
{
    dtSearchNode* top = slots[0];
    --size;
    SiftDown(0, slots[size]);
    return top;
}

void dtSearchHeap::Reposition(dtSearchNode* node)
{
    // Nodes do not record their heap slot, hence the linear scan. Sifting up alone suffices
    // because the total has only dropped.
    for (int i = 0; i < size; ++i)
    {
        if (slots[i] == node)
        {
            SiftUp(i, node);
            return;
        }
    }
}

void dtSearchHeap::SiftUp(int index, dtSearchNode* node)
{
    while (index > 0)
    {
        const int parent = (index - 1) / 2;
        // Only a strictly greater parent moves down, so a node never overtakes one with an equal
        // total.
        if (!(slots[parent]->total > node->total))
            break;
        slots[index] = slots[parent];
        index = parent;
    }
    slots[index] = node;
}

// The gap sinks to the bottom along the smaller children without looking at node, then SiftUp
// lifts node to its place. Popping totals 1, 4, 2, 9, 5 moves 2 to the root and puts 5 in slot 2,
// leaving 2, 4, 5, 9.
void dtSearchHeap::SiftDown(int index, dtSearchNode* node)
{
    int child = index * 2 + 1;
    while (child < size)
    {
        if (child + 1 < size && slots[child]->total > slots[child + 1]->total)
            ++child;
        slots[index] = slots[child];
        index = child;
        child = index * 2 + 1;
    }
    SiftUp(index, node);
}

dtNavQuery* CreateNavQuery()
{
    return NewCleared<dtNavQuery>();
}

void DestroyNavQuery(dtNavQuery* query)
{
    if (query == nullptr)
        return;
    // Only the scratch objects are freed; the mesh and the height query belong to others.
    DestroyPool(query->smallNodePool);
    DestroyPool(query->nodePool);
    DestroyHeap(query->openHeap);
    NavFree(query);
}

dtResult dtNavQuery::Init(dtNavQuery* query, const dtTiledMesh* mesh, int maxNodes)
{
    if (maxNodes < kMinSearchNodes || maxNodes > kMaxSearchNodes)
        return kResultFailed | kResultBadArgument;
    query->mesh = mesh;

    // A larger pool from an earlier Init is reused, so maxNodes is a minimum here and the pool may
    // hold more.
    if (query->nodePool != nullptr && query->nodePool->maxNodes >= maxNodes)
    {
        query->nodePool->Clear();
    }
    else
    {
        DestroyPool(query->nodePool);
        if (ResultFailed(MakePool(query->nodePool, maxNodes, NextPowerOfTwoNotBelow(maxNodes / 4))))
            return kResultFailed | kResultNoMemory;
    }

    if (query->smallNodePool != nullptr)
        query->smallNodePool->Clear();
    else if (ResultFailed(MakePool(query->smallNodePool, kSmallPoolNodes, kSmallPoolBuckets)))
        return kResultFailed | kResultNoMemory;

    if (query->openHeap != nullptr && query->openHeap->capacity >= maxNodes)
    {
        query->openHeap->Clear();
    }
    else
    {
        DestroyHeap(query->openHeap);
        query->openHeap = NewCleared<dtSearchHeap>();
        // On failure the query keeps the pools already made; a later Init reuses them and
        // DestroyNavQuery frees them.
        if (query->openHeap == nullptr || ResultFailed(query->openHeap->Init(maxNodes)))
        {
            DestroyHeap(query->openHeap);
            return kResultFailed | kResultNoMemory;
        }
    }
    return kResultSucceeded;
}
} // namespace Tarne
