#include "Runtime/Mesh/WorldRaycaster.h"
#include "Runtime/ParticleSystem/CollisionModule.h"
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
// The ground y = 0 of the world: a segment crossing it hits where it crosses; one lying in it
// (when alongGround) hits at its middle.
class GroundRaycaster : public IRaycast
{
public:
    // Hits are packed from the front of the array and their number is returned. Each carries the
    // index of its segment within the batch, while the tag recorded here is the particle's number,
    // and the two differ once a batch starts past particle 0.
    int BatchIntersect(const RaycastSegment* segments, size_t count, RaycastSegmentHit* hits, int layerMask,
                       bool staticOnly) override
    {
        lastMask = layerMask;
        lastStaticOnly = staticOnly;
        // A batch is recorded even when it has no segments.
        batches.emplace_back();
        int n = 0;
        for (size_t k = 0; k < count; ++k)
        {
            const RaycastSegment& s = segments[k];
            batches.back().push_back(s.tag);
            starts.push_back(s.start);
            if (alongGround && s.start.y == 0.0f && s.end.y == 0.0f)
            {
                hits[n++] = {int32_t(k), (s.start + s.end) * 0.5f, Vector3f(0, 1, 0)};
                continue;
            }
            // Height 0 counts as below, so a path from above that ends on the ground is a hit with
            // t = 1. Past this test the two heights differ, so the division is safe from zero:
            // from 0.1 to -0.1, t is 0.1 / 0.2 = 0.5.
            if ((s.start.y > 0.0f) == (s.end.y > 0.0f))
                continue;
            const float t = s.start.y / (s.start.y - s.end.y);
            hits[n++] = {int32_t(k), s.start + (s.end - s.start) * t, Vector3f(0, 1, 0)};
        }
        return n;
    }

    std::vector<std::vector<int>> batches; // particle tags of each batch
    std::vector<Vector3f> starts;
    int lastMask = 0;
    bool lastStaticOnly = false;
    bool alongGround = false;
};

class ParticleCollision : public TestSupport::ParticleFixture
{
protected:
    void SetUp() override { SetWorldRaycaster(&ground); }
    void TearDown() override
    {
        // The raycaster is a member of this fixture, so the global pointer must be cleared before
        // the fixture is destroyed.
        SetWorldRaycaster(nullptr);
        for (GameObject* go : planes)
            TestSupport::DestroyGameObjectAndComponents(go);
        ParticleFixture::TearDown();
    }

    // A plane Transform at the origin, up (0, 1, 0).
    Transform* MakePlane()
    {
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        go->Activate();
        planes.push_back(go);
        return transform;
    }

    // One particle at position with velocity, alive for 10 s.
    static void Place(ParticleSystem& system, int n, const Vector3f& position, const Vector3f& velocity)
    {
        // All n particles share one spot and one velocity, so tests can tell them apart only by
        // index.
        TestSupport::FillParticles(system.GetParticles(), std::vector<Vector3f>(size_t(n), position), 1.0f,
                                   ColorRGBA32(255, 255, 255, 255));
        for (int i = 0; i < n; ++i)
            system.GetParticles().velocity[i] = velocity;
    }

    // Resolves collisions without moving or ageing particles, so the positions passed in must
    // already be those at the end of the step.
    static void Step(ParticleSystem& system, float dt)
    {
        system.collisionModule->BuildPlanes(system);
        system.collisionModule->UpdateStep(system, system.GetParticles(), 0, dt);
        CollisionModule::FreePlanes(system);
    }

    GroundRaycaster ground;
    std::vector<GameObject*> planes;
};
} // namespace

TEST_F(ParticleCollision, PlaneHitsBounceDampOrKill)
{
    struct Case
    {
        float bounce, minKillSpeed;
        float y, vy;
        int survivors;
    };
    // Contact happens 0.01 above the plane. Falling from 1 to -0.5, the particle has 0.51 of its
    // path left there, so a full bounce ends at 0.01 + 0.51 = 0.52. In the last row the speed
    // after the hit is 0, below the kill speed of 0.1.
    const Case cases[] = {
        {1.0f, 0.0f, 0.52f, 10.0f, 1},
        {0.0f, 0.0f, 0.01f, 0.0f, 1}, // the normal part is removed: it rests on the contact
        {0.0f, 0.1f, 0.0f, 0.0f, 0},
    };
    Transform* plane = MakePlane();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "bounce " << c.bounce << " kill " << c.minKillSpeed);
        ParticleSystem* system = MakeSystem();
        CollisionModule& collision = *system->collisionModule;
        collision.enabled = true;
        collision.planes[0] = PPtr<Transform>(plane);
        collision.bounce = c.bounce;
        collision.minKillSpeed = c.minKillSpeed;
        // It moved from (0, 1, 0) to (0, -0.5, 0) in 0.15 s.
        Place(*system, 1, Vector3f(0, -0.5f, 0), Vector3f(0, -10, 0));
        Step(*system, 0.15f);
        ASSERT_EQ(system->GetParticleCount(), c.survivors);
        if (c.survivors == 0)
            continue;
        EXPECT_NEAR(system->GetParticles().position[0].y, c.y, 1e-5f);
        EXPECT_NEAR(system->GetParticles().velocity[0].y, c.vy, 1e-4f);
    }
}

TEST_F(ParticleCollision, EachCollisionTakesItsShareOfTheStartLifetime)
{
    Transform* plane = MakePlane();
    ParticleSystem* system = MakeSystem();
    CollisionModule& collision = *system->collisionModule;
    collision.enabled = true;
    collision.planes[0] = PPtr<Transform>(plane);
    collision.energyLossOnCollision = 0.5f;
    Place(*system, 1, Vector3f(0, -0.5f, 0), Vector3f(0, -10, 0));
    system->GetParticles().lifetime[0] = 9.0f;
    Step(*system, 0.15f);
    ASSERT_EQ(system->GetParticleCount(), 1);
    // The loss is half of the 10 s start lifetime, not half of what is left, so 9 becomes 4
    // instead of 4.5.
    EXPECT_FLOAT_EQ(system->GetParticles().lifetime[0], 4.0f);
    system->GetParticles().position[0] = Vector3f(0, -0.5f, 0);
    system->GetParticles().velocity[0] = Vector3f(0, -10, 0);
    // The second hit takes another 5 s from the remaining 4, so the particle is removed.
    Step(*system, 0.15f);
    EXPECT_EQ(system->GetParticleCount(), 0);
}

TEST_F(ParticleCollision, BudgetedRaysGoRoundRobinAndTheRestUseTheCache)
{
    ParticleSystem* system = MakeSystem();
    CollisionModule& collision = *system->collisionModule;
    collision.enabled = true;
    collision.type = 1;
    collision.quality = 1;
    collision.collidesWith.m_Bits = 0x100;
    Place(*system, 25, Vector3f(0, 1, 0), Vector3f(0, -1, 0));
    // Each step resumes where the last one stopped. The third casts just the 5 rays left before
    // the end and does not wrap round to fill its budget of 10, so 5 stay unspent, and the fourth
    // starts again at 0.
    const std::vector<std::pair<int, int>> expected = {{0, 10}, {10, 20}, {20, 25}, {0, 10}};
    for (const auto& [first, end] : expected)
    {
        system->GetState().rayBudget = 10;
        Step(*system, 0.02f);
        ASSERT_FALSE(ground.batches.empty());
        std::vector<int> want;
        for (int i = first; i < end; ++i)
            want.push_back(i);
        EXPECT_EQ(ground.batches.back(), want);
        EXPECT_EQ(system->GetState().rayBudget, 10 - (end - first));
        ground.batches.clear();
    }
    EXPECT_TRUE(ground.lastStaticOnly);
    EXPECT_EQ(ground.lastMask, 0x100);
}

TEST_F(ParticleCollision, CachedPlanesCountOnlyWhenCrossedInTheStepAndExactHitsAlways)
{
    ParticleSystem* system = MakeSystem();
    CollisionModule& collision = *system->collisionModule;
    collision.enabled = true;
    collision.type = 1;
    collision.quality = 1;
    // BuildPlanes empties the cache when the quality or type changes, so this must run before the
    // first Insert or the planted plane would be lost.
    collision.BuildPlanes(*system); // settles the cache's quality and type
    const CollisionPlane groundPlane{Vector3f(0, 1, 0), 0.0f};
    struct Case
    {
        Vector3f position, velocity;
        bool bounces;
    };
    // The first path runs from y = 0.01 to -0.01. The third falls from 0.52 to 0.5, so reaching
    // the plane would take about 26 times the step's motion.
    const Case cases[] = {
        {Vector3f(0, -0.01f, 0), Vector3f(0, -1, 0), true},   // crossed within the step
        {Vector3f(0, 0.5f, 0), Vector3f(0, 1, 0), false},     // moving away (K > 0)
        {Vector3f(0, 0.5f, 0), Vector3f(0, -1, 0), false},    // coming, but not there yet (L > 1)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position.y);
        Place(*system, 1, c.position, c.velocity);
        const float dt = 0.02f;
        // The plane is stored under the path's start and direction, the same values the module
        // works out from the particle. With a budget of 0 no ray is cast, so the cache alone can
        // supply a hit.
        collision.planeCache.Insert(c.position - c.velocity * dt, c.velocity * dt, groundPlane, collision.voxelSize);
        system->GetState().rayBudget = 0;
        system->GetState().nextRayIndex = 0;
        collision.UpdateStep(*system, system->GetParticles(), 0, dt);
        EXPECT_EQ(system->GetParticles().velocity[0].y > 0.0f && c.velocity.y < 0.0f, c.bounces);
    }
    // Quality 0 casts exactly and does not question the hit.
    collision.quality = 0;
    Place(*system, 1, Vector3f(0, -0.01f, 0), Vector3f(0, -1, 0));
    Step(*system, 0.02f);
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f);
    EXPECT_FALSE(ground.lastStaticOnly);
}

TEST_F(ParticleCollision, AnExactHitAlongThePlaneTakesTheHitPointInsteadOfDividingByZero)
{
    ParticleSystem* system = MakeSystem();
    CollisionModule& collision = *system->collisionModule;
    collision.enabled = true;
    collision.type = 1;
    // The path from x = 0 to 1 lies in the ground, so its motion has no part along the normal.
    // Computing the contact from the plane would divide by that zero, and the hit point at 0.5 has
    // to be used instead.
    ground.alongGround = true;
    Place(*system, 1, Vector3f(1, 0, 0), Vector3f(10, 0, 0));
    Step(*system, 0.1f);
    ASSERT_EQ(system->GetParticleCount(), 1);
    const Vector3f p = system->GetParticles().position[0];
    const Vector3f v = system->GetParticles().velocity[0];
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_NEAR(p.x, 1.0f, 1e-4f); // back on the hit point (0.5) and reflected forward
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.x, 10.0f, 1e-4f);
}

TEST_F(ParticleCollision, EmitterSpaceSystemsCastInWorldSpaceAndBounceInTheirOwn)
{
    ParticleSystem* system = MakeSystem(Vector3f(0, 5, 0));
    CollisionModule& collision = *system->collisionModule;
    collision.enabled = true;
    collision.type = 1;
    system->PreUpdate(0.0f, false); // the run state's matrices
    // World y from 0.1 to -0.1 in the step.
    Place(*system, 1, Vector3f(0, -5.1f, 0), Vector3f(0, -10, 0));
    // With the system at y = 5, local -5.1 is world -0.1 and the recorded ray starts at 0.1. The
    // bounce returns the particle to world 0.1, which is local -4.9.
    Step(*system, 0.02f);
    ASSERT_EQ(ground.starts.size(), 1u);
    EXPECT_NEAR(ground.starts[0].y, 0.1f, 1e-4f);
    EXPECT_NEAR(system->GetParticles().position[0].y, -5.0f + 0.1f, 1e-3f);
    EXPECT_GT(system->GetParticles().velocity[0].y, 0.0f);
}

TEST_F(ParticleCollision, TheVoxelCacheIsBoundedAndEmptiedWhenItsRulesChange)
{
    VoxelPlaneCache cache;
    const CollisionPlane plane{Vector3f(0, 1, 0), 0.0f};
    // Each index gives a different pair of x and z, so with a voxel size of 1 every insertion
    // creates a new key and the cache ends exactly full.
    for (int i = 0; i < int(VoxelPlaneCache::kMaxEntries); ++i)
        cache.Insert(Vector3f(float(i % 256), 0, float(i / 256)), Vector3f(0, -1, 0), plane, 1.0f);
    EXPECT_EQ(cache.GetCount(), VoxelPlaneCache::kMaxEntries);
    cache.Insert(Vector3f(0, 0, 0), Vector3f(0, -1, 0), plane, 1.0f); // present: overwritten
    EXPECT_EQ(cache.GetCount(), VoxelPlaneCache::kMaxEntries);
    cache.Insert(Vector3f(0, 0, 0), Vector3f(1, 0, 0), plane, 1.0f); // new key: the cache starts over
    EXPECT_EQ(cache.GetCount(), 1u);
    CollisionPlane found;
    // The direction (2, 1, 0) finds the entry stored under (1, 0, 0), so directions need not match
    // exactly. The entry's cell includes y = 3.9 but not 4.1, so it reaches further in y than the
    // voxel size of 1.
    EXPECT_TRUE(cache.Lookup(Vector3f(0.5f, 3.9f, 0.5f), Vector3f(2, 1, 0), found, 1.0f));
    EXPECT_FALSE(cache.Lookup(Vector3f(0.5f, 4.1f, 0.5f), Vector3f(2, 1, 0), found, 1.0f));

    ParticleSystem* system = MakeSystem();
    CollisionModule& collision = *system->collisionModule;
    collision.type = 1;
    collision.quality = 1;
    collision.BuildPlanes(*system);
    collision.planeCache.Insert(Vector3f(0, 0, 0), Vector3f(0, -1, 0), plane, 0.5f);
    // Rebuilding with unchanged settings must keep the entry, and only the change of quality below
    // discards it.
    collision.BuildPlanes(*system);
    EXPECT_EQ(collision.planeCache.GetCount(), 1u);
    collision.quality = 2;
    collision.BuildPlanes(*system);
    EXPECT_EQ(collision.planeCache.GetCount(), 0u);
}
TEST_F(ParticleCollision, EachBounceStartsTheCollisionSubEmittersBurst)
{
    Transform* plane = MakePlane();
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem(Vector3f(0, 0, 0), "Child");
    // The child emits only what it is handed: a burst of 10.
    child->emissionModule.data.rate.scalar = 0.0f;
    child->emissionModule.data.burstSlots = 1;
    child->emissionModule.data.burstCount[0] = 10;
    child->emissionModule.data.burstTime[0] = 0.0f;
    child->initialModule.startLifetime.scalar = 5.0f;
    SetUpEmission(*parent, 0, 10.0f, 0.0f);
    CollisionModule& collision = *parent->collisionModule;
    collision.enabled = true;
    collision.planes[0] = PPtr<Transform>(plane);
    collision.bounce = 1.0f;
    parent->subModule->enabled = true;
    parent->subModule->subEmitterCollision = child;
    parent->Play(false);
    // Two particles cross the plane in the first step, one stays well above it.
    TestSupport::FillParticles(parent->GetParticles(),
                               {Vector3f(0, 0.1f, 0), Vector3f(1, 0.1f, 0), Vector3f(0, 5, 0)}, 0.1f,
                               ColorRGBA32(255, 255, 255, 255));
    for (int i = 0; i < 3; ++i)
        parent->GetParticles().velocity[i] = Vector3f(0, -10, 0);
    Frame(0.02f);
    // The first two particles fall 0.2 from y = 0.1 and cross the plane, so two bounces of 10 give
    // 20. The third only falls from 5 to 4.8 and keeps its downward velocity.
    EXPECT_EQ(child->GetParticleCount(), 20);
    EXPECT_GT(parent->GetParticles().velocity[0].y, 0.0f);
    EXPECT_LT(parent->GetParticles().velocity[2].y, 0.0f);
}
} // namespace Tarne
