/*
 * Drives particle systems through playing, emission, bounds, storage and whole updates, and checks
 * the state and particle arrays they end up with. The fixture makes a system that is not yet
 * playing and has a fixed seed; a test then changes its settings, calls Play and steps it with
 * UpdateDirectly, or calls StartBatch to emit a given number of particles. The last two tests run
 * a pair of systems along different update paths and ask for exactly equal particles.
 */
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

#include "Tests/Support/ManagerTransfers.h"

#include <cmath>
#include <cstring>

namespace Tarne::TestSupport
{
using ParticleSystemTest = ParticleFixture;

TEST_F(ParticleSystemTest, SpeedZeroDoesNothingNotEvenBounds)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 100, 5);
    system->Play(false);
    // A marker value: an update that ran would recompute the box and lose the 2 in y. At rate 100,
    // a step of 0.1 s would also bear about 10 particles.
    system->GetState().boundsMin = Vector3f(1, 2, 3);
    system->GetSettings().speed = 0.0f;
    UpdateDirectly(*system, 0.1f);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_EQ(system->GetState().boundsMin.y, 2.0f);
    EXPECT_EQ(system->GetState().time, 0.0f);
}

TEST_F(ParticleSystemTest, LongFramesSplitIntoEqualSteps)
{
    // 0.07 s is cut into three equal steps of about 0.0233 s, while 0.02 s is short enough to stay
    // whole.
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(false, 0.07f), 0.07f / 3);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(false, 0.02f), 0.02f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(true, 0.07f), 0.02f); // the fixed step
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 5);
    system->Play(false);
    UpdateDirectly(*system, 0.07f);
    EXPECT_NEAR(system->GetState().time, 0.07f, 1e-5f);
    EXPECT_LT(system->GetState().accumulatedDt, 0.07f / 3);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstFrames)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 5);
    system->GetSettings().startDelay = 1.0f;
    system->Play(false);
    // Two frames use up 0.8 s of the 1 s delay, so the system's clock must still stand at zero.
    // The third reaches 1.2 s, and just the 0.2 s past the delay may count.
    UpdateDirectly(*system, 0.4f);
    UpdateDirectly(*system, 0.4f);
    EXPECT_EQ(system->GetState().time, 0.0f);
    UpdateDirectly(*system, 0.4f);
    // 0.2 s of the third frame, whole steps simulated and the rest carried to the next frame.
    EXPECT_GT(system->GetState().time, 0.15f);
    EXPECT_NEAR(system->GetState().time + system->GetState().accumulatedDt, 0.2f, 1e-4f);
}

TEST_F(ParticleSystemTest, NonLoopingCycleEndsAndLoopingWraps)
{
    ParticleSystem* once = MakeSystem();
    SetUpEmission(*once, 50, 10);
    once->GetSettings().looping = false;
    once->GetSettings().lengthInSec = 2.0f;
    once->Play(false);
    // 102 steps of 0.02 s make 2.04 s, just past the 2 s cycle. At 50 per second that bears about
    // 100 particles, and with 10 s to live none has died yet.
    for (int i = 0; i < 102; ++i)
        UpdateDirectly(*once, 0.02f);
    const int born = once->GetParticleCount();
    EXPECT_NEAR(born, 100, 2);
    EXPECT_TRUE(once->GetState().needRestart);
    EXPECT_TRUE(once->GetState().stopEmitting);
    for (int i = 0; i < 20; ++i)
        UpdateDirectly(*once, 0.02f);
    EXPECT_EQ(once->GetParticleCount(), born); // no new particles, the living go on

    ParticleSystem* loop = MakeSystem();
    SetUpEmission(*loop, 0, 10);
    loop->GetSettings().lengthInSec = 0.1f;
    loop->Play(false);
    // Six steps make 0.12 s against a cycle of 0.1 s: one wrap, after which the clock keeps the
    // 0.02 s left over instead of starting again at zero.
    for (int i = 0; i < 6; ++i)
        UpdateDirectly(*loop, 0.02f);
    EXPECT_EQ(loop->GetState().loopCount, 1);
    EXPECT_NEAR(loop->GetState().time, 0.02f, 1e-5f);
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheCap)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 10);
    system->initialModule.maxNumParticles = 13;
    system->Play(false);
    system->StartBatch(10, 10, 0.0f, 0.02f, 0);
    EXPECT_EQ(system->GetParticleCount(), 10);
    // Ten are alive and the cap is 13, so this batch of ten is cut to three rather than refused as
    // a whole.
    system->StartBatch(10, 10, 0.0f, 0.02f, 0);
    EXPECT_EQ(system->GetParticleCount(), 13);
}

TEST_F(ParticleSystemTest, BoundsOfNoParticlesAreTheZeroBox)
{
    ParticleSystem* system = MakeSystem(Vector3f(5, 5, 5));
    // Not zero beforehand, so an UpdateBounds that returned without writing would fail. The system
    // stands at (5, 5, 5), which shows that the empty box does not follow the transform.
    system->GetState().boundsMin = Vector3f(-1, -1, -1);
    system->UpdateBounds(system->GetParticles());
    EXPECT_EQ(system->GetState().boundsMin.x, 0.0f);
    EXPECT_EQ(system->GetState().boundsMax.z, 0.0f);
    // With particles: their positions widened by 0.71 x the largest start size.
    system->GetState().proceduralInvalid = true;
    system->StartBatch(1, 0, 0.0f, 0.02f, 0);
    // The emitted position is overwritten so that the box rests on known numbers: with a start
    // size of 1, y goes down to 2 - 0.71 = 1.29 and z up to 3.71.
    system->GetParticles().position[0] = Vector3f(1, 2, 3);
    system->UpdateBounds(system->GetParticles());
    EXPECT_NEAR(system->GetState().boundsMin.y, 2 - 0.71f, 1e-5f);
    EXPECT_NEAR(system->GetState().boundsMax.z, 3 + 0.71f, 1e-5f);
}

TEST_F(ParticleSystemTest, BurstParticlesAreBornAtTheEndOfTheirStep)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 10, 5.0f);
    system->Play(false);
    // The first number is the gap between timed births as a share of the step, so 0.5 puts the two
    // at f = 0 and f = 0.5. The age at birth is f times the step, here 0.5 × 0.1 = 0.05 s; it is
    // taken off the lifetime and also moves the particle on by speed × age, 5 × 0.05 = 0.25.
    system->GetState().emissionState = {0.5f, 0.0f};
    // Two timed particles spread over the step, one burst particle.
    system->StartBatch(3, 2, 0.0f, 0.1f, 0);
    const ParticleArrays& p = system->GetParticles();
    ASSERT_EQ(p.GetCount(), 3);
    EXPECT_FLOAT_EQ(p.lifetime[0], 10.0f);        // f = 0
    EXPECT_FLOAT_EQ(p.lifetime[1], 10.0f - 0.05f); // f = 0.5
    EXPECT_FLOAT_EQ(p.lifetime[2], 10.0f);        // burst: age 0
    EXPECT_FLOAT_EQ(p.position[2].z, 0.0f);
    EXPECT_FLOAT_EQ(p.position[1].z, 5.0f * 0.05f);
}

TEST_F(ParticleSystemTest, ParticleOlderThanItsLifetimeAtBirthIsKilled)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 0.05f);
    system->Play(false);
    system->GetState().emissionState = {1.0f, 0.0f};
    // The second particle is born 0.1 s into a step of 0.1: older than its 0.05 s life.
    system->StartBatch(2, 2, 0.0f, 0.1f, 0);
    EXPECT_EQ(system->GetParticleCount(), 1);
}

TEST_F(ParticleSystemTest, PlayWithoutRestartResumes)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 5);
    system->Play(false);
    UpdateDirectly(*system, 0.3f);
    system->Simulate(0.2f, false); // paused, needRestart clear
    // Read after Simulate, so the test compares with wherever the pause left the clock. A restart
    // in Play would put it back to zero.
    const float time = system->GetState().time;
    EXPECT_FALSE(system->IsPlaying());
    system->Play(false);
    EXPECT_EQ(system->GetState().time, time);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_GE(system->GetPlayingIndex(), 0);
}

TEST_F(ParticleSystemTest, StoredSettingsAreClampedAndModulesSurviveARoundTrip)
{
    // The fields are set directly, so the out-of-range values reach the writer as they are.
    // Reading into a second system shows that the results come from the bytes and not from values
    // left in the source.
    ParticleSystem* source = MakeSystem();
    source->GetSettings().lengthInSec = 0.01f;
    source->GetSettings().speed = -3.0f;
    source->initialModule.enabled = false;
    source->initialModule.maxNumParticles = -5;
    source->shapeModule.radius = 0.0f;
    source->emissionModule.data.burstSlots = 9;
    source->uvModule->tilesX = 0;
    source->uvModule->cycles = 2.7f;
    source->uvModule->rowIndex = 9;
    // Four rows make 3 the highest row index, so the 9 set above comes back as 3.
    source->uvModule->tilesY = 4;
    source->sizeBySpeedModule->range = Vector2f(5, 5);
    source->rotationBySpeedModule->range = Vector2f(3, 2);
    source->clampVelocityModule->dampen = 1.5f;
    source->collisionModule->particleRadius = 0.0f;
    source->forceModule->enabled = true;
    source->forceModule->x.scalar = 4.5f;

    const std::vector<uint8_t> bytes = WriteObjectBytes(*source);
    ParticleSystem* target = MakeSystem();
    ASSERT_TRUE(ReadObjectBytes(*target, bytes));

    EXPECT_FLOAT_EQ(target->GetSettings().lengthInSec, 0.1f);
    EXPECT_EQ(target->GetSettings().speed, 0.0f);
    EXPECT_TRUE(target->initialModule.enabled);
    EXPECT_EQ(target->initialModule.maxNumParticles, 0);
    EXPECT_FLOAT_EQ(target->shapeModule.radius, 0.01f);
    EXPECT_EQ(target->emissionModule.data.burstSlots, 4);
    EXPECT_EQ(target->uvModule->tilesX, 1);
    EXPECT_EQ(target->uvModule->cycles, 2.0f);
    EXPECT_EQ(target->uvModule->rowIndex, 3);
    // The lower end of a speed range must stay 0.001 below the upper one. (5, 5) comes back with x
    // lowered to 4.999, and (3, 2) with y raised to 3.001.
    EXPECT_FLOAT_EQ(target->sizeBySpeedModule->range.x, 4.999f);
    EXPECT_FLOAT_EQ(target->rotationBySpeedModule->range.y, 3.001f);
    EXPECT_EQ(target->clampVelocityModule->dampen, 1.0f);
    EXPECT_FLOAT_EQ(target->collisionModule->particleRadius, 0.01f);
    EXPECT_TRUE(target->forceModule->enabled);
    EXPECT_EQ(target->forceModule->x.scalar, 4.5f);
    EXPECT_TRUE(target->GetState().proceduralInvalid);
}

TEST_F(ParticleSystemTest, TypeTreeListsSettingsThenTheSixteenModules)
{
    ParticleSystem* system = MakeSystem();
    const TypeTree tree = BuildTypeTree(*system);
    // Names and order are both compared, so moving or renaming a transferred field fails here.
    const std::vector<std::string> expected = {
        "m_GameObject", "lengthInSec", "startDelay", "speed", "randomSeed", "looping", "prewarm", "playOnAwake",
        "moveWithTransform", "InitialModule", "ShapeModule", "EmissionModule", "SizeModule", "RotationModule",
        "ColorModule", "UVModule", "VelocityModule", "ForceModule", "ExternalForcesModule", "ClampVelocityModule",
        "SizeBySpeedModule", "RotationBySpeedModule", "ColorBySpeedModule", "CollisionModule", "SubModule"};
    EXPECT_EQ(ChildNames(tree), expected);
    EXPECT_EQ(Child(tree, "ShapeModule").m_Type, "ShapeModule");
    EXPECT_EQ(ChildNames(Child(tree, "EmissionModule")).front(), "enabled");
}

TEST_F(ParticleSystemTest, JobAndMainThreadUpdatesGiveTheSameParticles)
{
    ParticleSystem* jobs = MakeSystem(Vector3f(0, 0, 0), "Jobs");
    ParticleSystem* direct = MakeSystem(Vector3f(0, 0, 0), "Direct");
    for (ParticleSystem* system : {jobs, direct})
    {
        SetUpEmission(*system, 200, 1.5f, 3.0f);
        system->initialModule.gravityModifier = 1.0f;
        system->shapeModule.enabled = true;
        system->forceModule->enabled = true;
        system->forceModule->x.minMaxState = kMinMaxTwoScalars;
        system->forceModule->x.minCurve.Assign(nullptr, nullptr);
        system->ResetSeeds();
        system->Play(false);
    }
    // Taken off the playing list, or Frame would update this system too and it would run twice per
    // frame.
    direct->RemoveFromPlayingList();
    for (int frame = 0; frame < 30; ++frame)
    {
        Frame(0.033f);
        UpdateDirectly(*direct, 0.033f);
    }
    const ParticleArrays& a = jobs->GetParticles();
    const ParticleArrays& b = direct->GetParticles();
    // The loop below indexes both sets by one count, so a mismatch has to stop the test. 30 frames
    // of 0.033 s at rate 200 bear about 198 particles, none of which reaches 1.5 s, so the second
    // check rules out a pass on nearly empty arrays.
    ASSERT_EQ(a.GetCount(), b.GetCount());
    ASSERT_GT(a.GetCount(), 100);
    for (int i = 0; i < a.GetCount(); ++i)
    {
        EXPECT_EQ(a.seed[i], b.seed[i]);
        EXPECT_EQ(a.position[i].x, b.position[i].x);
        EXPECT_EQ(a.position[i].y, b.position[i].y);
        EXPECT_EQ(a.velocity[i].z, b.velocity[i].z);
    }
}
} // namespace Tarne::TestSupport

namespace Tarne::TestSupport
{
// Constant gravity, force and velocity take the one-pass step; a rotation-by-speed module that
// adds nothing sends an otherwise equal system through the module-by-module passes. Particles
// are born and die every step, so slots, order and every value must agree.
TEST_F(ParticleSystemTest, OnePassStepGivesTheParticlesOfTheModuleByModuleStep)
{
    ParticleSystem* onePass = MakeSystem(Vector3f(0, 0, 0), "OnePass");
    ParticleSystem* perModule = MakeSystem(Vector3f(0, 0, 0), "PerModule");
    for (ParticleSystem* system : {onePass, perModule})
    {
        // At rate 300 and 0.25 s to live, about 75 particles are alive at a time, and the run of
        // 0.66 s spans more than two lifetimes.
        SetUpEmission(*system, 300, 0.25f, 3.0f);
        system->initialModule.gravityModifier = 0.7f;
        system->shapeModule.enabled = true;
        system->forceModule->enabled = true;
        system->forceModule->x.scalar = 0.5f;
        system->forceModule->z.scalar = -0.25f;
        system->velocityModule->enabled = true;
        system->velocityModule->y.scalar = 0.1f;
        system->ResetSeeds();
        system->Play(false);
        system->RemoveFromPlayingList();
    }
    perModule->rotationBySpeedModule->enabled = true;
    perModule->rotationBySpeedModule->curve.minMaxState = kMinMaxScalar;
    perModule->rotationBySpeedModule->curve.scalar = 0.0f;
    for (int frame = 0; frame < 20; ++frame)
    {
        UpdateDirectly(*onePass, 0.033f);
        UpdateDirectly(*perModule, 0.033f);
    }
    const ParticleArrays& a = onePass->GetParticles();
    const ParticleArrays& b = perModule->GetParticles();
    ASSERT_EQ(a.GetCount(), b.GetCount());
    ASSERT_GT(a.GetCount(), 50);
    // Compares raw bytes over the live particles alone, leaving out whatever lies past the count.
    // This is stricter than ==, as 0.0 and -0.0 differ here. The count comes from one system, so
    // the assertion on equal counts has to run first.
    const auto same = [n = size_t(a.GetCount())](const auto& x, const auto& y) {
        return std::memcmp(x.data(), y.data(), n * sizeof(*x.data())) == 0;
    };
    EXPECT_TRUE(same(a.seed, b.seed));
    EXPECT_TRUE(same(a.position, b.position));
    EXPECT_TRUE(same(a.velocity, b.velocity));
    EXPECT_TRUE(same(a.extraVelocity, b.extraVelocity));
    EXPECT_TRUE(same(a.lifetime, b.lifetime));
    EXPECT_EQ(onePass->GetState().boundsMin, perModule->GetState().boundsMin);
    EXPECT_EQ(onePass->GetState().boundsMax, perModule->GetState().boundsMax);
}
} // namespace Tarne::TestSupport
