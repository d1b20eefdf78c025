// The physics manager's closest-hit ray cast beside Bullet's own ray test with a closest-hit
// callback, on the same world: 1,000 static boxes on a grid and 100 bodies above them. The
// manager's cast adds the layer filter, the child-shape lookup and the hit conversion; the goal is
// at most 1.2 times Bullet's time.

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

struct RaycastWorld : BoxGridWorld
{
    RaycastWorld()
    {
        NxScene& scene = *GetPhysicsScene();
        NxBodyDesc body;
        for (int i = 0; i < 100; ++i)
        {
            NxActorDesc desc;
            desc.body = &body;
            desc.globalPose.t = NxVec3(float(i % 10) * 4 - 20, 3, float(i / 10) * 2.5f - 12);
            desc.shapes.push_back(&box);
            scene.createActor(desc);
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-20, 20);
        for (int i = 0; i < 256; ++i)
        {
            const Vector3f origin(spread(random), 10, spread(random) * 0.6f);
            Vector3f direction(spread(random) * 0.02f, -1, spread(random) * 0.02f);
            rays.push_back({origin, direction / Magnitude(direction)});
        }
    }
    std::vector<Ray> rays;
};

RaycastWorld& World()
{
    static RaycastWorld world;
    return world;
}

void PhysicsManagerRaycast(benchmark::State& state)
{
    RaycastWorld& world = World();
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        RaycastHit hit;
        hits += world.manager->Raycast(world.rays[i++ & 255], 100.0f, hit, -1) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

void BulletClosestRayTest(benchmark::State& state)
{
    RaycastWorld& world = World();
    btDiscreteDynamicsWorld& bullet = GetPhysicsScene()->GetBulletWorld();
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        const Ray& ray = world.rays[i++ & 255];
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * 100.0f;
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        bullet.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

BENCHMARK(PhysicsManagerRaycast);
BENCHMARK(BulletClosestRayTest);
} // namespace
} // namespace Tarne
