/*
 * Checks the path request queue by running searches along one long row of squares. Submit hands
 * out a handle, Advance spends a budget of search steps on the queued requests, StatusOf reports
 * on a handle, and TakeResult copies the path out and ends the handle. A search across the whole
 * row outlasts a single Advance(100), which lets the tests submit, mark or change things while it
 * is still running.
 */
#include "Runtime/NavMesh/PathRequestQueue.h"
#include "Tests/Runtime/NavMesh/NavMeshTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class PathQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A row of 250 squares: the search from one end to the other pops every square once.
        base = nav.LoadTile(SquareRowTile(0, 250, 0, 0, false));
        ASSERT_NE(base, 0u);
        ASSERT_TRUE(queue.Init(256, 4096, nav.mesh));
    }
    uint32_t SubmitAcross(int to = 249)
    {
        // The polygon index sits in the low bits of a handle and base is polygon 0, so base | to
        // names square number to. Its centre lies at x = to + 0.5.
        return queue.Submit(base, base | static_cast<dtPolyHandle>(to), Vector3f(0.5f, 0, 0.5f),
                            Vector3f(to + 0.5f, 0, 0.5f), nav.filter);
    }
    LoadedNavMesh nav;
    dtPolyHandle base = 0;
    PathRequestQueue queue;
    dtPolyHandle path[256];
    int count = -1;
    uint32_t stamp = 99;
};

TEST_F(PathQueue, NinthRequestInAFrameIsRefused)
{
    for (uint32_t i = 1; i <= 8; ++i)
        EXPECT_EQ(SubmitAcross(), i);
    // Handle 0 means refused, and the eight requests before it stay queued.
    EXPECT_EQ(SubmitAcross(), 0u);
    EXPECT_EQ(queue.StatusOf(3), 0u) << "not started";
    EXPECT_EQ(queue.StatusOf(42), kResultFailed);
}

TEST_F(PathQueue, HandlesWrapPastZero)
{
    queue.nextHandle = 0xFFFFFFFFu;
    const uint32_t last = SubmitAcross();
    EXPECT_EQ(last, 0xFFFFFFFFu);
    // The step after 0xFFFFFFFF would be 0, the refusal value, so numbering skips it and goes on
    // at 1.
    EXPECT_EQ(SubmitAcross(), 1u);
}

TEST_F(PathQueue, LongSearchSpansThreeUpdatesAndHoldsTheHead)
{
    const uint32_t first = SubmitAcross();
    queue.Advance(100);
    const uint32_t second = SubmitAcross(10);
    EXPECT_TRUE(ResultInProgress(queue.StatusOf(first)));
    queue.Advance(100);
    EXPECT_TRUE(ResultInProgress(queue.StatusOf(first)));
    EXPECT_EQ(queue.StatusOf(second), 0u);
    // The 250 squares need 100 + 100 + 50 steps, so the first search ends in this third call.
    queue.Advance(100);
    EXPECT_EQ(queue.StatusOf(first), kResultSucceeded);
    ASSERT_EQ(queue.TakeResult(first, path, &count, &stamp, 256), kResultSucceeded);
    EXPECT_EQ(count, 250);
    EXPECT_EQ(path[249], base | 249);
    EXPECT_EQ(stamp, static_cast<uint32_t>(nav.mesh->meshStamp));
    EXPECT_EQ(queue.StatusOf(first), kResultFailed) << "fetched";
    EXPECT_EQ(queue.TakeResult(first, path, &count, &stamp, 256), kResultFailed);
}

TEST_F(PathQueue, UnclaimedResultIsDroppedOnTheThirdVisit)
{
    const uint32_t handle = SubmitAcross(5);
    queue.Advance(100);
    ASSERT_EQ(queue.StatusOf(handle), kResultSucceeded);
    queue.Advance(100);
    queue.Advance(100);
    EXPECT_EQ(queue.StatusOf(handle), kResultSucceeded);
    // The first Advance finished the search. The two after it were visits that kept the result,
    // and this third visit frees it.
    queue.Advance(100);
    EXPECT_EQ(queue.StatusOf(handle), kResultFailed);
}

TEST_F(PathQueue, StaleMarksOnlyRunningSearches)
{
    const uint32_t running = SubmitAcross();
    queue.Advance(100);
    const uint32_t waiting = SubmitAcross(3);
    queue.MarkStale(running);
    // This request has not started, so the mark has no effect on it: it later carries the mesh's
    // stamp, while the running one ends with 0.
    queue.MarkStale(waiting);
    for (int i = 0; i < 3; ++i)
        queue.Advance(100);
    ASSERT_EQ(queue.TakeResult(running, path, &count, &stamp, 256), kResultSucceeded);
    EXPECT_EQ(stamp, 0u);
    ASSERT_EQ(queue.StatusOf(waiting), kResultSucceeded);
    // A short buffer takes the path's start.
    ASSERT_EQ(queue.TakeResult(waiting, path, &count, &stamp, 2), kResultSucceeded);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(path[1], base | 1);
    EXPECT_EQ(stamp, static_cast<uint32_t>(nav.mesh->meshStamp));
}

TEST_F(PathQueue, SearchReadsTheFilterGivenWithTheRequest)
{
    NavQueryFilter filter;
    const uint32_t handle = queue.Submit(base, base | 249, Vector3f(0.5f, 0, 0.5f), Vector3f(249.5f, 0, 0.5f), filter);
    // Leaves 150 of the 250 squares to search, so the filter change below falls in the middle.
    queue.Advance(100);
    // The caller's record changing mid-search does not reach the search.
    filter.includeFlags = 0;
    queue.Advance(100);
    queue.Advance(100);
    ASSERT_EQ(queue.StatusOf(handle), kResultSucceeded);
    ASSERT_EQ(queue.TakeResult(handle, path, &count, &stamp, 256), kResultSucceeded);
    EXPECT_EQ(count, 250);
}
} // namespace
} // namespace Tarne
