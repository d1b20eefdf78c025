/*
 * Checks Simulate, which brings a system to a given time without leaving it playing, and the
 * rebuild that computes particles from records of past emission. Expected counts are the rate
 * times the time, up to one lifetime's worth: 40 per second for 2 s is 80. Tolerances leave room
 * for time being cut into steps.
 */
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

namespace Tarne::TestSupport
{
using ParticleSimulate = ParticleFixture;

TEST_F(ParticleSimulate, PrewarmedLoopFillsAsIfALifetimeHadPassed)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 40, 2, 0.0f);
    system->GetSettings().prewarm = true;
    system->Simulate(0.0f, true);
    EXPECT_NEAR(system->GetParticleCount(), 80, 3);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetPlayingIndex(), -1);
    EXPECT_FALSE(system->GetState().needRestart);
}

// Particles live 2 s, so nothing born before second 8 is left at second 10: the first 8 s are
// skipped and the clock starts at 8 - 5 = 3.
TEST_F(ParticleSimulate, LongRestartSimulatesOnlyTheLastWindow)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 40, 2, 0.0f);
    float simulated = 0.0f;
    ASSERT_TRUE(system->PrepareSimulate(10.0f, simulated));
    EXPECT_NEAR(simulated, 2.0f, 0.021f);
    EXPECT_NEAR(system->GetState().time, 3.0f, 0.021f); // 8 s into cycles of 5 s
    system->Simulate(10.0f, true);
    EXPECT_NEAR(system->GetParticleCount(), 80, 3);
}

// Near 1.0e7 neighbouring floats are 1 s apart, ten times the cycle, and the start time must still
// land within 0 to 0.1.
TEST_F(ParticleSimulate, PrewarmWithLifetimesFarBeyondTheCycle)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 1, 1.0e7f, 0.0f);
    system->GetSettings().prewarm = true;
    system->GetSettings().lengthInSec = 0.1f;
    system->emissionModule.enabled = false; // the phase rebuild would walk the whole window
    float simulated = 0.0f;
    ASSERT_TRUE(system->PrepareSimulate(0.0f, simulated));
    EXPECT_GE(system->GetState().time, 0.0f);
    EXPECT_LT(system->GetState().time, 0.1f);
}

// The last particle is born by 1 s and gone by 3 s, so at 4 s there is nothing to simulate.
TEST_F(ParticleSimulate, NonLoopingSystemPastItsLastParticleIsLeftCleared)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 40, 2, 0.0f);
    system->GetSettings().looping = false;
    system->GetSettings().lengthInSec = 1.0f;
    system->Simulate(4.0f, true);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_TRUE(system->GetState().needRestart);
    EXPECT_TRUE(system->GetState().stopEmitting);
}

TEST_F(ParticleSimulate, PausedSystemAdvancesInFixedSteps)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 40, 2, 0.0f);
    system->Simulate(0.0f, true);
    // Passing false continues from the restart above instead of beginning anew; 0.5 s at 40 per
    // second gives 20.
    system->Simulate(0.5f, false);
    EXPECT_NEAR(system->GetState().time, 0.5f, 0.021f);
    EXPECT_NEAR(system->GetParticleCount(), 20, 1);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSimulate, StartDelayIsSpentFirst)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 40, 2, 0.0f);
    system->GetSettings().startDelay = 1.0f;
    system->Simulate(1.5f, true);
    EXPECT_NEAR(system->GetState().time, 0.5f, 0.021f);
    EXPECT_NEAR(system->GetParticleCount(), 20, 1);
}

TEST_F(ParticleSimulate, EmitterSpaceOffNeverRunsProcedurally)
{
    ParticleSystem* system = MakeSystem();
    system->GetState().proceduralInvalid = false;
    EXPECT_TRUE(system->SupportsProcedural());
    system->GetSettings().moveWithTransform = false;
    EXPECT_FALSE(system->SupportsProcedural());
    // Set back to true so that the sub module alone accounts for the second refusal.
    system->GetSettings().moveWithTransform = true;
    system->subModule->enabled = true;
    EXPECT_FALSE(system->SupportsProcedural());
}

TEST_F(ParticleSimulate, ProceduralRebuildMatchesGravityAndDropsDeadRecords)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 1.0f, 2.0f);
    system->initialModule.gravityModifier = 1.0f;
    ParticleSystemRunState& state = system->GetState();
    state.emissionState = {1.0f, 0.0f};
    state.emitReplay.push_back({0.0f, 0.5f, 0.0f, 0.0f, 1, 0, 0}); // one particle aged 0.5 s
    state.emitReplay.push_back({0.0f, 3.0f, 0.0f, 0.0f, 4, 0, 0}); // all dead
    system->RegenerateProcedural();
    ASSERT_EQ(system->GetParticleCount(), 1);
    EXPECT_EQ(state.emitReplay.size(), 1u);
    const ParticleArrays& p = system->GetParticles();
    // At age 0.5 the closed form gives z = 2 * 0.5 = 1 and y = -0.5 * 9.81 * 0.25, about -1.226.
    EXPECT_NEAR(p.position[0].z, 2.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(p.position[0].y, -0.5f * 9.81f * 0.25f, 1e-3f);
    EXPECT_NEAR(p.velocity[0].y, -9.81f * 0.5f, 1e-3f);
}
} // namespace Tarne::TestSupport
