// One crowd update of 100 agents (avoidance type 4, crossing targets) on a baked 40 × 40 m floor
// with two walls, after a warm-up in which every path arrives; agents turn back at their
// targets, so the crowd keeps moving. Beside it a plain loop moves the same agents towards their
// next corner under the acceleration limit with one surface move each. The crowd should take at
// most 20 times the plain loop's time; a 60 Hz frame is 16.7 ms. Both report how many of their
// agents move, so that a baseline standing still cannot pass for a cheap one.

#include "Runtime/NavMesh/CrowdManager.h"
#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledMesh.h"
#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include <benchmark/benchmark.h>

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
            Vector3f direction = w.corners[w.next] - w.position;
            direction.y = 0;
            const float length = Magnitude(direction);
            const Vector3f desired = length > 0.0f ? direction * (kMaxSpeed / length) : Vector3f::zero;
            Vector3f dv = desired - w.velocity;
            const float dvLength = Magnitude(dv);
            if (dvLength > kMaxAcceleration * kDt)
                dv = dv * (kMaxAcceleration * kDt / dvLength);
            w.velocity += dv;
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

BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdPlainMoves)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
