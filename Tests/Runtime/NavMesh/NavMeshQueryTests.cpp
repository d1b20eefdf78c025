/*
 * Tests the pieces of a path search without any mesh: the node pool, the open heap, the polygon
 * filter, and how dtNavQuery::Init sizes and allocates them. Init gets a null mesh throughout, as
 * only the pools and the heap are looked at. Pools and heaps built directly in a test need their
 * own Release, while queries are freed by ScopedQuery.
 */
#include "Runtime/NavMesh/NavMeshMemory.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Owns a query for one scope, so that it is destroyed even when a failed ASSERT leaves the test
// early.
struct ScopedQuery
{
    dtNavQuery* query = CreateNavQuery();
    ~ScopedQuery() { DestroyNavQuery(query); }
};

TEST(NavMeshQuery, InitSizesAndReusesItsPools)
{
    ScopedQuery q;
    ASSERT_EQ(dtNavQuery::Init(q.query, nullptr, 2048), kResultSucceeded);
    // The main pool has one bucket for every four nodes: 2048 / 4 = 512, and 4096 / 4 = 1024
    // further down.
    EXPECT_EQ(q.query->nodePool->bucketCount, 512);
    EXPECT_EQ(q.query->smallNodePool->maxNodes, 64);
    EXPECT_EQ(q.query->smallNodePool->bucketCount, 32);
    const dtSearchNodePool* first = q.query->nodePool;
    // A smaller request fits the pool already there, so both its address and its 2048 nodes stay;
    // only the 4096 below makes it grow.
    ASSERT_EQ(dtNavQuery::Init(q.query, nullptr, 1024), kResultSucceeded);
    EXPECT_EQ(q.query->nodePool, first);
    EXPECT_EQ(q.query->nodePool->maxNodes, 2048);
    ASSERT_EQ(dtNavQuery::Init(q.query, nullptr, 4096), kResultSucceeded);
    EXPECT_EQ(q.query->nodePool->maxNodes, 4096);
    EXPECT_EQ(q.query->nodePool->bucketCount, 1024);
    EXPECT_EQ(q.query->openHeap->capacity, 4096);
}

TEST(NavMeshQuery, InitRefusesNodeCountsOutsideTheIndexRange)
{
    // 3 and 65536 lie just outside the accepted range, whose ends 4 and 65535 are tried below.
    for (int count : {-1, 0, 3, 65536, 1 << 30})
    {
        ScopedQuery q;
        EXPECT_EQ(dtNavQuery::Init(q.query, nullptr, count), kResultFailed | kResultBadArgument) << count;
        EXPECT_EQ(q.query->nodePool, nullptr);
    }
    ScopedQuery q;
    EXPECT_EQ(dtNavQuery::Init(q.query, nullptr, 4), kResultSucceeded);
    EXPECT_EQ(q.query->nodePool->bucketCount, 1);
    EXPECT_EQ(dtNavQuery::Init(q.query, nullptr, 65535), kResultSucceeded);
}

TEST(NavMeshQuery, InitReportsFailedArraysAsNoMemory)
{
    // Each of the ten allocations (pool objects, their three arrays, the heap and its slots) in turn.
    for (int allowed : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
    {
        ScopedQuery q;
        // Static, so that the lambda can use it without a capture; it is therefore set anew on
        // each pass.
        static int remaining;
        remaining = allowed;
        NavAllocHooks& hooks = GetNavAllocHooks();
        const NavAllocHooks saved = hooks;
        // With allowed at 3, three requests succeed and the fourth and later ones return null.
        hooks.allocate = [](size_t size) -> void* { return remaining-- > 0 ? GetDefaultNavAllocate()(size) : nullptr; };
        const dtResult result = dtNavQuery::Init(q.query, nullptr, 2048);
        // Restored before the check and before q is destroyed, so no later allocation meets the
        // failing hook.
        hooks = saved;
        EXPECT_EQ(result, kResultFailed | kResultNoMemory) << allowed;
    }
}

TEST(NavMeshQuery, FullPoolStillFindsTheNodesItHolds)
{
    dtSearchNodePool pool{};
    // Four nodes in a single bucket, so all handles share one chain and a lookup has to walk it.
    ASSERT_EQ(pool.Init(4, 1), kResultSucceeded);
    for (dtPolyHandle h = 1; h <= 4; ++h)
        ASSERT_NE(pool.Acquire(h), nullptr);
    EXPECT_EQ(pool.Acquire(5), nullptr);
    // A full pool refuses only new handles; for one it holds, Acquire returns the existing node.
    dtSearchNode* held = pool.Acquire(3);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->handle, 3u);
    EXPECT_EQ(pool.Find(3), held);
    EXPECT_EQ(pool.Find(5), nullptr);
    pool.Release();
}

TEST(NavMeshQuery, HeapPopsEqualTotalsInArrivalOrder)
{
    dtSearchHeap heap{};
    ASSERT_EQ(heap.Init(8), kResultSucceeded);
    dtSearchNode nodes[4] = {};
    nodes[0].total = 2;
    nodes[1].total = 2;
    nodes[2].total = 5;
    nodes[3].total = 1;
    heap.Push(&nodes[0]);
    heap.Push(&nodes[1]);
    heap.Push(&nodes[2]);
    EXPECT_EQ(heap.Pop(), &nodes[0]);
    heap.Push(&nodes[3]);
    // The heap stores pointers, so a changed total does not move the node until Reposition is
    // called. The order is then 0.5, 1, 2.
    nodes[2].total = 0.5f;
    heap.Reposition(&nodes[2]);
    EXPECT_EQ(heap.Pop(), &nodes[2]);
    EXPECT_EQ(heap.Pop(), &nodes[3]);
    EXPECT_EQ(heap.Pop(), &nodes[1]);
    EXPECT_TRUE(heap.Empty());
    heap.Release();
}

TEST(NavMeshQuery, FilterAcceptance)
{
    dtPolygon ground{};
    ground.flags = 4;
    dtPolygon link = ground;
    // 0x40 in the area type makes the polygon an off-mesh link; its flags stay those of the
    // ground, so only the link state can refuse it.
    link.areaType = 0x40;
    const NavQueryFilter all;
    EXPECT_TRUE(NavQueryFilter::Accepts(all, 0, nullptr, &ground));
    EXPECT_FALSE(NavQueryFilter::Accepts(all, 0, nullptr, &link)) << "an off-mesh link must be enabled";
    link.LinkState() = kOffMeshLinkEnabled;
    EXPECT_TRUE(NavQueryFilter::Accepts(all, 0, nullptr, &link));
    ground.LinkState() = 0;
    EXPECT_TRUE(NavQueryFilter::Accepts(all, 0, nullptr, &ground)) << "ground ignores that word";
    dtPolygon noFlags{};
    EXPECT_FALSE(NavQueryFilter::Accepts(all, 0, nullptr, &noFlags));
    // Mask 2 and flags 4 share no bit, so the polygon is refused.
    NavQueryFilter masked(2);
    EXPECT_FALSE(NavQueryFilter::Accepts(masked, 0, nullptr, &ground));
    NavQueryFilter excluding;
    // The include mask alone would accept this polygon; an excluded bit overrules it.
    excluding.excludeFlags = 4;
    EXPECT_FALSE(NavQueryFilter::Accepts(excluding, 0, nullptr, &ground));
}
} // namespace
} // namespace Tarne
