/*
 * Exercises the older particle components on real game objects: how many particles an emitter
 * creates and where, how the animator ages them, how the renderer lays out sheet cells and sorts,
 * and how particles bounce off a box. The fixture builds the objects and destroys them after each
 * test. A test sets public fields and then either steps the emitters through
 * ParticleEmitter::UpdateAll or calls one component directly on a particle array it filled by
 * hand. Many expected values rest on component defaults left by Reset, such as 3 s of particle
 * life, so changing a default can break them.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/ParticleSystem/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystem/ParticleAnimator.h"
#include "Runtime/ParticleSystem/ParticleRenderer.h"
#include "Runtime/ParticleSystem/WorldParticleCollider.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
// Owns what its helpers create. Objects from Make and MakeBox are recorded in m_Objects, and
// components go away with their game object, so a test deletes only what it creates itself outside
// these helpers.
class LegacyParticles : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The game objects go first, while the physics manager their colliders were woken under is
        // still installed. The manager's slot is then cleared before the manager is destroyed, so
        // the context never points at a dead object.
        for (GameObject* go : m_Objects)
            TestSupport::DestroyGameObjectAndComponents(go);
        m_Objects.clear();
        if (m_Physics != nullptr)
        {
            GetManagerContext().SetManager(ManagerContext::kPhysicsManager, nullptr);
            Object::DestroyAndUnregister(m_Physics);
            m_Physics = nullptr;
        }
    }

    // An installed physics manager and a unit box collider centred at position, with a message
    // recorder on its game object.
    GameObject& MakeBox(const Vector3f& position)
    {
        // Only the first box of a test creates the manager, and later boxes share it. It is
        // installed before the box collider wakes further down, and tests that never call MakeBox
        // leave m_Physics null.
        if (m_Physics == nullptr)
        {
            m_Physics = CreateObject<PhysicsManager>();
            m_Physics->Reset();
            GetManagerContext().SetManager(ManagerContext::kPhysicsManager, m_Physics);
            m_Physics->AwakeFromLoad(0);
        }
        GameObject* go = NewObject(position);
        auto* recorder = CreateObject<TestSupport::ParticleMessageRecorder>();
        recorder->Reset();
        go->AddComponentInternal(recorder);
        // The recorder is attached before activation, while the box is attached to an already
        // active object and therefore has to be woken explicitly.
        go->Activate();
        auto* box = CreateObject<BoxCollider>();
        box->Reset();
        go->AddComponentInternal(box);
        box->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        m_Objects.push_back(go);
        return *go;
    }

    // A world collider (and a message recorder) added to the emitter's game object.
    WorldParticleCollider& AddCollider(ParticleEmitter& emitter)
    {
        // Make has already activated this object, so the collider needs its own AwakeFromLoad
        // after being attached. Nothing is added to m_Objects, because the components are
        // destroyed together with the emitter's game object.
        GameObject& go = emitter.GetGameObject();
        auto* recorder = CreateObject<TestSupport::ParticleMessageRecorder>();
        recorder->Reset();
        go.AddComponentInternal(recorder);
        auto* collider = CreateObject<WorldParticleCollider>();
        collider->Reset();
        go.AddComponentInternal(collider);
        collider->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        return *collider;
    }

    // A particle of size 0.2 with 5 s of energy at position moving at velocity.
    static Particle Moving(const Vector3f& position, const Vector3f& velocity)
    {
        // The braces zero every field not set below. Energy and startEnergy begin equal, so any
        // drop from 5 in a test comes from the component under test.
        Particle p{};
        p.position = position;
        p.velocity = velocity;
        p.size = 0.2f;
        p.energy = p.startEnergy = 5.0f;
        return p;
    }

    // An inactive game object with a transform at position.
    static GameObject* NewObject(const Vector3f& position)
    {
        // The result is not recorded for teardown. Each caller has to activate it and push it to
        // m_Objects, as Make and MakeBox do, or it would outlive the test.
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        go->AddComponentInternal(transform);
        transform->SetPosition(position);
        return go;
    }

    // An active game object at position with an emitter (and an animator and renderer when asked).
    EllipsoidParticleEmitter& Make(bool animator, bool renderer = false, const Vector3f& position = Vector3f(0, 0, 0))
    {
        GameObject* go = NewObject(position);
        auto* emitter = CreateObject<EllipsoidParticleEmitter>();
        emitter->Reset();
        go->AddComponentInternal(emitter);
        // Animator and renderer are attached before Activate and receive no wake call of their own
        // here, whereas the emitter is woken explicitly once the object is active.
        if (animator)
        {
            auto* a = CreateObject<ParticleAnimator>();
            a->Reset();
            go->AddComponentInternal(a);
        }
        if (renderer)
        {
            auto* r = CreateObject<ParticleRenderer>();
            r->Reset();
            go->AddComponentInternal(r);
        }
        go->Activate();
        emitter->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        m_Objects.push_back(go);
        return *emitter;
    }

    // Finds a sibling component by class id and dereferences the result without a check, so the
    // component must have been requested through Make's flags.
    template <class T>
    static T& Partner(ParticleEmitter& emitter)
    {
        return *static_cast<T*>(emitter.GetGameObject().QueryComponentDerivedFrom(T::kClassID));
    }

    // Owning pointers, released in TearDown.
    std::vector<GameObject*> m_Objects;
    PhysicsManager* m_Physics = nullptr;
};
} // namespace

// The numbers fit a rate of 50 a second and a life of 3 s: the reservation is 50 × 3 + 1 = 151,
// and each 1/32 s frame earns 1.5625 particles. The first frame emits 1 and carries 0.5625, the
// second has 2.125 and emits 2, the third has 1.6875 and emits 1. Dropping the fraction would give
// 1 in every frame.
TEST_F(LegacyParticles, ContinuousEmissionCarriesItsFractionAndReservesRateTimesLife)
{
    EllipsoidParticleEmitter& emitter = Make(false);
    ASSERT_TRUE(emitter.IsInActiveList());
    EXPECT_EQ(emitter.GetReservation(), 151);
    const int expected[6] = {1, 2, 1, 2, 1, 2};
    size_t total = 0;
    for (int frame = 0; frame < 6; ++frame)
    {
        // A step of 1/32 s is exact in binary, so the carried fractions gather no rounding error
        // that could shift a particle into another frame.
        ParticleEmitter::UpdateAll(1.0f / 32.0f);
        total += size_t(expected[frame]);
        EXPECT_EQ(emitter.GetParticles().size(), total) << frame;
    }
    EXPECT_GE(emitter.GetParticles().capacity(), 151u);
}

TEST_F(LegacyParticles, ReservationNeverGoesNegativeAndStopsAtTheCap)
{
    EllipsoidParticleEmitter& emitter = Make(false);
    struct Case
    {
        float maxEmission, maxEnergy;
        bool oneShot;
        int reservation;
    };
    // A negative rate or life reserves nothing, for one-shot emitters too. The fourth row would
    // ask for 300,000 and stops at 16251. The last reserves just its burst of 10, since a one-shot
    // does not multiply by the 3 s of life.
    const Case cases[] = {
        {-50.0f, 3.0f, false, 0},
        {50.0f, -3.0f, false, 0},
        {-10.0f, 3.0f, true, 0},
        {100000.0f, 3.0f, false, 16251},
        {10.0f, 3.0f, true, 10},
    };
    for (const Case& c : cases)
    {
        emitter.maxEmission = c.maxEmission;
        emitter.maxEnergy = c.maxEnergy;
        emitter.m_OneShot = c.oneShot;
        EXPECT_EQ(emitter.GetReservation(), c.reservation) << c.maxEmission << " " << c.maxEnergy;
    }
    emitter.m_OneShot = false;
    emitter.minEmission = emitter.maxEmission = -50.0f;
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_TRUE(emitter.GetParticles().empty());
    emitter.minEmission = emitter.maxEmission = 100000.0f;
    emitter.maxEnergy = 3.0f;
    // The rate is capped at the reservation: 4062 a frame.
    for (int frame = 0; frame < 5; ++frame)
        ParticleEmitter::UpdateAll(0.25f);
    // Five frames at 4062 would make 20310 particles, more than the limit allows. Only 1.25 s pass
    // and no animator is attached to remove anything, so the exact count shows the limit at work
    // rather than particles dying.
    EXPECT_EQ(emitter.GetParticles().size(), size_t(ParticleEmitter::kMaxParticles));
}

TEST_F(LegacyParticles, OneShotBurstsOnlyWhenEmptyAndTheAnimatorRemovesTheDead)
{
    EllipsoidParticleEmitter& emitter = Make(true);
    emitter.m_OneShot = true;
    emitter.minEmission = emitter.maxEmission = 10.0f;
    emitter.minEnergy = emitter.maxEnergy = 0.5f;
    // This update both creates the burst and ages it by 0.1 s, which is why a particle's starting
    // energy includes the frame time on top of its 0.5 s.
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_EQ(emitter.GetParticles().size(), 10u);
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_EQ(emitter.GetParticles().size(), 10u);
    // Born with 0.5 + 0.1 + 0.001 s: alive after six updates, dead in the seventh.
    for (int frame = 0; frame < 4; ++frame)
        ParticleEmitter::UpdateAll(0.1f);
    EXPECT_EQ(emitter.GetParticles().size(), 10u);
    // Six updates leave about 0.001 s of the initial 0.601, and the seventh uses it up. The array
    // ends this frame empty because emission had already found it occupied, so the next burst
    // waits for the eighth update.
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_TRUE(emitter.GetParticles().empty());
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_EQ(emitter.GetParticles().size(), 10u);
}

TEST_F(LegacyParticles, NothingHappensInAPausedFrame)
{
    EllipsoidParticleEmitter& emitter = Make(true);
    ParticleEmitter::UpdateAll(0.1f);
    const size_t n = emitter.GetParticles().size();
    // The first frame has to emit at least one particle for this index to be valid. The
    // zero-length frame must then neither add particles nor age this one.
    const float energy = emitter.GetParticles()[0].energy;
    ParticleEmitter::UpdateAll(0.0f);
    EXPECT_EQ(emitter.GetParticles().size(), n);
    EXPECT_EQ(emitter.GetParticles()[0].energy, energy);
}

TEST_F(LegacyParticles, EllipsoidShapesPlaceAndSpinTheirParticles)
{
    EllipsoidParticleEmitter& point = Make(false, false, Vector3f(2, 0, 0));
    // With all three radii zero there is no surface to take a tangent from, so the tangent
    // velocity of 5 must contribute nothing and the particles stay on the emitter at x = 2.
    point.m_Ellipsoid = Vector3f(0, 0, 0);
    point.tangentVelocity = Vector3f(5, 5, 5);
    point.angularVelocity = 180.0f;
    EllipsoidParticleEmitter& shell = Make(false, false, Vector3f(0, 0, 0));
    shell.m_Ellipsoid = Vector3f(1, 2, 3);
    shell.m_MinEmitterRange = 1.0f;
    ParticleEmitter::UpdateAll(0.1f);
    ASSERT_FALSE(point.GetParticles().empty());
    for (const Particle& p : point.GetParticles())
    {
        EXPECT_NEAR(p.position.x, 2.0f, 1e-5f); // at rest on its emitter: no tangent part
        EXPECT_EQ(SqrMagnitude(p.velocity), 0.0f);
        // The emitter's setting is in degrees a second and the particle's value in radians, so 180
        // becomes pi. The energy keeps its full 3.101 s because no animator is attached to age it.
        EXPECT_NEAR(p.angularVelocity, 3.14159265f, 1e-5f);
        EXPECT_EQ(p.color, ColorRGBA32(255, 255, 255, 255));
        EXPECT_NEAR(p.energy, 3.0f + 0.1f + 0.001f, 1e-5f);
    }
    ASSERT_FALSE(shell.GetParticles().empty());
    for (const Particle& p : shell.GetParticles())
    {
        // Dividing by the radii 1, 2 and 3 maps the ellipsoid onto the unit sphere. A minimum
        // range of 1 leaves only its surface, so each mapped position must have length 1.
        const Vector3f q(p.position.x / 1.0f, p.position.y / 2.0f, p.position.z / 3.0f);
        EXPECT_NEAR(Magnitude(q), 1.0f, 1e-4f);
    }
}

TEST_F(LegacyParticles, LocalSpaceParticlesMoveWithTheirEmitter)
{
    EllipsoidParticleEmitter& emitter = Make(true);
    emitter.useWorldSpace = false;
    emitter.m_Ellipsoid = Vector3f(0, 0, 0);
    emitter.emitterVelocityScale = 1.0f;
    ParticleEmitter::UpdateAll(0.1f);
    // The jump of 50 units between frames would show up as a huge emitter velocity with
    // emitterVelocityScale at 1. Local particles must ignore it and keep coordinates near 0, old
    // and new ones alike.
    emitter.GetGameObject().QueryTransform()->SetPosition(Vector3f(50, 0, 0));
    ParticleEmitter::UpdateAll(0.1f);
    for (const Particle& p : emitter.GetParticles())
    {
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
        EXPECT_EQ(SqrMagnitude(p.velocity), 0.0f);
    }
}

TEST_F(LegacyParticles, AnimatorDampsAgesAndWalksTheColourKeys)
{
    EllipsoidParticleEmitter& emitter = Make(true);
    emitter.m_Emit = false;
    ParticleAnimator& animator = Partner<ParticleAnimator>(emitter);
    animator.damping = 0.5f;
    animator.colorAnimation[3] = ColorRGBA32(0, 0, 0, 0);
    animator.colorAnimation[4] = ColorRGBA32(255, 255, 255, 255);
    LegacyParticleArray particles(2, Particle{});
    // Damping of 0.5 over one second halves the speed from 4 to 2 before the move, so the particle
    // ends at x = 2 rather than 4.
    particles[0].velocity = Vector3f(4, 0, 0);
    particles[0].energy = particles[0].startEnergy = 10.0f;
    // After the second of ageing t = 4 × (256 / 255) / 8 = 128 / 255: between K[0] (key 4) and K[1]
    // (key 3) at w 128, every byte 255 + 128 × (0 − 255) / 256, rounded down: 127.
    particles[1].startEnergy = 8.0f;
    particles[1].energy = 1.0f + 256.0f / 255.0f;
    ParticleEmitterInfo info;
    info.maxSize = 0.1f;
    animator.Update(particles, info, 1.0f);
    EXPECT_NEAR(particles[0].velocity.x, 2.0f, 1e-5f);
    EXPECT_NEAR(particles[0].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(particles[0].energy, 9.0f, 1e-5f);
    EXPECT_EQ(particles[1].color, ColorRGBA32(127, 127, 127, 127));
    EXPECT_EQ(info.bounds.m_Max.x, 2.0f);

    // The dead are removed.
    particles[0].energy = 0.5f;
    // Particle 0 has 0.5 s left and dies in this second. Particle 1 kept 256/255 s from the first
    // update, so about 0.004 s remain and it survives as the single entry.
    animator.Update(particles, info, 1.0f);
    EXPECT_EQ(particles.size(), 1u);
}
} // namespace Tarne

namespace Tarne
{
TEST_F(LegacyParticles, RendererSheetCellsRunLeftToRightThenTopToBottom)
{
    EllipsoidParticleEmitter& emitter = Make(false, true);
    ParticleRenderer& renderer = Partner<ParticleRenderer>(emitter);
    renderer.BuildUVTable();
    EXPECT_TRUE(renderer.GetUVTable().empty());
    renderer.xTile = 4;
    renderer.yTile = 2;
    renderer.BuildUVTable();
    ASSERT_EQ(renderer.GetUVTable().size(), 8u * 4u);
    // Each cell stores its u and v offsets followed by its width and height. Cell 5 of a 4 by 2
    // sheet is column 1 of the second row. As v grows upwards, that lower row starts at v = 0, and
    // the cell measures 1/4 by 1/2.
    const float* cell5 = &renderer.GetUVTable()[5 * 4];
    EXPECT_FLOAT_EQ(cell5[0], 0.25f);
    EXPECT_FLOAT_EQ(cell5[1], 0.0f);
    EXPECT_FLOAT_EQ(cell5[2], 0.25f);
    EXPECT_FLOAT_EQ(cell5[3], 0.5f);
    renderer.xTile = -3;
    renderer.cycles = -1.0f;
    renderer.m_MaxParticleSize = -2.0f;
    // Out-of-range settings are pulled to the nearest usable value: at least one tile, and no
    // negative cycles or particle size.
    renderer.CheckConsistency();
    EXPECT_EQ(renderer.xTile, 1);
    EXPECT_EQ(renderer.cycles, 0.0f);
    EXPECT_EQ(renderer.m_MaxParticleSize, 0.0f);
}

TEST_F(LegacyParticles, SortedBillboardsLeaveTheArrayFarthestFirst)
{
    NullGfxDevice device;
    SetGfxDevice(&device);
    EllipsoidParticleEmitter& emitter = Make(false, true);
    ParticleRenderer& renderer = Partner<ParticleRenderer>(emitter);
    renderer.m_StretchParticles = ParticleRenderer::kSortedBillboard;
    LegacyParticleArray& particles = emitter.GetParticles();
    particles.assign(4, Particle{});
    // The depths are deliberately out of order. Render has to reorder the emitter's own array to
    // -9, -7, -5, -2, which is farthest first for a view looking down negative z.
    const float depths[4] = {-2.0f, -9.0f, -5.0f, -7.0f};
    for (int i = 0; i < 4; ++i)
        particles[size_t(i)].position = Vector3f(0, 0, depths[i]);
    renderer.Render(0, ChannelAssigns());
    for (size_t i = 1; i < particles.size(); ++i)
        EXPECT_LE(particles[i - 1].position.z, particles[i].position.z);
    // The device lives on this function's stack, so the global pointer is cleared before it goes
    // out of scope. The checks above use EXPECT, which does not return early, so this line is
    // still reached when they fail.
    SetGfxDevice(nullptr);
}
TEST_F(LegacyParticles, WorldColliderBouncesAFallingParticleAndLeavesOneAtRest)
{
    MakeBox(Vector3f(0, -0.5f, 0)); // top face at y = 0
    EllipsoidParticleEmitter& emitter = Make(false);
    WorldParticleCollider& collider = AddCollider(emitter);
    collider.bounceScale = 1.0f;
    LegacyParticleArray& particles = emitter.GetParticles();
    // Moved this frame from y = 0.05 to y = -0.05; the second sits inside the box at rest.
    particles = {Moving(Vector3f(0, -0.05f, 0), Vector3f(0, -5, 0)), Moving(Vector3f(0.2f, -0.3f, 0), Vector3f(0, 0, 0))};
    // The bounds are reset first, so the maximum of 0.102 checked below has to come from the
    // collision pass including the corrected position.
    emitter.GetInfo().bounds.Init();
    collider.CollideParticles(particles, emitter.GetInfo(), 0.02f);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_NEAR(particles[0].velocity.y, 5.0f, 1e-4f);
    // A bounced particle is set 0.51 of its size above the face: 0.51 × 0.2 = 0.102. The resting
    // one travels no distance during the step, so there is no path to test and it stays at -0.3.
    EXPECT_NEAR(particles[0].position.y, 0.51f * 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(particles[0].energy, 5.0f);
    EXPECT_NEAR(emitter.GetInfo().bounds.m_Max.y, 0.102f, 1e-4f);
    EXPECT_FLOAT_EQ(particles[1].position.y, -0.3f);
}

TEST_F(LegacyParticles, WorldColliderKillsByEnergyAndSpeedAndRetestsTheMovedParticle)
{
    MakeBox(Vector3f(0, -0.5f, 0));
    struct Case
    {
        float bounceScale, killSpeed, energyLoss;
        size_t survivors;
        float energyLeft;
    };
    // Energy starts at 5. A bounce scale of 0 leaves speed 0, below the kill speed of 0.1. The
    // third row leaves 5 - 0.5 = 4.5. The resting particle survives even a kill speed of 6,
    // because that limit applies only after a hit.
    const Case cases[] = {
        {0.0f, 0.1f, 0.0f, 1, 5.0f}, // no speed after the hit: both hitting particles die
        {1.0f, 0.0f, 6.0f, 1, 5.0f}, // more loss than energy: dies on its first hit
        {1.0f, 0.0f, 0.5f, 3, 4.5f}, // survives, charged
        {1.0f, 6.0f, 0.0f, 1, 5.0f}, // speed 5 after the hit is below 6
    };
    for (const Case& c : cases)
    {
        EllipsoidParticleEmitter& emitter = Make(false);
        WorldParticleCollider& collider = AddCollider(emitter);
        collider.bounceScale = c.bounceScale;
        collider.killSpeed = c.killSpeed;
        collider.energyLoss = c.energyLoss;
        // A hit, a particle at rest far away, a hit: removing the first copies the last over it,
        // and that one must be tested too.
        LegacyParticleArray& particles = emitter.GetParticles();
        particles = {Moving(Vector3f(0, -0.05f, 0), Vector3f(0, -5, 0)), Moving(Vector3f(3, 3, 3), Vector3f(0, 0, 0)),
                     Moving(Vector3f(0.1f, -0.05f, 0), Vector3f(0, -5, 0))};
        collider.CollideParticles(particles, emitter.GetInfo(), 0.02f);
        ASSERT_EQ(particles.size(), c.survivors) << c.energyLoss << " " << c.killSpeed;
        // With one survivor it must be the particle far from the box. Otherwise nothing was
        // removed, the order is unchanged and index 2 is the second particle that hit.
        if (c.survivors == 1)
            EXPECT_EQ(particles[0].position, Vector3f(3, 3, 3));
        else
            EXPECT_FLOAT_EQ(particles[2].energy, c.energyLeft);
    }
}

TEST_F(LegacyParticles, WorldColliderReportsEachHitToBothGameObjects)
{
    GameObject& wall = MakeBox(Vector3f(0, 0, 5)); // near face at z = 4.5
    EllipsoidParticleEmitter& emitter = Make(false);
    WorldParticleCollider& collider = AddCollider(emitter);
    collider.bounceScale = 1.0f;
    collider.sendMessages = true;
    LegacyParticleArray& particles = emitter.GetParticles();
    // The ten particles are spread across the face from x = -0.45 to 0.45. At speed 10 over 0.02 s
    // each has travelled from z = 4.35 to 4.55, through the face at 4.5.
    for (int i = 0; i < 10; ++i)
        particles.push_back(Moving(Vector3f(-0.45f + 0.1f * float(i), 0, 4.55f), Vector3f(0, 0, 10)));
    collider.CollideParticles(particles, emitter.GetInfo(), 0.02f);
    const auto& own = static_cast<TestSupport::ParticleMessageRecorder*>(
                          emitter.GetGameObject().QueryComponentDerivedFrom(TestSupport::ParticleMessageRecorder::kClassID))
                          ->arguments;
    const auto& other = static_cast<TestSupport::ParticleMessageRecorder*>(
                            wall.QueryComponentDerivedFrom(TestSupport::ParticleMessageRecorder::kClassID))
                            ->arguments;
    ASSERT_EQ(own.size(), 10u);
    ASSERT_EQ(other.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
    {
        // Each side is told about the other: the emitter's object receives the wall once per hit,
        // and the wall receives the emitter's object.
        EXPECT_EQ(own[i], &wall);
        EXPECT_EQ(other[i], &emitter.GetGameObject());
    }
    EXPECT_LT(particles[0].velocity.z, 0.0f);
}

TEST_F(LegacyParticles, EmitterUpdateCollidesLocalParticlesInWorldSpace)
{
    MakeBox(Vector3f(0, -0.5f, 0));
    // A local emitter above the floor, turned so that its local +x points down the world's y.
    EllipsoidParticleEmitter& emitter = Make(false, false, Vector3f(0, 1, 0));
    emitter.GetGameObject().QueryTransform()->SetRotation(Quaternionf(0, 0, -std::sqrt(0.5f), std::sqrt(0.5f)));
    emitter.useWorldSpace = false;
    emitter.SetEmit(false);
    WorldParticleCollider& collider = AddCollider(emitter);
    collider.bounceScale = 1.0f;
    // Local x 1.05 is world y −0.05; moving along local +x is falling.
    emitter.GetParticles() = {Moving(Vector3f(1.05f, 0, 0), Vector3f(5, 0, 0))};
    ParticleEmitter::UpdateAll(0.02f);
    ASSERT_EQ(emitter.GetParticles().size(), 1u);
    const Particle& p = emitter.GetParticles()[0];
    EXPECT_NEAR(p.velocity.x, -5.0f, 1e-4f);
    // The contact height of 0.102 in the world converts back to local x = 1 - 0.102 = 0.898.
    EXPECT_NEAR(p.position.x, 1.0f - 0.51f * 0.2f, 1e-4f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
}
TEST_F(LegacyParticles, WorldColliderStoresItsFiveSettingsInOrder)
{
    auto* collider = CreateObject<WorldParticleCollider>();
    collider->Reset();
    collider->killSpeed = 1.0f;
    collider->bounceScale = 2.0f;
    collider->energyLoss = 3.0f;
    collider->layerMask = 0x55u;
    collider->sendMessages = true;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*collider, bytes);
    const float floats[3] = {1.0f, 2.0f, 3.0f};
    const uint32_t mask = 0x55u;
    uint8_t expected[17];
    std::memcpy(expected, floats, 12);
    std::memcpy(expected + 12, &mask, 4);
    expected[16] = 1;
    bool found = false;
    // The five settings take 3 × 4 + 4 + 1 = 17 bytes. The object writes other data as well, so
    // the pattern is searched at every offset, and the loop bound keeps the comparison inside the
    // buffer.
    for (size_t i = 0; i + 17 <= bytes.size() && !found; ++i)
        found = std::memcmp(bytes.data() + i, expected, 17) == 0;
    EXPECT_TRUE(found);
    auto* copy = CreateObject<WorldParticleCollider>();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_EQ(copy->energyLoss, 3.0f);
    EXPECT_EQ(copy->layerMask, 0x55u);
    EXPECT_TRUE(copy->sendMessages);
    // Neither collider was attached to a game object, so TearDown would not find them and they are
    // destroyed here.
    Object::DestroyAndUnregister(copy);
    Object::DestroyAndUnregister(collider);
}
} // namespace Tarne
