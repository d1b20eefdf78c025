/*
 * Follows a target request through its life: filed for an agent, searched over one or more
 * updates, then installed as the agent's corridor. The tests step in between these stages to
 * replace, shift, clear or mark a request, and others set up corridors by hand to check replanning
 * and path validity. Some call ProcessTargetRequests alone and others a full Update, depending on
 * whether the agent should also move.
 */
#include "Runtime/NavMesh/NavGeometry.h"
#include "Tests/Runtime/NavMesh/CrowdTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

constexpr float kDt = 1.0f / 30.0f;

// Gives each test its own world with one agent that stands at (1.25, 0, 1.25) and has no target
// yet.
class CrowdTargets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so tests can rely on a loaded
        // floor and a valid agent.
        ASSERT_TRUE(world.Load(FloorDescription(0, 0, 10, 10, 0.5f, 16)));
        agent = crowd.InsertAgent(Vector3f(1.25f, 0, 1.25f), AgentParams());
        ASSERT_GE(agent, 0);
    }
    // A handle of 0 marks a free queue slot, so one nonzero handle means a search has been filed.
    bool QueueIdle() const
    {
        for (const PathRequestQueue::Slot& slot : crowd.PathQueue().slots)
            if (slot.handle != 0)
                return false;
        return true;
    }
    const CrowdMember& Agent() const { return world.Agent(agent); }
    CrowdWorld world;
    // Refers into world, which must therefore stay declared before it.
    CrowdManager& crowd = world.crowd;
    int agent = -1;
};

TEST_F(CrowdTargets, SecondRequestInAFrameReplacesTheFirst)
{
    ASSERT_TRUE(world.Send(agent, Vector3f(8.25f, 0, 8.25f)));
    ASSERT_TRUE(world.Send(agent, Vector3f(8.25f, 0, 1.25f)));
    // An agent has at most one request: the second overwrites the first and does not queue behind
    // it.
    EXPECT_EQ(crowd.TargetRequestCount(), 1);
    EXPECT_EQ(Agent().state, CrowdMemberState::Moving);
    EXPECT_EQ(Agent().hasTargetRequest, 1);
    crowd.Update(kDt, nullptr);
    // On this small floor one update is enough to search and install the path.
    EXPECT_EQ(crowd.TargetRequestCount(), 0);
    EXPECT_EQ(Agent().hasTargetRequest, 0);
    EXPECT_EQ(Agent().corridor.target, Vector3f(8.25f, 0, 1.25f));
    EXPECT_EQ(Agent().corridor.LastPolygon(), world.PolygonNear(Vector3f(8.25f, 0, 1.25f)));
    EXPECT_EQ(Agent().corridor.flags, kCorridorPathValid);
    // The corridor carries the mesh's stamp, which tells that it was planned on the mesh as it is
    // now.
    EXPECT_EQ(Agent().corridor.stamp, static_cast<uint32_t>(world.nav.mesh->meshStamp));
}

TEST_F(CrowdTargets, ShiftMovesTheTargetWithoutASearch)
{
    const Vector3f shifted(2.4f, 0, 1.3f);
    ASSERT_TRUE(crowd.ShiftTarget(agent, world.PolygonNear(shifted), shifted));
    // Polygon 0 is refused, and the shift accepted just before must survive the refusal.
    EXPECT_FALSE(crowd.ShiftTarget(agent, 0, shifted));
    crowd.ProcessTargetRequests();
    // The corridor was extended to the nearby point directly; a search would have left a handle in
    // the queue.
    EXPECT_TRUE(QueueIdle());
    EXPECT_EQ(crowd.TargetRequestCount(), 0);
    EXPECT_LT(DistanceSq(Agent().corridor.target, shifted), 1e-8f);
    EXPECT_EQ(Agent().corridor.LastPolygon(), world.PolygonNear(shifted));
    // The start of the corridor stays under the agent while its end moves.
    EXPECT_EQ(Agent().corridor.FirstPolygon(), world.PolygonNear(Vector3f(1.25f, 0, 1.25f)));
}

TEST_F(CrowdTargets, ShiftDuringASearchReachesTheAdjustedPoint)
{
    ASSERT_TRUE(world.Send(agent, Vector3f(8.25f, 0, 8.25f)));
    crowd.ProcessTargetRequests();
    // Filed and searching, or already found: shift before the next update installs it.
    const Vector3f adjusted(8.25f, 0, 6.6f);
    // The request must still be pending, or the shift would act on an installed corridor instead
    // of a search under way.
    ASSERT_EQ(crowd.TargetRequestCount(), 1);
    ASSERT_TRUE(crowd.ShiftTarget(agent, world.PolygonNear(adjusted), adjusted));
    // The pass limit keeps a request that never completes from looping forever; the count check
    // below then reports it.
    for (int i = 0; i < 5 && crowd.TargetRequestCount() > 0; ++i)
        crowd.ProcessTargetRequests();
    EXPECT_EQ(crowd.TargetRequestCount(), 0);
    EXPECT_LT(DistanceSq(Agent().corridor.target, adjusted), 1e-6f);
    EXPECT_EQ(Agent().corridor.LastPolygon(), world.PolygonNear(adjusted));
}

TEST_F(CrowdTargets, FailedSearchLeavesTheAgentWaitingInPlace)
{
    // A handle that is not 0 is accepted when filed, even though it names no polygon here; the
    // failure shows only in the search. Handle 0 is refused at once.
    ASSERT_TRUE(crowd.RequestPathTo(agent, 0xFFFFFFF0u, Vector3f(5, 0, 5)));
    EXPECT_FALSE(crowd.RequestPathTo(agent, 0, Vector3f(5, 0, 5)));
    crowd.Update(kDt, nullptr);
    EXPECT_EQ(crowd.TargetRequestCount(), 0);
    EXPECT_EQ(Agent().hasTargetRequest, 0);
    EXPECT_EQ(Agent().corridor.pathCount, 1);
    // After the failure the corridor falls back to the polygon underfoot with the agent's own
    // position as target, so it does not walk off.
    EXPECT_EQ(Agent().corridor.target, Agent().corridor.position);
    EXPECT_EQ(Agent().position, Vector3f(1.25f, 0, 1.25f));
}

TEST_F(CrowdTargets, ClearedTargetDropsItsPendingRequest)
{
    // The long way round: several updates of search.
    ASSERT_TRUE(world.Send(agent, Vector3f(8.75f, 0, 8.75f)));
    crowd.ProcessTargetRequests();
    crowd.ClearTarget(agent);
    // State and request mark change at once; the pending request is checked after the next update,
    // which must not install its path.
    EXPECT_EQ(Agent().state, CrowdMemberState::Idle);
    EXPECT_EQ(Agent().hasTargetRequest, 0);
    crowd.Update(kDt, nullptr);
    EXPECT_EQ(crowd.TargetRequestCount(), 0);
    EXPECT_EQ(Agent().corridor.pathCount, 1);
    EXPECT_EQ(Agent().state, CrowdMemberState::Idle);
}

TEST_F(CrowdTargets, StaleMarkReachesTheCorridorAndTheRunningSearch)
{
    // Uses a world of its own: the row is so long that the search outlasts the first update, which
    // the fixture's floor would not ensure.
    CrowdWorld longRow;
    ASSERT_TRUE(longRow.Load(FloorDescription(0, 0, 120, 1, 0.5f, 16)));
    const int index = longRow.crowd.InsertAgent(Vector3f(0.25f, 0, 0.25f), AgentParams());
    ASSERT_TRUE(longRow.Send(index, Vector3f(119.75f, 0, 0.25f)));
    longRow.crowd.Update(kDt, nullptr);
    ASSERT_EQ(longRow.crowd.TargetRequestCount(), 1);
    longRow.crowd.MarkPathStale(index);
    // Stamp 0 marks the path as stale.
    EXPECT_EQ(longRow.Agent(index).corridor.stamp, 0u);
    for (int i = 0; i < 10 && longRow.crowd.TargetRequestCount() > 0; ++i)
        longRow.crowd.Update(kDt, nullptr);
    // So many polygons mean that the found path was installed in place of the single-polygon
    // corridor.
    EXPECT_GT(longRow.Agent(index).corridor.pathCount, 200);
    EXPECT_EQ(longRow.Agent(index).corridor.stamp, 0u) << "the path was planned before the mark";
}

TEST_F(CrowdTargets, ReplanningPicksTheFirstLongestWaiter)
{
    // Three neighbouring polygons in a straight line, a path that replanning cannot shorten.
    const dtPolyHandle path[] = {world.PolygonNear(Vector3f(1.25f, 0, 1.25f)), world.PolygonNear(Vector3f(1.75f, 0, 1.25f)),
                                 world.PolygonNear(Vector3f(2.25f, 0, 1.25f))};
    CrowdMember* agents[3];
    const float reached[3] = {0.6f, 0.9f, 0.9f};
    for (int i = 0; i < 3; ++i)
    {
        const int index = i == 0 ? agent : crowd.InsertAgent(Vector3f(1.25f, 0, 1.25f), AgentParams());
        // Three agents fit in the initial table of four, so no growth moves the slots these
        // pointers lead to.
        agents[i] = crowd.GetAgentSlot(index);
        agents[i]->corridor.AssignPath(Vector3f(2.25f, 0, 1.25f), path, 3, 0);
        agents[i]->state = CrowdMemberState::Moving;
        // Set one step short, so that the 0.1 passed below brings the timers to 0.6, 0.9 and 0.9.
        agents[i]->replanTimer = reached[i] - 0.1f;
    }
    // One call replans one agent. The last two tie at 0.9 and the earlier wins: its timer returns
    // to 0, while the others keep what they reached and stay in line.
    crowd.ScheduleReplanning(agents, 3, 0.1f);
    EXPECT_NEAR(agents[0]->replanTimer, 0.6f, 1e-6f);
    EXPECT_EQ(agents[1]->replanTimer, 0.0f);
    EXPECT_NEAR(agents[2]->replanTimer, 0.9f, 1e-6f);
    EXPECT_EQ(agents[1]->corridor.pathCount, 3) << "already the shortest";
}

TEST_F(CrowdTargets, ExcludedPolygonAheadInvalidatesThePathUntilTheMaskReturns)
{
    const dtPolyHandle path[] = {world.PolygonNear(Vector3f(1.25f, 0, 1.25f)), world.PolygonNear(Vector3f(1.75f, 0, 1.25f)),
                                 world.PolygonNear(Vector3f(2.25f, 0, 1.25f))};
    CrowdMember* member = crowd.GetAgentSlot(agent);
    member->corridor.AssignPath(Vector3f(2.25f, 0, 1.25f), path, 3, 0);
    const dtTileSlot* tile;
    const dtPolygon* polygon;
    ASSERT_EQ(world.nav.mesh->ResolveHandle(path[1], &tile, &polygon), kResultSucceeded);
    // The mesh hands out const polygons, so the cast lets the test edit the flags in place. The
    // mask ~2 shares no bit with flags 2 and shuts this polygon out.
    const_cast<dtPolygon*>(polygon)->flags = 2;
    // Beyond the end of the check (the second polygon) nothing counts.
    world.nav.mesh->ResolveHandle(path[2], &tile, &polygon);
    const_cast<dtPolygon*>(polygon)->flags = 4;
    member->params.walkableMask = ~2u;
    crowd.RefreshPathValidity(member);
    EXPECT_EQ(member->corridor.flags & kCorridorPathValid, 0);
    // The same corridor becomes valid again without a new path, so the check sets the flag as well
    // as clearing it.
    member->params.walkableMask = 0xFFFFFFFFu;
    crowd.RefreshPathValidity(member);
    EXPECT_EQ(member->corridor.flags & kCorridorPathValid, kCorridorPathValid);
    // This mask admits the second polygon (flags 2) and excludes the third (flags 4).
    member->params.walkableMask = ~4u;
    crowd.RefreshPathValidity(member);
    EXPECT_EQ(member->corridor.flags & kCorridorPathValid, kCorridorPathValid) << "the third polygon is not checked";
}
} // namespace
} // namespace Tarne
