/*
 * Runs crowds of agents over small baked meshes and checks what an update leaves in the agents'
 * slots, the request queue and the link states. Most tests follow one path: load a mesh into a
 * CrowdWorld, insert agents, send them by position or set their velocity, call Update, then read
 * the agents back. The order matters, because neighbours, planned velocities and link crossings
 * are worked out inside Update and can't be read before it. Two tests guard the update as a whole:
 * one counts allocations, the other folds the agents' states into a digest.
 */
#include "Runtime/NavMesh/CrowdProfiler.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshMemory.h"
#include "Tests/Runtime/NavMesh/CrowdTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
using namespace TestSupport;

constexpr float kDt = 1.0f / 30.0f;

NavMeshBaking::BakeDescription Floor() { return FloorDescription(0, 0, 10, 10, 0.5f, 16); }

// Two platforms 4 m apart joined by a link from (5.3, 0, 2.2) to (10.6, 0, 2.2); its ends lie
// inside cells of 0.5 m, off every polygon vertex.
NavMeshBaking::BakeDescription Platforms()
{
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 6, 4, 0.5f, 16);
    // The top of this box is at y 0, level with the first floor. That floor ends at x 6 and this
    // one starts at x 10, so the link is the way across.
    d.walkable.push_back({Vector3f(10, -0.5f, 0), Vector3f(16, 0, 4)});
    d.offMeshLinks.push_back({Vector3f(5.3f, 0, 2.2f), Vector3f(10.6f, 0, 2.2f), 0.5f, true});
    return d;
}

TEST(CrowdUpdate, InsertNeighbourSortedKeepsTheEightSoonest)
{
    CrowdNeighbour list[kCrowdMaxNeighbours];
    int count = 0;
    // The keys run from 8 down to 1, so each new entry belongs at the front. Id 7 with key 1 ends
    // first and id 0 with key 8 ends last.
    for (int id = 0; id < 8; ++id)
        count = InsertNeighbourSorted(list, count, id, static_cast<float>(8 - id));
    ASSERT_EQ(count, 8);
    EXPECT_EQ(list[0].index, 7);
    EXPECT_EQ(list[7].index, 0);
    EXPECT_EQ(InsertNeighbourSorted(list, count, 20, 9.0f), 8) << "later than all: dropped";
    EXPECT_EQ(list[7].index, 0);
    // The list is full, so 0.5 takes the front, the rest move back by one and id 0 (key 8) is
    // lost. Id 1 with key 7 is then the last. The count stays at 8.
    EXPECT_EQ(InsertNeighbourSorted(list, count, 21, 0.5f), 8);
    EXPECT_EQ(list[0].index, 21);
    EXPECT_EQ(list[7].index, 1) << "the last fell off";
}

TEST(CrowdUpdate, EmptyCrowdDoesNotServeRequests)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Floor()));
    const int agent = world.crowd.InsertAgent(Vector3f(2, 0, 2), AgentParams());
    ASSERT_TRUE(world.Send(agent, Vector3f(8, 0, 8)));
    // Releasing the agent leaves its request in the queue. With no agent left, the update doesn't
    // get as far as serving it, so one request is still counted.
    world.crowd.ReleaseAgent(agent);
    world.crowd.Update(kDt, nullptr);
    EXPECT_EQ(world.crowd.TargetRequestCount(), 1);
}

TEST(CrowdUpdate, AgentsOnOnePointSplitAlongThePerpendicularOfTheirHeading)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Floor()));
    const int a = world.crowd.InsertAgent(Vector3f(3.25f, 0, 5.25f), AgentParams());
    const int b = world.crowd.InsertAgent(Vector3f(3.25f, 0, 5.25f), AgentParams());
    // Standing still, they stay together.
    world.crowd.Update(kDt, nullptr);
    // With no heading there is no side to choose, so two agents on one point must not be pushed
    // apart in an arbitrary direction.
    EXPECT_EQ(world.Agent(a).position, world.Agent(b).position);
    // Heading +x: the higher slot goes to +z, the other to -z.
    ASSERT_TRUE(world.Send(a, Vector3f(8.25f, 0, 5.25f)));
    ASSERT_TRUE(world.Send(b, Vector3f(8.25f, 0, 5.25f)));
    world.crowd.Update(kDt, nullptr);
    EXPECT_GT(world.Agent(b).position.z, 5.25f);
    EXPECT_LT(world.Agent(a).position.z, 5.25f);
    // The two pushes are equal and opposite: the z values still add up to twice the starting 5.25.
    EXPECT_NEAR(world.Agent(a).position.z + world.Agent(b).position.z, 2 * 5.25f, 1e-4f);
}

TEST(CrowdUpdate, NeighboursAreThoseAboutToMeetOrTouching)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Floor(), 8));
    // This agent stands still, so the closing speed of each pair is the other agent's speed alone.
    // Gaps are centre distances less both radii: 1.5 - 0.8 = 0.7 for the first case.
    const int a = world.crowd.InsertAgent(Vector3f(2, 0, 2), AgentParams());
    struct Other
    {
        Vector3f position, velocity;
        bool neighbour;
    } others[] = {
        {{3.5f, 0, 2}, {-1, 0, 0}, true},    // gap 0.7 closing at 1: 0.7 s
        {{2, 0, 3.5f}, {0, 0, 1}, false},    // moving away
        {{2, 0, 0.5f}, {0, 0, 0}, false},    // neither moves: never
        {{2.5f, 0, 2.5f}, {0, 0, 0}, true},  // touching
        {{5.5f, 0, 2}, {-1, 0, 0}, false},   // gap 2.7: more than 2 s away
    };
    std::vector<int> ids;
    for (const Other& o : others)
    {
        ids.push_back(world.crowd.InsertAgent(o.position, AgentParams()));
        // Velocities are set directly, without a path, so that the time to a meeting is known
        // exactly when the update looks for neighbours.
        world.crowd.SetAgentVelocity(ids.back(), o.velocity);
    }
    world.crowd.Update(kDt, nullptr);
    const CrowdMember& agent = world.Agent(a);
    std::vector<int> found;
    for (int k = 0; k < agent.neighbourCount; ++k)
        found.push_back(agent.neighbours[k].index);
    std::vector<int> expected;
    for (size_t i = 0; i < ids.size(); ++i)
        if (others[i].neighbour)
            expected.push_back(ids[i]); // list position = slot index here: no slot is free
    // Neighbours are stored by how soon they meet the agent, while the expected list follows the
    // slots. Sorting by index makes the two comparable.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

TEST(CrowdUpdate, ImportantAgentIgnoresTheOthersWhoYieldToIt)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Floor()));
    CrowdMemberParams vip = AgentParams();
    vip.avoidancePriority = 90;
    const int important = world.crowd.InsertAgent(Vector3f(2, 0, 5), vip);
    const int other = world.crowd.InsertAgent(Vector3f(3, 0, 5), AgentParams());
    // The agents are 1 m apart with radii of 0.4, so the 0.2 m gap closes in 0.2 s at this speed.
    // Both would list each other if priority played no part.
    world.crowd.SetAgentVelocity(important, Vector3f(1, 0, 0));
    world.crowd.Update(kDt, nullptr);
    EXPECT_EQ(world.Agent(important).neighbourCount, 0);
    ASSERT_EQ(world.Agent(other).neighbourCount, 1);
    EXPECT_EQ(world.Agent(other).neighbours[0].index, important);
}

TEST(CrowdUpdate, BrakingSlowsWithinTwoRadiiOnlyWithAutoBrake)
{
    for (const bool brake : {true, false})
    {
        CrowdWorld world;
        ASSERT_TRUE(world.Load(Floor()));
        uint8_t flags = kComponentFlags;
        // The complement is computed as an int, so it is cast back to the width of the flags
        // before it is applied.
        if (!brake)
            flags &= static_cast<uint8_t>(~CrowdUpdateFlag::AutoBrake);
        const int agent = world.crowd.InsertAgent(Vector3f(5.1f, 0, 5.1f), AgentParams(flags));
        // The target is 0.2 m away, well inside the braking distance of two radii, 0.8 m, so the
        // first update already has to brake.
        ASSERT_TRUE(world.Send(agent, Vector3f(5.3f, 0, 5.1f)));
        world.crowd.Update(kDt, nullptr);
        const CrowdMember& a = world.Agent(agent);
        if (brake)
        {
            // 0.2 from the end, radius 0.4: 3 × 0.2 / 0.8 of full speed.
            EXPECT_NEAR(a.desiredSpeed, 3.5f * 0.75f, 1e-3f);
            EXPECT_EQ(a.braking, 1);
            // An acceleration of 8 over 1/30 s adds only about 0.27 m/s. Reaching 2.625 m/s from
            // rest in one update shows that braking isn't held to that limit.
            EXPECT_NEAR(Magnitude(a.velocity), 3.5f * 0.75f, 1e-3f) << "braking takes the desired velocity at once";
        }
        else
        {
            EXPECT_EQ(a.desiredSpeed, 3.5f);
            EXPECT_EQ(a.braking, 0);
        }
    }
}

TEST(CrowdUpdate, TwoAgentsAtOneFreeLinkTakeTurns)
{
    CrowdWorld world;
    // A budget for both searches in the first update.
    ASSERT_TRUE(world.Load(Platforms(), 4, 1000));
    const int first = world.crowd.InsertAgent(Vector3f(5.25f, 0, 1.75f), AgentParams());
    const int second = world.crowd.InsertAgent(Vector3f(5.25f, 0, 2.25f), AgentParams());
    ASSERT_TRUE(world.Send(first, Vector3f(14, 0, 2)));
    ASSERT_TRUE(world.Send(second, Vector3f(14, 0, 3)));
    world.crowd.Update(kDt, nullptr);
    // Both agents start beside the link's near end, so both want it in the same update. The first
    // slot gets it and the second has to stand and wait.
    EXPECT_EQ(world.Agent(first).state, CrowdMemberState::CrossingLink);
    EXPECT_EQ(world.Agent(second).state, CrowdMemberState::WaitingForLink);
    EXPECT_EQ(world.Agent(second).desiredSpeed, 0.0f);
    const dtPolyHandle link = world.crowd.GetTraversal(first)->linkPolygon;
    uint16_t state = 0;
    ASSERT_EQ(world.nav.mesh->GetOffMeshLinkState(link, state), kResultSucceeded);
    // The occupied bit is masked out because the state carries other bits too, such as the enabled
    // one.
    EXPECT_EQ(state & kOffMeshLinkOccupied, kOffMeshLinkOccupied);

    // Elapsed grows by 2 × 3.5 m per second; the link is 5.3 m long.
    for (int i = 0; i < 30 && world.Agent(first).state == CrowdMemberState::CrossingLink; ++i)
        world.crowd.Update(kDt, nullptr);
    // At 7 m/s the 5.3 m take about 0.76 s, or 23 updates, so the limit of 30 leaves room. If the
    // loop runs out instead, the state is still CrossingLink and this check fails.
    EXPECT_EQ(world.Agent(first).state, CrowdMemberState::Moving);
    EXPECT_GT(world.Agent(first).position.x, 10.0f);
    // The waiting agent gets one more update to take the link that the first has left.
    world.crowd.Update(kDt, nullptr);
    EXPECT_EQ(world.Agent(second).state, CrowdMemberState::CrossingLink);
}

TEST(CrowdUpdate, ClearingATargetOnALinkReleasesTheLink)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Platforms()));
    const int agent = world.crowd.InsertAgent(Vector3f(5.25f, 0, 2), AgentParams());
    ASSERT_TRUE(world.Send(agent, Vector3f(14, 0, 2)));
    world.crowd.Update(kDt, nullptr);
    ASSERT_EQ(world.Agent(agent).state, CrowdMemberState::CrossingLink);
    const dtPolyHandle link = world.crowd.GetTraversal(agent)->linkPolygon;
    // No update follows: the call itself must end the crossing and free the link. A link left
    // occupied would keep other agents waiting at it.
    world.crowd.ClearTarget(agent);
    EXPECT_EQ(world.Agent(agent).state, CrowdMemberState::Idle);
    EXPECT_EQ(world.crowd.GetTraversal(agent)->active, 0);
    uint16_t state = 0;
    ASSERT_EQ(world.nav.mesh->GetOffMeshLinkState(link, state), kResultSucceeded);
    // The whole state is compared, not one bit, so the link must be enabled with no other bit left
    // set.
    EXPECT_EQ(state, kOffMeshLinkEnabled);
}

TEST(CrowdUpdate, LinkWithCoincidingEndsPlacesTheAgentAtItsEnd)
{
    LoadedNavMesh nav;
    const dtPolyHandle base = nav.LoadTile(TwoSquaresWithLink(Vector3f(0.9f, 0, 0.5f), Vector3f(1.1f, 0, 0.5f), true));
    ASSERT_NE(base, 0u);
    // Move both ends onto one point after linking.
    dtTileSlot* tile = nav.mesh->TileSlotAt(0);
    // Polygons 0 and 1 are the squares and polygon 2 is the link, whose first two vertices are its
    // ends.
    const dtPolygon& link = tile->polygons[2];
    tile->vertices[link.vertexIndices[0]] = Vector3f(1.0f, 0, 0.5f);
    tile->vertices[link.vertexIndices[1]] = Vector3f(1.0f, 0, 0.5f);
    CrowdManager crowd;
    ASSERT_TRUE(crowd.Init(4, 0.5f, nav.mesh, 100));
    const int agent = crowd.InsertAgent(Vector3f(0.8f, 0, 0.5f), AgentParams());
    ASSERT_GE(agent, 0);
    CrowdMember* member = crowd.GetAgentSlot(agent);
    // Handles of one tile differ in the polygon index, so this path is the first square, the link,
    // then the second square.
    const dtPolyHandle path[] = {base, base | 2, base | 1};
    member->corridor.AssignPath(Vector3f(1.5f, 0, 0.5f), path, 3, 0);
    // The corridor was assigned without a request, so the state that a served request would lead
    // to is set by hand.
    member->state = CrowdMemberState::Moving;
    crowd.Update(kDt, nullptr);
    // A crossing of length 0 has no fraction to advance by. It must count as finished at once and
    // leave the agent on the shared point, not at an undefined position.
    EXPECT_EQ(crowd.GetTraversal(agent)->length, 0.0f);
    EXPECT_EQ(member->state, CrowdMemberState::Moving) << "done in its first update";
    EXPECT_EQ(member->position, Vector3f(1.0f, 0, 0.5f));
}

TEST(CrowdUpdate, AvoidanceTypePastTheSlotsPlansWithoutAvoidance)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Floor()));
    CrowdMemberParams params = AgentParams();
    params.avoidanceType = 200;
    const int agent = world.crowd.InsertAgent(Vector3f(2, 0, 5), params);
    // The centres are 0.6 m apart and the radii add up to 0.8, so the agent does have a neighbour
    // it could avoid.
    world.crowd.InsertAgent(Vector3f(2.6f, 0, 5), AgentParams()); // touching
    ASSERT_TRUE(world.Send(agent, Vector3f(8, 0, 5)));
    world.crowd.Update(kDt, nullptr);
    const CrowdMember& a = world.Agent(agent);
    EXPECT_EQ(a.neighbourCount, 1);
    EXPECT_EQ(a.plannedVelocity, a.desiredVelocity);
    // Two zero vectors would pass the comparison above, so the agent must also be moving.
    EXPECT_GT(Magnitude(a.plannedVelocity), 0.0f);
}

// Writes a begin as the label and an end as its negative, so that one flat list shows both the
// order and the nesting of the phases.
struct RecordingProfiler : dtContext
{
    void BeginTiming(int label) override { calls.push_back(label); }
    void EndTiming(int label) override { calls.push_back(-label); }
    std::vector<int> calls;
};

TEST(CrowdUpdate, PhasesAreTimedOnlyWhenTimingIsOn)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Floor()));
    const int agent = world.crowd.InsertAgent(Vector3f(2, 0, 5), AgentParams());
    world.crowd.InsertAgent(Vector3f(3, 0, 5), AgentParams());
    ASSERT_TRUE(world.Send(agent, Vector3f(8, 0, 5)));
    RecordingProfiler profiler;
    world.crowd.Update(kDt, &profiler);
    // Read the signs as brackets: 4 and 5 run inside 3, and 2 runs twice inside 1. Phase 7 comes
    // up twice, before 1 and again at the very end.
    const std::vector<int> expected = {6, -6, 3, 4, -4, 5, -5, -3, 7, -7, 1, 2, -2, 2, -2, -1, 8, -8, 7, -7};
    EXPECT_EQ(profiler.calls, expected);
    profiler.calls.clear();
    profiler.timingEnabled = 0;
    world.crowd.Update(kDt, &profiler);
    EXPECT_TRUE(profiler.calls.empty());
}
} // namespace
} // namespace Tarne

namespace Tarne
{
namespace
{
using namespace TestSupport;

TEST(CrowdUpdate, UpdatesAllocateNothing)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(Platforms(), 8));
    for (int i = 0; i < 6; ++i)
    {
        const int agent = world.crowd.InsertAgent(Vector3f(1.0f + 0.8f * i, 0, 1.0f + 0.3f * i), AgentParams());
        ASSERT_TRUE(world.Send(agent, Vector3f(14, 0, 1.0f + 0.4f * i)));
    }
    // These are static because the hook is a lambda without captures, which can't reach ordinary
    // locals. The counter is set to zero separately, since a static keeps its value if the test
    // runs again in the same process.
    static int allocations;
    allocations = 0;
    static NavAllocHooks original;
    // The hooks are copied before the replacement goes in. A copy taken later would hold the
    // counting lambda itself, which would then call itself without end.
    original = GetNavAllocHooks();
    // Counting starts after the agents are inserted and sent, so what setting up allocates is left
    // out.
    GetNavAllocHooks().allocate = [](size_t size) {
        ++allocations;
        return original.allocate(size);
    };
    // 150 updates are 5 s of walking, enough for path searches, a link crossing and waiting agents
    // to be part of the count.
    for (int frame = 0; frame < 150; ++frame)
        world.crowd.Update(1.0f / 30.0f, nullptr);
    const int counted = allocations;
    ResetNavAllocHooks();
    EXPECT_EQ(counted, 0);
    // The first agent starts at x 1 and the far platform begins at x 10, so the count covers a
    // real crossing and not a crowd that stood still.
    EXPECT_GT(world.Agent(0).position.x, 10.0f) << "the walk went over the link";
}
} // namespace
} // namespace Tarne

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Two columns crossing a floor split by a wall, turning back at their ends, with every
// step of the update in play (neighbours, walls, shortcuts, sampling, collisions, braking and
// new searches). Any change to what the update computes shows up bit for bit in the digest of
// every agent's state after every update; the course was recorded from the reference build.
TEST(CrowdUpdate, CrossingColumnsFollowTheirRecordedCourse)
{
    NavMeshBaking::BakeDescription d = FloorDescription(0, 0, 16, 16, 1.0f, 8);
    // The wall covers z 3 to 13 of a floor 16 m deep, which leaves a passage of 3 m at each end.
    d.blocking.push_back({Vector3f(7.5f, -1, 3), Vector3f(8.5f, 3, 13)});
    CrowdWorld world;
    // The crowd is set up for 4 agents but takes 24, so growing past the first capacity is part of
    // the course.
    ASSERT_TRUE(world.Load(d, 4));
    constexpr int kAgents = 24;
    Vector3f ends[kAgents][2];
    int heading[kAgents];
    for (int i = 0; i < kAgents; ++i)
    {
        // Integer division gives agents 2k and 2k + 1 the same row, one on each side. The 12 rows
        // run from z 1.5 to 7.66.
        const float z = 1.5f + 0.56f * static_cast<float>(i / 2);
        const bool west = (i % 2) == 0;
        ends[i][0] = Vector3f(west ? 1.5f : 14.5f, 0, z);
        // The far end is mirrored in z: a start at 1.5 leads to 14.5, so the paths cross as well
        // as meet.
        ends[i][1] = Vector3f(west ? 14.5f : 1.5f, 0, 16.0f - z);
        ASSERT_EQ(world.crowd.InsertAgent(ends[i][0], AgentParams()), i);
        ASSERT_TRUE(world.Send(i, ends[i][1]));
        heading[i] = 1;
    }
    uint64_t digest = kDigestSeed;
    int turns = 0;
    for (int frame = 0; frame < 600; ++frame)
    {
        world.crowd.Update(kDt, nullptr);
        for (int i = 0; i < kAgents; ++i)
        {
            const CrowdMember& a = world.Agent(i);
            // The digest depends on the order of these calls and on the set of fields. Reordering,
            // adding or removing one changes the value even if the crowd behaves the same.
            MixIntoDigest(digest, a.position);
            MixIntoDigest(digest, a.velocity);
            MixIntoDigest(digest, a.desiredVelocity);
            MixIntoDigest(digest, a.cornerCount);
            MixIntoDigest(digest, a.neighbourCount);
            MixIntoDigest(digest, a.corridor.pathCount);
            // An agent turns within 0.5 m of its target, measured without height. A pending
            // request rules it out, because the corridor may still end at the old target and the
            // agent would turn twice.
            if (a.hasTargetRequest == 0 && DistanceSq2D(a.position, a.corridor.target) < 0.25f)
            {
                // Flips between 0 and 1, the indices of the agent's two ends.
                heading[i] ^= 1;
                ASSERT_TRUE(world.Send(i, ends[i][heading[i]]));
                ++turns;
            }
        }
    }
    EXPECT_GT(turns, kAgents) << "the columns crossed and came back";
    EXPECT_EQ(digest, 0xe439e75a69f773a6ull);
}
} // namespace
} // namespace Tarne
