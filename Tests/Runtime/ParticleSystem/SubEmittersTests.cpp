/*
 * Checks how a particle system hands work to its sub-emitters: slot lookup, bursts started by
 * deaths, the limit on queued events, and chains that loop back. The tests build systems through
 * the fixture, write module data directly and link a child into a birth or death slot of the
 * parent. Where particles must die, StartBatch creates them and Frame then advances time, so the
 * child's particle count shows how many death events reached it. The link has to be in place
 * before the frames in which the parent's particles die.
 */
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

namespace Tarne::TestSupport
{
using SubEmitters = ParticleFixture;

namespace
{
// A child that emits only what it is handed: a burst of 10 at time 0.
void MakeBurstChild(ParticleSystem& child)
{
    // With a rate of zero the child makes nothing of its own accord, so its particle count is a
    // multiple of the burst count.
    child.emissionModule.data.rate.scalar = 0.0f;
    child.emissionModule.data.burstSlots = 1;
    child.emissionModule.data.burstCount[0] = 10;
    child.emissionModule.data.burstTime[0] = 0.0f;
    child.initialModule.startLifetime.scalar = 5.0f;
}
} // namespace

TEST_F(SubEmitters, OnlyTheSecondSlotSetIsIndexZero)
{
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem();
    // Only the second birth slot is filled, yet the child must come back at index 0: the result is
    // packed, without a gap for the empty first slot.
    parent->subModule->subEmitterBirth1 = child;
    ParticleSystem* found[2];
    EXPECT_EQ(parent->subModule->GetSubEmitters(kSubEmitterBirth, found), 1);
    EXPECT_EQ(found[0], child);
    EXPECT_EQ(parent->subModule->CountSubEmitters(3), 0);
}

TEST_F(SubEmitters, EachDyingParticleStartsTheChildsBurst)
{
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem(Vector3f(0, 0, 0), "Child");
    MakeBurstChild(*child);
    parent->subModule->enabled = true;
    parent->subModule->subEmitterDeath = child;
    SetUpEmission(*parent, 0, 0.05f, 0.0f);
    parent->Play(false);
    parent->StartBatch(3, 0, 0.0f, 0.02f, 0);
    // Five frames of 0.02 s make 0.1 s, longer than the parent's lifetime of 0.05 s but far below
    // the child's 5 s. All 3 parents die, and 3 bursts of 10 leave 30 children alive.
    for (int i = 0; i < 5; ++i)
        Frame(0.02f);
    EXPECT_EQ(parent->GetParticleCount(), 0);
    EXPECT_EQ(child->GetParticleCount(), 30);
    EXPECT_TRUE(child->GetState().isSubEmitter);
    EXPECT_TRUE(child->IsPlaying());
    // A parent particle at rest: the child's own axes at the particle's position.
    const ParticleArrays& p = child->GetParticles();
    EXPECT_NEAR(p.velocity[0].z, 1.0f, 1e-5f);
    // A sub-emitter ignores Play.
    child->GetState().playing = false;
    child->Play(false);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(SubEmitters, QueueDropsEventsBeyondItsCapacity)
{
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem(Vector3f(0, 0, 0), "Child");
    MakeBurstChild(*child);
    // One particle per burst makes the child's count equal to the number of events handled. Both
    // particle limits are raised so that neither caps the result before the queue does.
    child->emissionModule.data.burstCount[0] = 1;
    child->initialModule.maxNumParticles = 100000;
    parent->initialModule.maxNumParticles = 2000;
    parent->subModule->enabled = true;
    parent->subModule->subEmitterDeath = child;
    SetUpEmission(*parent, 0, 0.01f, 0.0f);
    parent->Play(false);
    parent->StartBatch(1500, 0, 0.0f, 0.02f, 0);
    Frame(0.02f);
    EXPECT_EQ(parent->GetParticleCount(), 0);
    // The 1500 deaths fall in a single frame; 1024 events are kept and the other 476 are lost.
    EXPECT_EQ(child->GetParticleCount(), 1024);
}

TEST_F(SubEmitters, ChainThatComesBackEndsAtTheFirstRepeat)
{
    ParticleSystem* a = MakeSystem(Vector3f(0, 0, 0), "A");
    ParticleSystem* b = MakeSystem(Vector3f(0, 0, 0), "B");
    for (ParticleSystem* system : {a, b})
        system->subModule->enabled = true;
    a->subModule->subEmitterDeath = b;
    b->subModule->subEmitterDeath = a;
    a->initialModule.startLifetime.scalar = 2.0f;
    b->initialModule.startLifetime.scalar = 3.0f;
    std::vector<const ParticleSystem*> visited;
    // The result is the longer of the lifetimes 2 and 3, not their sum of 5. A walk that did not
    // notice the return to the first system would not end.
    EXPECT_FLOAT_EQ(a->GetLongestSubEmitterChain(0.0f, visited), 3.0f);
    // Simulate's window search runs through it without end too.
    a->GetSettings().prewarm = true;
    float simulated = 0.0f;
    EXPECT_TRUE(a->PrepareSimulate(0.0f, simulated));
    EXPECT_NEAR(simulated, 3.0f, 1e-5f);
}
} // namespace Tarne::TestSupport
