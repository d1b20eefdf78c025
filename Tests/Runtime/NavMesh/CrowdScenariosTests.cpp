/*
 * Runs whole journeys, stepping CrowdManager::Update at a fixed rate and watching the agents from
 * outside. Each test bakes a floor, inserts agents, sends them to targets and then loops for a set
 * number of simulated seconds. Conditions that must hold throughout, or need to occur only once,
 * are gathered inside the loop; arrival is checked after it.
 */
#include "Tests/Runtime/NavMesh/CrowdTestSupport.h"

#include "Runtime/NavMesh/NavGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Thirty updates make one simulated second, so a loop to 30 * 20 runs 600 updates, or 20 seconds.
constexpr float kDt = 1.0f / 30.0f;

// Distance on the ground plane; height is left out.
float Distance2D(const Vector3f& a, const Vector3f& b) { return std::sqrt(DistanceSq2D(a, b)); }

TEST(CrowdScenarios, AgentWalksAroundTheWallToATargetBehindIt)
{
    // A 20 × 20 floor split by a wall from z 0 to z 14: the way round is at the north end.
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 20, 20, 0.5f, 16);
    // The wall fills x 9 to 11 up to z 14, which leaves z 14 to 20 open.
    d.blocking.push_back({Vector3f(9, -1, 0), Vector3f(11, 3, 14)});
    d.agentRadius = 0.5f;
    CrowdWorld world;
    ASSERT_TRUE(world.Load(d));
    const int agent = world.crowd.InsertAgent(Vector3f(4, 0, 4), AgentParams());
    ASSERT_GE(agent, 0);
    const Vector3f target(16, 0, 4);
    ASSERT_TRUE(world.Send(agent, target));
    float maxZ = 0.0f;
    for (int frames = 0; frames < 30 * 20; ++frames)
    {
        world.crowd.Update(kDt, nullptr);
        const Vector3f p = world.Agent(agent).position;
        maxZ = std::max(maxZ, p.z);
        // Tested after every update, because an agent that cut through the wall would still arrive
        // correctly.
        EXPECT_FALSE(p.x > 9 && p.x < 11 && p.z < 14) << "at " << p.x << ", " << p.z;
    }
    EXPECT_LT(Distance2D(world.Agent(agent).position, target), 0.05f);
    // Start and target both lie at z 4, so only the detour can bring z above 14.
    EXPECT_GT(maxZ, 14.0f);
    // Arrived with braking: still.
    EXPECT_EQ(Magnitude(world.Agent(agent).velocity), 0.0f);
}

TEST(CrowdScenarios, TwoAgentsPassEachOtherInANarrowCorridor)
{
    // 2 m wide and 20 m long.
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 20, 2, 0.25f, 16);
    CrowdWorld world;
    ASSERT_TRUE(world.Load(d));
    const int a = world.crowd.InsertAgent(Vector3f(1, 0, 1), AgentParams());
    // Starts 0.05 off the other agent's line, so the two do not meet exactly head-on.
    const int b = world.crowd.InsertAgent(Vector3f(19, 0, 1.05f), AgentParams());
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    const Vector3f targetA(19, 0, 1), targetB(1, 0, 1);
    ASSERT_TRUE(world.Send(a, targetA));
    ASSERT_TRUE(world.Send(b, targetB));
    // The smallest distance allowed between centres: 0.9 × 0.8 = 0.72, a tenth less than two radii
    // of 0.4.
    const float limit = 0.9f * (0.4f + 0.4f);
    // Larger than any distance on this floor, so the first update replaces it.
    float closest = 100.0f;
    for (int frame = 0; frame < 30 * 20; ++frame)
    {
        world.crowd.Update(kDt, nullptr);
        closest = std::min(closest, Distance2D(world.Agent(a).position, world.Agent(b).position));
    }
    EXPECT_GE(closest, limit);
    EXPECT_LT(Distance2D(world.Agent(a).position, targetA), 0.1f);
    EXPECT_LT(Distance2D(world.Agent(b).position, targetB), 0.1f);
}

TEST(CrowdScenarios, SecondAgentWaitsUntilTheLinkIsFree)
{
    // Two platforms 4 m apart joined by one link.
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 6, 4, 0.5f, 16);
    d.walkable.push_back({Vector3f(10, -0.5f, 0), Vector3f(16, 0, 4)});
    // The link starts at x 5.3, on the first platform, which ends at x 6, and lands at x 10.6,
    // just inside the second.
    d.offMeshLinks.push_back({Vector3f(5.3f, 0, 2.2f), Vector3f(10.6f, 0, 2.2f), 0.5f, true});
    CrowdWorld world;
    ASSERT_TRUE(world.Load(d));
    // At x 4 this agent is 1.3 from the link's start along x and the other is 3.3 away, so this
    // one gets there first.
    const int first = world.crowd.InsertAgent(Vector3f(4, 0, 2), AgentParams());
    const int second = world.crowd.InsertAgent(Vector3f(2, 0, 2), AgentParams());
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const Vector3f target(14, 0, 2);
    ASSERT_TRUE(world.Send(first, target));
    ASSERT_TRUE(world.Send(second, target + Vector3f(0, 0, 1)));
    bool firstCrossed = false, secondWaitedForTheFirst = false, bothOnTheLink = false;
    for (int frame = 0; frame < 30 * 20; ++frame)
    {
        world.crowd.Update(kDt, nullptr);
        const CrowdMemberState s1 = world.Agent(first).state, s2 = world.Agent(second).state;
        // Crossing and waiting last only some of the frames, so they are collected as they happen.
        // The waiting counts only in a frame where the other agent is on the link.
        firstCrossed |= s1 == CrowdMemberState::CrossingLink;
        secondWaitedForTheFirst |= s1 == CrowdMemberState::CrossingLink && s2 == CrowdMemberState::WaitingForLink;
        bothOnTheLink |= s1 == CrowdMemberState::CrossingLink && s2 == CrowdMemberState::CrossingLink;
    }
    EXPECT_TRUE(firstCrossed);
    EXPECT_TRUE(secondWaitedForTheFirst);
    EXPECT_FALSE(bothOnTheLink);
    EXPECT_LT(Distance2D(world.Agent(first).position, target), 0.6f);
    EXPECT_GT(world.Agent(second).position.x, 10.0f);
    uint16_t state = 0;
    // The first agent's traversal record still names the link's polygon after the crossing. The
    // occupied bit must be clear again, or later agents would find the link taken.
    ASSERT_EQ(world.nav.mesh->GetOffMeshLinkState(world.crowd.GetTraversal(first)->linkPolygon, state), kResultSucceeded);
    EXPECT_EQ(state & kOffMeshLinkOccupied, 0);
}

TEST(CrowdScenarios, AgentWithAutoBrakeStopsAtItsTarget)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(FloorDescription(0, 0, 20, 20, 0.5f, 16)));
    const int agent = world.crowd.InsertAgent(Vector3f(2, 0, 2), AgentParams());
    ASSERT_GE(agent, 0);
    const Vector3f target(12, 0, 9);
    ASSERT_TRUE(world.Send(agent, target));
    bool slowedDown = false;
    // The way is about 12.2 long (10 along x, 7 along z), so ten seconds suffice at an average
    // speed above 1.22.
    for (int frame = 0; frame < 30 * 10; ++frame)
    {
        world.crowd.Update(kDt, nullptr);
        // Braking has to be seen while the agent still moves; a sudden stop would not set this.
        slowedDown |= world.Agent(agent).braking != 0 && Magnitude(world.Agent(agent).velocity) > 0.0f;
    }
    EXPECT_TRUE(slowedDown);
    EXPECT_LT(Distance2D(world.Agent(agent).position, target), 0.001f);
    EXPECT_EQ(world.Agent(agent).velocity, Vector3f::zero);
    // On arrival the corridor has shrunk to the polygon under the agent.
    EXPECT_EQ(world.Agent(agent).corridor.pathCount, 1);
}
} // namespace
} // namespace Tarne
