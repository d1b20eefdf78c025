/*
 * Exercises the crowd's agent table and its settings directly: growth, slot reuse, limits, refused
 * input and behaviour when memory runs out. Most tests load a small baked floor into a CrowdWorld,
 * insert agents through CrowdManager and read the slots back. The two memory tests replace the
 * process-wide navigation allocation hooks, so they must put them back before they end. Indices
 * are the stable way to name an agent, since growth moves the data that pointers lead to.
 */
#include "Runtime/NavMesh/NavMeshMemory.h"
#include "Tests/Runtime/NavMesh/CrowdTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// A 10 by 10 floor with a corner at the origin; positions such as (50, 0, 50) lie off it.
NavMeshBaking::BakeDescription SmallFloor() { return FloorDescription(0, 0, 10, 10, 0.5f, 16); }

// Four agents fill the initial table; the fifth doubles it from 4 to 8 and takes index 4. The
// first four must keep their index, position and corridor through the move.
TEST(CrowdManager, FifthAgentGrowsTheTableAndKeepsIndices)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(SmallFloor()));
    CrowdManager& crowd = world.crowd;
    EXPECT_EQ(crowd.GetCapacity(), 4);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(crowd.InsertAgent(Vector3f(1.0f + i, 0, 1), AgentParams()), i);
    EXPECT_EQ(crowd.InsertAgent(Vector3f(6, 0, 1), AgentParams()), 4);
    EXPECT_EQ(crowd.GetCapacity(), 8);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(world.Agent(i).active, 1);
        EXPECT_EQ(world.Agent(i).position, Vector3f(1.0f + i, 0, 1));
        // An agent without a target still has a corridor of one polygon, the one it stands on.
        EXPECT_EQ(world.Agent(i).corridor.pathCount, 1);
    }
    CrowdMember* active[8];
    EXPECT_EQ(crowd.CollectActiveAgents(active, 8), 5);
    EXPECT_EQ(active[4], crowd.GetAgentSlot(4));
    // The second argument caps the result: five agents are active, but only two pointers may be
    // written.
    EXPECT_EQ(crowd.CollectActiveAgents(active, 2), 2);
}

// Growth comes before the position is checked, so a refused insert can still leave a larger table
// behind.
TEST(CrowdManager, FarAgentIsRefusedAfterTheGrowthItCaused)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(SmallFloor()));
    CrowdManager& crowd = world.crowd;
    for (int i = 0; i < 4; ++i)
        ASSERT_GE(crowd.InsertAgent(Vector3f(1.0f + i, 0, 1), AgentParams()), 0);
    EXPECT_EQ(crowd.InsertAgent(Vector3f(50, 0, 50), AgentParams()), -1);
    EXPECT_EQ(crowd.GetCapacity(), 8);
    // Slot 4 exists only because of the growth, and the refusal must leave it free.
    EXPECT_EQ(crowd.GetAgentSlot(4)->active, 0);
}

TEST(CrowdManager, ReleasedSlotIsReused)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(SmallFloor()));
    CrowdManager& crowd = world.crowd;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(crowd.InsertAgent(Vector3f(1.0f + i, 0, 1), AgentParams()), i);
    crowd.ReleaseAgent(1);
    EXPECT_EQ(world.Agent(1).active, 0);
    // Release gives up the corridor's path as well as the active mark, so the next user of the
    // slot starts with a new one.
    EXPECT_EQ(world.Agent(1).corridor.path, nullptr);
    // Slots 1 and 3 are both free now; the lower one is taken.
    EXPECT_EQ(crowd.InsertAgent(Vector3f(5, 0, 5), AgentParams()), 1);
    EXPECT_EQ(world.Agent(1).state, CrowdMemberState::Idle);
}

// Valid slots are 0 to 7. Reading slot 8 gives null and writing it does nothing.
TEST(CrowdManager, AvoidanceSlotsStopAtEight)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(SmallFloor()));
    CrowdManager& crowd = world.crowd;
    const dtAvoidanceParams* slot0 = crowd.GetAvoidanceSlot(0);
    ASSERT_NE(slot0, nullptr);
    EXPECT_EQ(slot0->ringDivisions, 7);
    // The qualities the fixture filled in: slot 1 is the cheapest.
    const dtAvoidanceParams* slot1 = crowd.GetAvoidanceSlot(1);
    EXPECT_EQ(slot1->ringDivisions, 5);
    EXPECT_EQ(slot1->ringCount, 2);
    EXPECT_EQ(slot1->refinementDepth, 1);
    EXPECT_EQ(slot1->velocityBias, slot0->velocityBias);
    EXPECT_EQ(crowd.GetAvoidanceSlot(5)->refinementDepth, 3);
    EXPECT_EQ(crowd.GetAvoidanceSlot(8), nullptr);
    dtAvoidanceParams p = *slot0;
    p.gridSize = 9;
    // The write past the end goes first, then the one to the last slot. Slot 7 must show the new
    // grid size and its neighbour, slot 6, must not.
    crowd.SetAvoidanceSlot(8, p);
    crowd.SetAvoidanceSlot(7, p);
    EXPECT_EQ(crowd.GetAvoidanceSlot(7)->gridSize, 9);
    EXPECT_EQ(crowd.GetAvoidanceSlot(6)->gridSize, 0);
}

TEST(CrowdManager, FilterTakesTheWalkableMaskAndBadIndicesAreIgnored)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(SmallFloor()));
    CrowdManager& crowd = world.crowd;
    CrowdMemberParams params = AgentParams();
    params.walkableMask = 5;
    const int index = crowd.InsertAgent(Vector3f(2, 0, 2), params);
    ASSERT_GE(index, 0);
    // The query filter is filled from the agent's parameters on insert, so the mask 5 appears as
    // its include flags.
    EXPECT_EQ(crowd.GetAgentFilter(index)->includeFlags, 5u);
    EXPECT_EQ(crowd.GetAgentFilter(-1), nullptr);
    EXPECT_EQ(crowd.GetAgentFilter(crowd.GetCapacity()), nullptr);
    // Calls with an index outside the table return without effect, on either side of the range.
    crowd.StopAgent(99);
    crowd.ReleaseAgent(-3);
    EXPECT_FALSE(crowd.RequestPathTo(99, 1, Vector3f::zero));
    crowd.StopAgent(index);
    EXPECT_EQ(world.Agent(index).stopped, 1);
    crowd.ResumeAgent(index);
    EXPECT_EQ(world.Agent(index).stopped, 0);
}

TEST(CrowdManager, NonFiniteInputNeverReachesASlot)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(SmallFloor()));
    CrowdManager& crowd = world.crowd;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A NaN position is refused before a slot is filled.
    EXPECT_EQ(crowd.InsertAgent(Vector3f(nan, 0, 1), AgentParams()), -1);
    const int index = crowd.InsertAgent(Vector3f(2, 0, 2), AgentParams());
    ASSERT_GE(index, 0);
    crowd.SetAgentPosition(index, Vector3f(inf, 0, 0));
    crowd.SetAgentVelocity(index, Vector3f(0, nan, 0));
    crowd.MoveAgentAlongSurface(index, Vector3f(nan, 0, 0));
    EXPECT_FALSE(crowd.RequestPathTo(index, world.PolygonNear(Vector3f(5, 0, 5)), Vector3f(5, 0, inf)));
    EXPECT_FALSE(crowd.ShiftTarget(index, world.PolygonNear(Vector3f(5, 0, 5)), Vector3f(nan, 0, 5)));
    // Each setter above had one bad component, and one is enough to drop the whole call: position
    // and velocity keep their old values and no request is queued.
    EXPECT_EQ(world.Agent(index).position, Vector3f(2, 0, 2));
    EXPECT_EQ(world.Agent(index).velocity, Vector3f::zero);
    EXPECT_EQ(crowd.TargetRequestCount(), 0);
    // The same call with finite numbers does move the agent, which shows that the earlier one was
    // refused for its value.
    crowd.MoveAgentAlongSurface(index, Vector3f(3, 0, 2));
    EXPECT_EQ(world.Agent(index).position, Vector3f(3, 0, 2));
}

TEST(CrowdManager, CapacityStopsWhereTheGridPoolEnds)
{
    CrowdWorld world;
    ASSERT_TRUE(world.Load(SmallFloor()));
    CrowdManager& crowd = world.crowd;
    // Load has already set this crowd up with a small table; a second Init replaces it with 8192
    // slots.
    ASSERT_TRUE(crowd.Init(8192, 0.5f, world.nav.mesh, 100));
    // Mark every slot taken without placing agents: only the growth is under test.
    for (int i = 0; i < 8192; ++i)
        crowd.GetAgentSlot(i)->active = 1;
    // The growth lands on the maximum, and the new agent gets the first added slot, index 8192.
    EXPECT_EQ(crowd.InsertAgent(Vector3f(2, 0, 2), AgentParams()), 8192);
    EXPECT_EQ(crowd.GetCapacity(), kCrowdMaxCapacity);
    // Marks the added slots too, so that the next insert finds none free and cannot grow either.
    for (int i = 0; i < kCrowdMaxCapacity; ++i)
        crowd.GetAgentSlot(i)->active = 1;
    EXPECT_EQ(crowd.InsertAgent(Vector3f(2, 0, 2), AgentParams()), -1);
    EXPECT_EQ(crowd.GetCapacity(), kCrowdMaxCapacity);
    EXPECT_FALSE(crowd.Grow(kCrowdMaxCapacity + 1));
}

TEST(CrowdManager, InitFailsWhenMemoryRunsOut)
{
    LoadedNavMesh nav;
    // The mesh is loaded before the hook is set, so that only allocations made by Init and the
    // calls after it are counted.
    ASSERT_EQ(nav.Load(NavMeshBaking::BakeNavMesh(FloorDescription(0, 0, 4, 4))), kResultSucceeded);
    // Every allocation from the nth on fails, for n up to the point where Init succeeds.
    static int remaining;
    NavAllocHooks& hooks = GetNavAllocHooks();
    // The counter is static because a lambda without captures has to reach it. With n = 2 the
    // tests are 2 > 0, 1 > 0 and 0 > 0: two allocations succeed, the third fails, and the later
    // ones fail as well because the counter keeps falling.
    hooks.allocate = [](size_t size) -> void* { return remaining-- > 0 ? GetDefaultNavAllocate()(size) : nullptr; };
    bool succeeded = false;
    for (int n = 0; n < 200 && !succeeded; ++n)
    {
        // A new manager each round, so that its destructor also runs on every half-finished Init.
        CrowdManager crowd;
        remaining = n;
        succeeded = crowd.Init(4, 0.5f, nav.mesh, 100);
        if (!succeeded)
        {
            // A manager whose Init failed must refuse agents and not touch a table it may not
            // have.
            EXPECT_EQ(crowd.InsertAgent(Vector3f(1, 0, 1), AgentParams()), -1);
        }
    }
    ResetNavAllocHooks();
    EXPECT_TRUE(succeeded);
}

// Starts a search that spans updates, makes the agent table grow meanwhile, and checks that the
// search still ends at the target with a complete path.
TEST(CrowdManager, RunningSearchKeepsItsFilterAcrossGrowth)
{
    // A long row, so that the search runs over several updates; freed blocks are wiped so that
    // a search still reading the agent's old filter record would see a mask that admits nothing.
    static NavAllocHooks original;
    NavAllocHooks& hooks = GetNavAllocHooks();
    // Keeps the hooks in use so far, because the replacements call through to them. It is static
    // for the lambdas, which capture nothing.
    original = hooks;
    hooks.allocate = [](size_t size) -> void* {
        auto* block = static_cast<size_t*>(original.allocate(size + 16));
        if (block == nullptr)
            return nullptr;
        // The size is stored in front of the memory handed out: a request for 100 bytes takes 116,
        // and the caller gets the address 16 bytes in. The free hook steps back by the same 16 to
        // find the size and the true start.
        block[0] = size;
        return reinterpret_cast<uint8_t*>(block) + 16;
    };
    hooks.free = [](void* p) {
        uint8_t* block = static_cast<uint8_t*>(p) - 16;
        std::memset(p, 0, *reinterpret_cast<size_t*>(block));
        original.free(block);
    };
    {
        // The inner scope destroys the world while these hooks are still set. Its blocks start 16
        // bytes before the pointers it holds, so another free function would get a wrong address.
        CrowdWorld world;
        ASSERT_TRUE(world.Load(FloorDescription(0, 0, 120, 1, 0.5f, 16)));
        const int agent = world.crowd.InsertAgent(Vector3f(0.25f, 0, 0.25f), AgentParams());
        ASSERT_GE(agent, 0);
        ASSERT_TRUE(world.Send(agent, Vector3f(119.75f, 0, 0.75f)));
        world.crowd.Update(1.0f / 30, nullptr);
        // Without a search still running here, the growth below would test nothing.
        ASSERT_EQ(world.crowd.TargetRequestCount(), 1) << "still searching";
        // Together with the first agent these make five, one more than the table of four holds.
        for (int i = 0; i < 4; ++i)
            ASSERT_GE(world.crowd.InsertAgent(Vector3f(2.0f + i, 0, 0.5f), AgentParams()), 0);
        ASSERT_EQ(world.crowd.GetCapacity(), 8);
        for (int i = 0; i < 20 && world.crowd.TargetRequestCount() > 0; ++i)
            world.crowd.Update(1.0f / 30, nullptr);
        EXPECT_EQ(world.Agent(agent).corridor.LastPolygon(), world.PolygonNear(Vector3f(119.75f, 0, 0.75f)));
        EXPECT_EQ(world.Agent(agent).corridor.flags & kCorridorPathPartial, 0);
    }
    ResetNavAllocHooks();
}
} // namespace
} // namespace Tarne
