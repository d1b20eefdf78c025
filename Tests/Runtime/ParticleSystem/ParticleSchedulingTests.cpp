/*
 * Checks when an update steps a system or drops it from the playing list, and how the collision
 * rays of a frame are shared out. Systems are started with Play and advanced through Frame or a
 * direct update; the tests then read the particle count, the clock or the playing index, where -1
 * means not in the list. The raycast tests run no frame and call the distribution directly.
 */
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

#include "Runtime/Utilities/JobScheduler.h"

namespace Tarne::TestSupport
{
using ParticleScheduling = ParticleFixture;

// The frame of 0.00005 s is dropped, not saved up: the clock reads 0.02 after the next one, and
// 100 particles per second for 0.02 s give 2.
TEST_F(ParticleScheduling, TinyFrameRunsNoParticleWork)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 100, 5);
    system->Play(false);
    Frame(0.00005f);
    EXPECT_EQ(system->GetState().time, 0.0f);
    Frame(0.02f);
    EXPECT_FLOAT_EQ(system->GetState().time, 0.02f);
    EXPECT_EQ(system->GetParticleCount(), 2);
}

TEST_F(ParticleScheduling, HugeSpeedTakesAtMostTheStepLimitInOneUpdate)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 1, 5);
    system->GetSettings().speed = 3.0e21f;
    system->Play(false);
    UpdateDirectly(*system, 0.02f);
    // 0.02 s at this speed is 6e19 s of simulated time. What the step limit leaves over has to be
    // discarded, or accumulatedDt would stay huge.
    EXPECT_LT(system->GetState().accumulatedDt, 0.03f);
    EXPECT_LE(system->GetState().time, system->GetSettings().lengthInSec);
}

// lost is played before kept and leaves the list during the frame; its removal must not make that
// frame skip kept.
TEST_F(ParticleScheduling, SystemWithoutItsGameObjectLeavesAndTheNextStillUpdates)
{
    ParticleSystem* lost = MakeSystem(Vector3f(0, 0, 0), "Lost");
    ParticleSystem* kept = MakeSystem(Vector3f(0, 0, 0), "Kept");
    for (ParticleSystem* system : {lost, kept})
    {
        SetUpEmission(*system, 100, 5);
        system->Play(false);
    }
    GameObject& owner = lost->GetGameObject();
    lost->SetGameObjectInternal(nullptr);
    Frame(0.02f);
    EXPECT_EQ(lost->GetPlayingIndex(), -1);
    EXPECT_EQ(kept->GetParticleCount(), 2);
    lost->SetGameObjectInternal(&owner);
}

TEST_F(ParticleScheduling, FinishedCycleLeavesTheList)
{
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 0, 0.1f);
    system->GetSettings().looping = false;
    system->GetSettings().lengthInSec = 0.1f;
    system->Play(false);
    system->StartBatch(3, 0, 0.0f, 0.02f, 0);
    // The loop is bounded at 10 frames, 0.3 s, well past the cycle and lifetime of 0.1 s, so a
    // system that stays listed fails the test instead of hanging it.
    for (int i = 0; i < 10 && system->GetPlayingIndex() >= 0; ++i)
        Frame(0.03f);
    EXPECT_EQ(system->GetPlayingIndex(), -1);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleScheduling, RaycastBudgetIsShared)
{
    ParticleSystem* small = MakeSystem(Vector3f(0, 0, 0), "Small");
    ParticleSystem* large = MakeSystem(Vector3f(0, 0, 0), "Large");
    ParticleSystem* high = MakeSystem(Vector3f(0, 0, 0), "High");
    const int counts[] = {30, 200, 50};
    const int qualities[] = {1, 1, 0};
    ParticleSystem* systems[] = {small, large, high};
    for (int k = 0; k < 3; ++k)
    {
        systems[k]->initialModule.startLifetime.scalar = 100.0f;
        systems[k]->Play(false);
        systems[k]->StartBatch(counts[k], 0, 0.0f, 0.02f, 0);
        systems[k]->collisionModule->enabled = true;
        systems[k]->collisionModule->type = 1;
        systems[k]->collisionModule->quality = qualities[k];
        systems[k]->lastCollisionQuality = qualities[k];
    }
    // An even split would be 50 each, but small needs only 30, so large gets the other 70 for its
    // 200 particles.
    ParticleSystem::DistributeRaycastBudget(100);
    EXPECT_EQ(small->rayBudget, 30);
    EXPECT_EQ(large->rayBudget, 70);
    EXPECT_EQ(high->rayBudget, 50); // one ray per particle, outside the budget
}

TEST_F(ParticleScheduling, LowQualityCollidesOnEveryFifthFrame)
{
    ParticleSystem* system = MakeSystem();
    system->initialModule.startLifetime.scalar = 100.0f;
    system->Play(false);
    system->StartBatch(5, 0, 0.0f, 0.02f, 0);
    system->collisionModule->enabled = true;
    system->collisionModule->type = 1;
    system->collisionModule->quality = 2;
    std::vector<int> colliding;
    for (int frame = 1; frame <= 15; ++frame)
    {
        // No frame is run here: the distribution call itself advances the count of five.
        ParticleSystem::DistributeRaycastBudget(100);
        if (system->rayBudget > 0)
            colliding.push_back(frame);
    }
    EXPECT_EQ(colliding, (std::vector<int>{5, 10, 15}));
}

TEST_F(ParticleScheduling, NoFreeJobGroupUpdatesOnTheMainThread)
{
    if (JobScheduler::Get() == nullptr)
        JobScheduler::Create();
    JobScheduler* jobs = JobScheduler::Get();
    ASSERT_NE(jobs, nullptr);
    // Hold every group.
    std::vector<int> held;
    // With the groups held, none is left for the update, yet Frame must still emit its 2
    // particles.
    for (int k = 0; k < JobScheduler::kGroupCount; ++k)
        held.push_back(jobs->BeginGroup(0));
    ParticleSystem* system = MakeSystem();
    SetUpEmission(*system, 100, 5);
    system->Play(false);
    Frame(0.02f);
    EXPECT_EQ(system->GetParticleCount(), 2);
    for (int group : held)
        if (group >= 0)
            jobs->WaitForGroup(group);
    // With free groups the systems update as jobs.
    Frame(0.02f);
    EXPECT_EQ(system->GetParticleCount(), 4);
    JobScheduler::Destroy();
}
} // namespace Tarne::TestSupport
