// The world raycaster's batch of 1,000 short segments in one region of a 1,000-box scene beside
// one Bullet ray test per segment on the same world. The batch pays one box query for the region
// and then tests only the shapes whose boxes touch each segment; the goal is at most 1.2 times
// the per-segment ray tests.

#include "Runtime/Mesh/WorldRaycaster.h"

#include "Benchmarks/Runtime/Physics/BoxGridWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <random>
#include <vector>

namespace Tarne
{
namespace
{
using namespace PhysicsKit;

struct BatchWorld : BoxGridWorld
{
    BatchWorld()
    {
        // Particles falling through a 4 by 4 metre patch: segments 0.3 long, most crossing a box top.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-2, 2), height(0.2f, 0.8f);
        for (int i = 0; i < 1000; ++i)
        {
            const Vector3f start(across(random), height(random), across(random));
            segments.push_back({i, start, start + Vector3f(0.02f, -0.3f, 0.01f)});
        }
        hits.resize(segments.size());
    }
    std::vector<RaycastSegment> segments;
    std::vector<RaycastSegmentHit> hits;
};

BatchWorld& World()
{
    static BatchWorld world;
    return world;
}

void WorldRaycasterBatch(benchmark::State& state)
{
    BatchWorld& world = World();
    IRaycast* raycaster = GetWorldRaycaster();
    int hits = 0;
    for (auto _ : state)
    {
        hits = raycaster->BatchIntersect(world.segments.data(), world.segments.size(), world.hits.data(), -1, false);
        benchmark::DoNotOptimize(world.hits.data());
    }
    state.counters["hits"] = hits;
}

void BulletRayTestPerSegment(benchmark::State& state)
{
    BatchWorld& world = World();
    btDiscreteDynamicsWorld& bullet = GetPhysicsScene()->GetBulletWorld();
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const RaycastSegment& segment : world.segments)
        {
            const btVector3 from(segment.start.x, segment.start.y, segment.start.z);
            const btVector3 to(segment.end.x, segment.end.y, segment.end.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            bullet.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
            benchmark::DoNotOptimize(callback.m_hitPointWorld);
        }
    }
    state.counters["hits"] = hits;
}

BENCHMARK(WorldRaycasterBatch);
BENCHMARK(BulletRayTestPerSegment);
} // namespace
} // namespace Tarne
