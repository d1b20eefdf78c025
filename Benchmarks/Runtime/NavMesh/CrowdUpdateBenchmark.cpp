// One crowd update of 100 agents (avoidance type 4, crossing targets) on a baked 40 × 40 m floor
// with two walls, after a warm-up in which every path arrives; agents turn back at their
// targets, so the crowd keeps moving. Beside it a plain loop moves the same agents towards their
// next corner under the acceleration limit with one surface move each, and a plain loop that adds
// the crowd's two largest shares of work, straightened corners and the same avoidance sampling,
// the fair measure of the crowd's own cost; a 60 Hz frame is 16.7 ms. All report how many of their
// agents move, so that a baseline standing still cannot pass for a cheap one.

#include "Runtime/NavMesh/CrowdManager.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Runtime/NavMesh/VelocityPlanner.h"
#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kAgents = 100;
constexpr float kDt = 1.0f / 30.0f;
constexpr float kRadius = 0.4f;
constexpr float kMaxSpeed = 3.5f;
constexpr float kMaxAcceleration = 8.0f;

// The velocity at full speed from `from` towards `to` in xz; zero on the spot.
Vector3f FullSpeedTowards(const Vector3f& from, const Vector3f& to)
{
    Vector3f direction = to - from;
    direction.y = 0;
    const float length = Magnitude(direction);
    return length > 0.0f ? direction * (kMaxSpeed / length) : Vector3f::zero;
}

// `velocity` turned towards `wanted` by at most the acceleration limit's change in one step.
void Accelerate(Vector3f& velocity, const Vector3f& wanted)
{
    Vector3f dv = wanted - velocity;
    const float dvLength = Magnitude(dv);
    if (dvLength > kMaxAcceleration * kDt)
        dv = dv * (kMaxAcceleration * kDt / dvLength);
    velocity += dv;
}

struct CrowdBench
{
    CrowdBench()
    {
        NavMeshBaking::BakeDescription d;
        d.walkable.push_back({Vector3f(0, -0.5f, 0), Vector3f(40, 0, 40)});
        // Two walls across the middle, open at the ends and between them.
        d.blocking.push_back({Vector3f(19, -1, 4), Vector3f(21, 3, 17)});
        d.blocking.push_back({Vector3f(19, -1, 23), Vector3f(21, 3, 36)});
        d.agentRadius = 0.5f;
        d.cellSize = 1.0f;
        d.cellsPerTile = 8;
        const std::vector<uint8_t> blob = NavMeshBaking::BakeNavMesh(d);
        mesh = CreateTiledMesh();
        valid = ResultSucceeded(mesh->LoadTileSet(blob.data(), blob.size())) &&
                crowd.Init(4, 1.0f, mesh, 100);
        FillAvoidanceQualitySlots(crowd);
        CrowdMemberParams params{};
        params.radius = kRadius;
        params.height = 2.0f;
        params.maxAcceleration = kMaxAcceleration;
        params.maxSpeed = kMaxSpeed;
        params.avoidancePriority = 49;
        params.updateFlags = CrowdUpdateFlag::Separate | CrowdUpdateFlag::ShortenByVisibility |
                             CrowdUpdateFlag::ShortenByReplanning | CrowdUpdateFlag::AvoidObstacles |
                             CrowdUpdateFlag::AutoTraverseLinks | CrowdUpdateFlag::AutoBrake;
        params.avoidanceType = 4;
        params.walkableMask = 0xFFFFFFFFu;
        // Two columns of 50, west and east, each agent heading for the mirrored spot across.
        for (int i = 0; i < kAgents && valid; ++i)
        {
            const float z = 2.0f + 0.72f * static_cast<float>(i / 2);
            const bool west = (i % 2) == 0;
            ends[i][0] = Vector3f(west ? 3.0f : 37.0f, 0, z);
            ends[i][1] = Vector3f(west ? 37.0f : 3.0f, 0, 40.0f - z);
            if (crowd.InsertAgent(ends[i][0], params) != i || !Send(i, ends[i][1]))
                valid = false;
            heading[i] = 1;
        }
        // The queue's 100 iterations per update serve all first paths within about 750 updates.
        for (int frame = 0; frame < 6000 && valid && crowd.TargetRequestCount() > 0; ++frame)
            crowd.Update(kDt, nullptr);
        valid = valid && crowd.TargetRequestCount() == 0;
    }
    ~CrowdBench()
    {
        crowd.ReleaseAll();
        DestroyTiledMesh(mesh);
    }
    bool Send(int index, const Vector3f& target)
    {
        dtPolyHandle handle = 0;
        Vector3f nearest;
        crowd.SharedQuery()->FindNearestPolygon(target, crowd.GetSearchExtents(), *crowd.GetAgentFilter(index),
                                                &handle, &nearest);
        return crowd.RequestPathTo(index, handle, nearest);
    }
    // An agent that reached its target turns back to the other end.
    void TurnBack()
    {
        for (int i = 0; i < kAgents; ++i)
        {
            const CrowdMember& agent = *crowd.GetAgentSlot(i);
            if (agent.hasTargetRequest == 0 && DistanceSq2D(agent.position, agent.corridor.target) < 0.25f)
            {
                heading[i] ^= 1;
                Send(i, ends[i][heading[i]]);
            }
        }
    }

    dtTiledMesh* mesh = nullptr;
    CrowdManager crowd;
    Vector3f ends[kAgents][2];
    int heading[kAgents];
    bool valid = true;
};

CrowdBench& Bench()
{
    static CrowdBench bench;
    return bench;
}

void BM_CrowdUpdate(benchmark::State& state)
{
    CrowdBench& bench = Bench();
    if (!bench.valid)
    {
        state.SkipWithError("the crowd could not be set up");
        return;
    }
    for (auto _ : state)
    {
        bench.crowd.Update(kDt, nullptr);
        bench.TurnBack();
    }
    int moving = 0;
    for (int i = 0; i < kAgents; ++i)
        moving += Magnitude(bench.crowd.GetAgentSlot(i)->velocity) > 0.1f ? 1 : 0;
    state.counters["movingAgents"] = moving;
}

// The same agents, each steered at its next corner with the acceleration limit and moved once
// along the surface; corners are read off the corridors once, and an agent that runs out of
// them walks its list back.
void BM_CrowdPlainMoves(benchmark::State& state)
{
    CrowdBench& bench = Bench();
    if (!bench.valid)
    {
        state.SkipWithError("the crowd could not be set up");
        return;
    }
    struct Walker
    {
        Vector3f position, velocity;
        dtPolyHandle polygon;
        Vector3f corners[kCrowdMaxCorners + 1];
        int cornerCount, next, step;
    };
    std::vector<Walker> walkers(kAgents);
    dtNavQuery* query = bench.crowd.SharedQuery();
    for (int i = 0; i < kAgents; ++i)
    {
        const CrowdMember& agent = *bench.crowd.GetAgentSlot(i);
        Walker& w = walkers[static_cast<size_t>(i)];
        w.position = agent.corridor.position;
        w.velocity = agent.velocity;
        w.polygon = agent.corridor.FirstPolygon();
        uint8_t flags[kCrowdMaxCorners];
        dtPolyHandle polys[kCrowdMaxCorners];
        w.corners[0] = w.position;
        w.cornerCount = 1 + agent.corridor.NextCorners(w.corners + 1, flags, polys, kCrowdMaxCorners, query);
        w.next = w.cornerCount > 1 ? 1 : 0;
        w.step = 1;
    }
    const NavQueryFilter filter;
    dtPolyHandle visited[16];
    for (auto _ : state)
    {
        for (Walker& w : walkers)
        {
            if (DistanceSq2D(w.position, w.corners[w.next]) < 0.25f)
            {
                if (w.next + w.step < 0 || w.next + w.step >= w.cornerCount)
                    w.step = -w.step;
                w.next = std::max(0, std::min(w.cornerCount - 1, w.next + w.step));
            }
            Accelerate(w.velocity, FullSpeedTowards(w.position, w.corners[w.next]));
            Vector3f reached;
            int visitedCount = 0;
            query->MoveOnSurface(w.polygon, w.position, w.position + w.velocity * kDt, filter, reached, visited,
                                 &visitedCount, 16);
            if (visitedCount > 0)
                w.polygon = visited[visitedCount - 1];
            w.position = reached;
        }
        benchmark::DoNotOptimize(walkers.data());
    }
    int moving = 0;
    for (const Walker& w : walkers)
        moving += Magnitude(w.velocity) > 0.1f ? 1 : 0;
    state.counters["movingAgents"] = moving;
}

// The crowd's two largest shares of work in plain code: each agent's next corners straightened
// along its own polygon path every frame, its up to eight nearest neighbours (by a walk of all
// agents) handed to the same velocity planner with the same sampling slot, the planned velocity
// under the acceleration limit and one surface move; an agent at its path's end walks the path
// back. Left out: the corridor's shortcuts by ray, the local walls, the path searches of the
// turn-backs, the surface height, the collisions and the neighbour grid.
void BM_CrowdPlainAvoidingMoves(benchmark::State& state)
{
    CrowdBench& bench = Bench();
    dtVelocityPlanner* planner = dtVelocityPlanner::Create();
    if (!bench.valid || planner == nullptr || !planner->Init(kCrowdMaxNeighbours, 1))
    {
        dtVelocityPlanner::Destroy(planner);
        state.SkipWithError("the crowd could not be set up");
        return;
    }
    struct Walker
    {
        Vector3f position, velocity, desired, target, start;
        std::vector<dtPolyHandle> path;
        size_t first;
    };
    std::vector<Walker> walkers(kAgents);
    for (int i = 0; i < kAgents; ++i)
    {
        const CrowdMember& agent = *bench.crowd.GetAgentSlot(i);
        Walker& w = walkers[static_cast<size_t>(i)];
        w.position = w.start = agent.corridor.position;
        w.velocity = agent.velocity;
        w.target = agent.corridor.target;
        w.path.assign(agent.corridor.path, agent.corridor.path + agent.corridor.pathCount);
        w.first = 0;
    }
    dtNavQuery* query = bench.crowd.SharedQuery();
    const dtAvoidanceParams& sampling = *bench.crowd.GetAvoidanceSlot(4);
    const NavQueryFilter filter;
    dtPolyHandle visited[16];
    for (auto _ : state)
    {
        for (Walker& w : walkers)
        {
            if (DistanceSq2D(w.position, w.target) < 0.25f)
            {
                std::reverse(w.path.begin() + static_cast<std::ptrdiff_t>(w.first), w.path.end());
                w.path.erase(w.path.begin(), w.path.begin() + static_cast<std::ptrdiff_t>(w.first));
                w.first = 0;
                std::swap(w.target, w.start);
            }
            Vector3f corners[kCrowdMaxCorners];
            uint8_t flags[kCrowdMaxCorners];
            dtPolyHandle polys[kCrowdMaxCorners];
            int cornerCount = 0;
            query->StraightenPath(w.position, w.target, w.path.data() + w.first, static_cast<int>(w.path.size() - w.first),
                                  corners, flags, polys, &cornerCount, kCrowdMaxCorners);
            // The first corner is the start itself while the agent stands on it.
            int next = 0;
            while (next < cornerCount && DistanceSq2D(corners[next], w.position) <= 0.0001f)
                ++next;
            const Vector3f goal = next < cornerCount ? corners[next] : w.target;
            w.desired = FullSpeedTowards(w.position, goal);

            int nearest[kCrowdMaxNeighbours];
            float nearestDistance[kCrowdMaxNeighbours];
            int found = 0;
            for (int k = 0; k < kAgents; ++k)
            {
                const Walker& other = walkers[static_cast<size_t>(k)];
                const float d = DistanceSq2D(w.position, other.position);
                if (&other == &w || d > 9.0f || (found == kCrowdMaxNeighbours && d >= nearestDistance[found - 1]))
                    continue;
                int at = std::min(found, kCrowdMaxNeighbours - 1);
                for (; at > 0 && nearestDistance[at - 1] > d; --at)
                {
                    nearest[at] = nearest[at - 1];
                    nearestDistance[at] = nearestDistance[at - 1];
                }
                nearest[at] = k;
                nearestDistance[at] = d;
                found = std::min(found + 1, kCrowdMaxNeighbours);
            }
            planner->Reset();
            for (int k = 0; k < found; ++k)
            {
                const Walker& other = walkers[static_cast<size_t>(nearest[k])];
                planner->AddCircle(other.position, kRadius, 0.5f, other.velocity, other.desired);
            }
            Vector3f planned;
            planner->SampleRings(w.position, kRadius, kMaxSpeed, w.velocity, w.desired, goal, planned, sampling);
            Accelerate(w.velocity, planned);
            Vector3f reached;
            int visitedCount = 0;
            query->MoveOnSurface(w.path[w.first], w.position, w.position + w.velocity * kDt, filter, reached, visited,
                                 &visitedCount, 16);
            w.position = reached;
            // The path starts at the polygon the move ended in, when the path holds it.
            if (visitedCount > 0)
            {
                const auto at = std::find(w.path.begin() + static_cast<std::ptrdiff_t>(w.first), w.path.end(),
                                          visited[visitedCount - 1]);
                if (at != w.path.end())
                    w.first = static_cast<size_t>(at - w.path.begin());
            }
        }
        benchmark::DoNotOptimize(walkers.data());
    }
    int moving = 0;
    for (const Walker& w : walkers)
        moving += Magnitude(w.velocity) > 0.1f ? 1 : 0;
    state.counters["movingAgents"] = moving;
    dtVelocityPlanner::Destroy(planner);
}

BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdPlainMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdPlainAvoidingMoves)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
