/*
 * Runs one particle system from load to rendering. PreUpdate refreshes the emitter matrices and
 * velocity, sizes the storages and gathers what the modules need. Update then turns the frame time
 * into steps, each of which advances the clock, steps the living particles and starts new ones.
 * EndUpdate works off the sub-emitter events, merges pending particles and hands the bounds to the
 * renderer, so the three must run in that order. Settings, run state and the two particle storages
 * are shared by these phases. A procedural system keeps only emission records while stepping and
 * rebuilds its particles from them afterwards.
 */
#include "Runtime/ParticleSystem/ParticleSystem.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
constexpr int kParticleSystemRendererClassID = EngineClassID("ParticleSystemRenderer");

ParticleRendererAccess s_NoRendererAccess;
// Never null, so readers dereference it without a check.
const ParticleRendererAccess* s_RendererAccess = &s_NoRendererAccess;
} // namespace

// Keeps the pointer and not a copy, so the table must outlive its use here. Passing null goes back
// to the built-in table, which is how an owner withdraws its table before destroying it.
void SetParticleRendererAccess(const ParticleRendererAccess* access)
{
    s_RendererAccess = access != nullptr ? access : &s_NoRendererAccess;
}

const ParticleRendererAccess& GetParticleRendererAccess()
{
    return *s_RendererAccess;
}

// The modules, settings and run state are created here once, and the methods below dereference
// them without null checks. A disabled module therefore still exists; its enabled flag alone
// decides whether it takes part.
ParticleSystem::ParticleSystem(MemLabelId memLabel, ObjectCreationMode mode)
    : Component(memLabel, mode), sizeModule(std::make_unique<SizeModule>()),
      rotationModule(std::make_unique<RotationModule>()), colorModule(std::make_unique<ColorModule>()),
      uvModule(std::make_unique<UVModule>()), velocityModule(std::make_unique<VelocityModule>()),
      forceModule(std::make_unique<ForceModule>()), externalForcesModule(std::make_unique<ExternalForcesModule>()),
      clampVelocityModule(std::make_unique<ClampVelocityModule>()),
      sizeBySpeedModule(std::make_unique<SizeBySpeedModule>()),
      rotationBySpeedModule(std::make_unique<RotationBySpeedModule>()),
      colorBySpeedModule(std::make_unique<ColorBySpeedModule>()), collisionModule(std::make_unique<CollisionModule>()),
      subModule(std::make_unique<SubModule>()), m_Settings(std::make_unique<ParticleSystemSettings>()),
      m_State(std::make_unique<ParticleSystemRunState>())
{
}

ParticleSystem::~ParticleSystem()
{
    // A job of this system may still run, and other systems' updates may name it.
    if (m_PlayingIndex >= 0)
        SyncJobs();
    RemoveFromPlayingList();
}

void ParticleSystem::InitializeClass()
{
    // The renderer class has no callbacks of its own: its hooks come with the system class.
    ParticleSystemRenderer::InstallRendererHooks();
    // The handlers are registered under this class's ID, which is what makes the static casts of
    // the receiver valid.
    MessageHandler& handler = GetMessageHandler();
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) { static_cast<ParticleSystem*>(receiver)->shapeModule.OnMeshDeleted(); },
        0);
    handler.RegisterMessageCallback(kClassID, kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) { static_cast<ParticleSystem*>(receiver)->shapeModule.BuildMeshCache(); },
        0);
}

void ParticleSystem::CleanupClass()
{
    ParticleSystemRenderer::RemoveRendererHooks();
}

Transform* ParticleSystem::GetTransformPtr() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}

void ParticleSystem::ResetSeeds()
{
    initialModule.ResetSeed(*m_Settings);
    shapeModule.ResetSeed(*m_Settings);
}

// Seeds the generators and attaches the shape module even for an inactive object. Everything after
// the early return is only for an object that is active in the hierarchy and awakes with a nonzero
// mode.
void ParticleSystem::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    initialModule.ResetSeed(*m_Settings);
    shapeModule.AttachToSystem(this, *m_Settings);
    GameObject* go = GetGameObjectPtr();
    if (awakeMode == 0 || go == nullptr || !go->IsActiveInHierarchy())
        return;
    if (Transform* transform = GetTransformPtr())
    {
        // The matrices are set before Play, so that anything it starts already sees the emitter's
        // place, and the first PreUpdate measures its movement from here.
        m_State->localToWorld = transform->GetLocalToWorldMatrixNoScale();
        Matrix4x4f::InvertAffine(m_State->localToWorld, m_State->worldToLocal);
    }
    m_State->maxSize = 0.0f;
    m_State->proceduralInvalid = false;
    if (IsWorldPlaying() && m_Settings->playOnAwake)
        Play(true);
    // A system that was not started but still holds particles joins the list too.
    if (m_Particles.GetCount() > 0 || m_State->playing)
        AddToPlayingList();
}

void ParticleSystem::EnsureRenderer()
{
    GameObject* go = GetGameObjectPtr();
    // The renderer class registers with the particle rendering; until then there is nothing to add.
    if (go == nullptr || ClassRegistry::GetClassInfo(kParticleSystemRendererClassID) == nullptr)
        return;
    // An existing renderer is kept, so calling this repeatedly adds no second one.
    if (go->QueryComponentDerivedFrom(kParticleSystemRendererClassID) != nullptr)
        return;
    std::string error;
    if (AddComponent(*go, kParticleSystemRendererClassID, nullptr, &error) == nullptr && !error.empty())
        ErrorAtLine(error, __LINE__, GetInstanceID());
}

void ParticleSystem::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    // Jobs are finished before the system leaves the playing list, because one of them may still
    // be working on its particles.
    SyncJobs();
    RemoveFromPlayingList();
}

// Starts the system or resumes it. Without needRestart the cycle time, loop count and emission
// state are kept, so a system stopped in mid-cycle goes on from where it was. Sub-emitters and
// inactive objects are turned away.
void ParticleSystem::Play(bool autoPrewarm)
{
    GameObject* go = GetGameObjectPtr();
    ParticleSystemRunState& state = *m_State;
    if (go == nullptr || !go->IsActiveInHierarchy() || state.isSubEmitter)
        return;
    state.stopEmitting = false;
    state.playing = true;
    if (state.needRestart)
    {
        // Start delay and prewarming exclude each other: a system set to prewarm gets no delay
        // here, even when the caller declines the automatic prewarm.
        if (!m_Settings->prewarm)
            state.delayRemaining = m_Settings->startDelay;
        else if (autoPrewarm)
            AutoPrewarm();
        state.playing = true;
        state.time = 0.0f;
        state.loopCount = 0;
        state.proceduralInvalid = false;
        state.accumulatedDt = 0.0f;
        state.emissionState = EmissionState();
    }
    if (state.culled && IsProcedural())
        Cull();
    else
        AddToPlayingList();
}

void ParticleSystem::Clear(bool finishUpdate)
{
    m_Particles.Resize(0);
    m_PendingParticles.Resize(0);
    m_State->emitReplay.clear();
    // Only a system that has stopped emitting ends here. One that still emits keeps playing and
    // fills up again.
    if (m_State->stopEmitting)
    {
        m_State->playing = false;
        RemoveFromPlayingList();
    }
    if (finishUpdate)
    {
        // With no particles left this gives a zero box, which EndUpdate passes on to the renderer.
        UpdateBounds(m_Particles);
        EndUpdate();
    }
}

ParticleRendererValues ParticleSystem::GetRendererValues() const
{
    ParticleRendererValues values;
    const ParticleRendererAccess& access = GetParticleRendererAccess();
    // A callback that fails may have written some of the fields already, so the defaults are
    // restored as a whole.
    if (access.getValues == nullptr || !access.getValues(*this, values))
        values = ParticleRendererValues();
    return values;
}

// Prepares what the steps of this update read. The main and the pending storage get the same
// limits and optional arrays, because MergePending later copies one into the other.
void ParticleSystem::PreUpdate(float dt, bool fixed)
{
    ParticleSystemRunState& state = *m_State;
    // Taken before the matrix is overwritten, since the emitter velocity is the difference between
    // the two positions. Without a transform the matrix stays as it was and the velocity comes out
    // as zero.
    const Vector3f oldPosition = state.localToWorld.GetPosition();
    if (Transform* transform = GetTransformPtr())
    {
        state.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        Matrix4x4f::InvertAffine(state.localToWorld, state.worldToLocal);
        state.emitterScale = transform->GetWorldScaleLossy();
    }
    // A tiny dt would blow up the quotient, so the previous velocity is kept then. An emitter that
    // moved 0.5 units in 0.02 s gets 25 units per second. In emitter space the particles follow
    // the transform anyway, so the velocity is zero.
    if (state.playing && dt > 0.0001f)
        state.emitterVelocity = m_Settings->moveWithTransform
                                    ? Vector3f(0, 0, 0)
                                    : (state.localToWorld.GetPosition() - oldPosition) / dt;
    m_Particles.SetGrowthLimit(initialModule.maxNumParticles);
    m_PendingParticles.SetGrowthLimit(initialModule.maxNumParticles);
    MergePending();
    if (GetRendererValues().renderMode == 4)
    {
        m_Particles.EnableRotationAxis();
        m_PendingParticles.EnableRotationAxis();
    }
    if (rotationModule->enabled || rotationBySpeedModule->enabled)
    {
        m_Particles.EnableAngularVelocity();
        m_PendingParticles.EnableAngularVelocity();
    }
    if (subModule->enabled)
        if (const int births = subModule->CountSubEmitters(kSubEmitterBirth); births > 0)
        {
            m_Particles.SetAccumulatorCount(births);
            m_PendingParticles.SetAccumulatorCount(births);
        }
    const int n = BuildSubEmitterData();
    if (state.inJobUpdate)
    {
        // Multiplied in 64 bits, as the product can exceed an int before it is clamped. Three
        // sub-emitters and 200 particles reserve 600 events; with 1000 particles the cap of 1024
        // applies. Reserving now means the vector need not grow while it stays within that
        // capacity.
        const int64_t wanted = static_cast<int64_t>(n) * EstimateParticleCount(dt, fixed);
        state.eventCapacity = static_cast<int>(std::clamp<int64_t>(wanted, 0, 1024));
        state.events.clear();
        state.events.reserve(static_cast<size_t>(state.eventCapacity));
    }
    if (collisionModule->enabled)
        collisionModule->BuildPlanes(*this);
    if (externalForcesModule->enabled)
        externalForcesModule->CollectWindZones(*m_Settings, state);
}

// Picks the length of one step. A fixed update takes the clock's fixed step whatever dt is.
// Otherwise a dt above 0.03 is cut into equal parts no longer than that: 0.1 / 0.03 rounds up to
// 4, giving steps of 0.025.
float ParticleSystem::GetStepSize(bool fixed, float dt)
{
    if (fixed)
    {
        const TimeManager* clock = GetTimeManager();
        return clock != nullptr ? clock->GetFixedDeltaTime() : 0.02f;
    }
    if (dt <= 0.03f)
        return dt;
    return dt / std::ceil(dt / 0.03f);
}

// Adds the scaled frame time to the accumulator and spends it in whole steps. A system that is not
// playing takes no steps but still gets its bounds refreshed.
void ParticleSystem::Update(ParticleArrays& particles, float dt, bool fixed, bool procedural, int budget)
{
    ParticleSystemRunState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    state.rayBudget = budget;
    const float scaled = dt * std::max(0.0f, settings.speed);
    const float step = GetStepSize(fixed, scaled);
    // Written as a negated comparison so that a NaN step returns as well. The bounds keep their
    // last values in that case.
    if (!(step >= 0.00001f))
        return;
    if (state.playing)
    {
        state.accumulatedDt += scaled;
        if (emissionModule.enabled && emissionModule.EmitsByDistance() && !state.stopEmitting)
        {
            // The cycle time at the end of this update: with a length of 5, looping, 4.9 + 0.3
            // wraps to 0.2; without looping it stops at 5.
            float t1 = state.time + state.accumulatedDt;
            t1 = settings.looping ? std::fmod(t1, settings.lengthInSec) : std::min(t1, settings.lengthInSec);
            int spread = 0;
            const int n = emissionModule.Emit(state.emissionState, spread, state.emitterVelocity, state.time, t1,
                                              scaled, settings.lengthInSec);
            StartBatch(n, spread, t1, scaled, 0);
        }
        UpdateSteps(step, procedural);
        if (procedural)
            RegenerateProcedural();
    }
    UpdateBounds(particles);
}

// Spends the accumulated time in steps of equal length and leaves the remainder for the next
// update. With 0.05 s accumulated and a step of 0.02, two steps run and 0.01 s is carried over.
void ParticleSystem::UpdateSteps(float step, bool procedural)
{
    ParticleSystemRunState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    if (state.delayRemaining > 0.0f)
    {
        // The delay uses up time first, and only the excess reaches the steps. A delay of 0.01
        // against 0.03 accumulated leaves 0.02 to simulate; a delay of 0.5 swallows all of it and
        // drops to 0.47.
        const float d = state.delayRemaining - state.accumulatedDt;
        state.accumulatedDt = d > -0.0f ? 0.0f : -d;
        state.delayRemaining = std::max(0.0f, d);
    }
    // A huge stored speed or time asks for more steps than a frame can take: the rest is dropped.
    const float limit = step * static_cast<float>(kMaxStepsPerUpdate);
    // The negated test also catches NaN, which would otherwise slip through the comparisons and
    // reach the integer conversion below.
    if (!(state.accumulatedDt >= 0.0f))
        state.accumulatedDt = 0.0f;
    else if (state.accumulatedDt > limit)
        state.accumulatedDt = limit;
    if (state.accumulatedDt < step)
        return;
    // How many steps follow the first one. With four steps to take, stepsLeft runs 3, 2, 1, 0.
    // Rounding can make the loop run once more than the division says, hence the clamp at zero.
    const int stepsAhead = static_cast<int>(state.accumulatedDt / step) - 1;
    for (int i = 0; state.accumulatedDt >= step; ++i)
    {
        const float t0 = state.time;
        AdvanceTime(step);
        const float t1 = state.time;
        const int stepsLeft = std::max(stepsAhead - i, 0);
        // Set before the emission test below, so the step that reaches the end of a cycle without
        // looping emits nothing more. needRestart makes the next Play begin a new cycle.
        if (!settings.looping && t1 >= settings.lengthInSec)
            state.needRestart = state.stopEmitting = true;
        // A procedural system only ages its records here; the particles themselves are rebuilt
        // once after the last step.
        if (procedural)
            for (EmitReplayRecord& record : state.emitReplay)
                record.age += step;
        else
            Step(m_Particles, 0, step);
        // Emission comes after Step, so a new particle is not moved through this step a second
        // time: StartNewParticles gives it its own share. When the cycle has just wrapped, t1 is
        // smaller than t0.
        if (emissionModule.enabled && !emissionModule.EmitsByDistance() && !state.stopEmitting)
        {
            int spread = 0;
            const int n = emissionModule.Emit(state.emissionState, spread, state.emitterVelocity, t0, t1, step,
                                              settings.lengthInSec);
            if (procedural)
                AddReplayRecord(t1, step, n, spread);
            else
                StartBatch(n, spread, t1, step, stepsLeft);
        }
        state.accumulatedDt -= step;
        MergePending();
        // Only needed between steps, because Update computes the bounds after the last one.
        if (!procedural && state.accumulatedDt >= step && externalForcesModule->enabled)
            UpdateBounds(m_Particles);
    }
}

// Moves the cycle clock and ages the waiting sub-emitter events by the same step. A looping system
// carries the overshoot over: with a length of 5, a time of 5.01 becomes 0.01 and counts one loop.
// Without looping the time stops exactly at the length, which is what UpdateSteps tests for the
// end.
void ParticleSystem::AdvanceTime(float step)
{
    ParticleSystemRunState& state = *m_State;
    const float length = m_Settings->lengthInSec;
    state.time += step;
    for (SubEmitterEvent& event : state.events)
        event.age += step;
    if (m_Settings->looping)
    {
        while (state.time > length)
        {
            state.time -= length;
            state.loopCount += 1;
        }
    }
    else
    {
        state.time = std::min(length, state.time);
    }
}

// The order of the modules is part of the result: the clamp sees the velocity after the forces,
// and rotation by speed sees the clamped one. A module added here must also be considered in
// GetUniformStepChanges, or the fast path in Step will skip it.
void ParticleSystem::StepPreSimulation(ParticleArrays& particles, int fromIndex, int toIndex, float dt)
{
    const ParticleSystemSettings& settings = *m_Settings;
    const ParticleSystemRunState& state = *m_State;
    initialModule.UpdateStep(settings, state, particles, fromIndex, toIndex, dt);
    if (rotationModule->enabled)
        rotationModule->UpdateStep(particles, fromIndex, toIndex);
    if (velocityModule->enabled)
        velocityModule->UpdateStep(settings, state, particles, fromIndex, toIndex);
    if (forceModule->enabled)
        forceModule->UpdateStep(settings, state, particles, fromIndex, toIndex, dt);
    if (externalForcesModule->enabled)
        externalForcesModule->UpdateStep(settings, state, particles, fromIndex, toIndex, dt);
    if (clampVelocityModule->enabled)
        clampVelocityModule->UpdateStep(settings, state, particles, fromIndex, toIndex);
    if (rotationBySpeedModule->enabled)
        rotationBySpeedModule->UpdateStep(particles, fromIndex, toIndex);
}

void ParticleSystem::KillParticle(ParticleArrays& particles, int index, int& count)
{
    const int deaths = static_cast<int>(m_State->deathData.size());
    // Events are raised while the slot still holds the dying particle, since the copy below
    // overwrites it.
    for (int k = 0; k < deaths; ++k)
        RaiseSubEmitterEvent(particles, kSubEmitterDeath, k, index, 0.0f, 0.0001f, 1.0f);
    particles.CopyParticle(index, count - 1);
    // Only the caller's count shrinks. The arrays keep their size until the caller resizes them
    // after its sweep.
    --count;
}

// On false the changes may be half filled and must not be used. Having no gravity is no reason to
// fail, it merely leaves hasGravity unset.
bool ParticleSystem::GetUniformStepChanges(float dt, UniformStepChanges& changes) const
{
    // The modules of StepPreSimulation that never add alike to every particle.
    if (rotationModule->enabled || externalForcesModule->enabled || clampVelocityModule->enabled ||
        rotationBySpeedModule->enabled)
        return false;
    const ParticleSystemSettings& settings = *m_Settings;
    const ParticleSystemRunState& state = *m_State;
    changes.hasExtra = velocityModule->enabled;
    if (changes.hasExtra && !velocityModule->GetUniformVelocity(settings, state, changes.extra))
        return false;
    changes.hasForce = forceModule->enabled;
    if (changes.hasForce && !forceModule->GetUniformVelocityChange(settings, state, dt, changes.force))
        return false;
    changes.hasGravity = initialModule.GetGravityChange(settings, state, dt, changes.gravity);
    return true;
}

void ParticleSystem::Step(ParticleArrays& particles, int fromIndex, float dt)
{
    int count = particles.GetCount();
    int firstDead = count;
    UniformStepChanges uniform;
    // Both branches age and move the particles from fromIndex on and report the first dead slot,
    // so the sweep below serves either. The uniform pass does in one go what the three calls of
    // the other branch do in turn.
    if (GetUniformStepChanges(dt, uniform))
        firstDead = StepUniformParticles(uniform, particles, fromIndex, count, dt);
    else
    {
        StepPreSimulation(particles, fromIndex, count, dt);
        firstDead = AgeAndMoveParticles(particles, fromIndex, count, dt);
        TurnLivingParticles(particles, fromIndex, count, dt);
    }
    // The dying were aged but not moved, so their death events see where they died. They go in
    // the order one sweep meets them, each replaced by the last particle (already stepped).
    for (int i = firstDead; i < count;)
    {
        // The index stays put after a kill, because the particle moved into the slot may be dying
        // too. With 5 particles and slots 1 and 4 dead, killing 1 brings in 4, which is killed
        // next, and slot 3 takes its place; 3 remain.
        if (particles.lifetime[i] < 0.0f)
            KillParticle(particles, i, count);
        else
            ++i;
    }
    // Resized before the modules below run, so that they meet only survivors; the collision module
    // is given no count of its own.
    particles.Resize(count);
    if (subModule->enabled)
        subModule->UpdateStep(*this, particles, fromIndex, count, dt);
    if (collisionModule->enabled)
        collisionModule->UpdateStep(*this, particles, fromIndex, dt);
}

void ParticleSystem::StartBatch(int n, int spread, float t1, float dt, int stepsLeft)
{
    if (n <= 0)
        return;
    const int c = m_Particles.GetCount();
    // The sum is formed in 64 bits so that a large n cannot overflow. With a limit of 1000, 990
    // alive and 50 asked for, 10 are started.
    const int newCount = static_cast<int>(std::min<int64_t>(initialModule.maxNumParticles, int64_t(c) + n));
    m_Particles.SetGrowthLimit(initialModule.maxNumParticles);
    m_Particles.Resize(newCount);
    // If the limit has dropped below the living count, the resize has already cut the arrays, and
    // from equals the new count, so nothing is started.
    const int from = std::min(newCount, c);
    const Matrix4x4f matrix = m_Settings->moveWithTransform ? IdentityMatrix4x4() : m_State->localToWorld;
    StartNewParticles(m_Particles, m_State->emissionState, m_State->emitterVelocity, matrix, from, dt, t1, spread,
                      stepsLeft);
}

// Starts the particles in the slots from from on and simulates each for the part of the step it
// has already lived. The start modules fill whole ranges first; the speed factor and the inherited
// emitter velocity are applied before any particle is stepped.
void ParticleSystem::StartNewParticles(ParticleArrays& target, EmissionState& emissionState,
                                       const Vector3f& emitterVelocity, const Matrix4x4f& matrix, int from, float dt,
                                       float t1, int spread, int stepsLeft)
{
    const ParticleSystemSettings& settings = *m_Settings;
    initialModule.StartParticles(settings, *m_State, target, matrix, from, t1);
    if (shapeModule.enabled)
        shapeModule.StartParticles(settings, *m_State, target, matrix, from, t1);
    int count = target.GetCount();
    const float t = t1 / settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * initialModule.inheritVelocity;
    for (int i = from; i < count; ++i)
    {
        // The random value comes from the particle's own seed, so the same seed gives the same
        // start speed again.
        const float r = ParticleRandom::FirstFloat(target.seed[i], InitialModule::kStartSpeedRandomOffset);
        target.velocity[i] = target.velocity[i] * initialModule.startSpeed.Evaluate(t, r) + inherited;
    }
    for (int i = from; i < count;)
    {
        // The first spread particles are born at spaced moments within the step, the rest at its
        // end with age 0. With fraction 0.5 and spacing 0.1, the particle with k = 2 gets f =
        // 0.25, which at a dt of 0.02 is an age of 0.005 s.
        const int k = i - from;
        const float f =
            k < spread ? Clamp01((static_cast<float>(k) + emissionState.fraction) * emissionState.spacing) : 0.0f;
        const float age = f * dt;
        StepPreSimulation(target, i, i + 1, age);
        // Back to where the emitter was when the particle was born.
        target.position[i] -= emitterVelocity * ((f + static_cast<float>(stepsLeft)) * dt);
        target.lifetime[i] -= age;
        // A lifetime shorter than the head start ends here, before the move, so the death event
        // sees the birth place. The loop does not advance, since the slot now holds another
        // particle to start.
        if (target.lifetime[i] < 0.0f)
        {
            KillParticle(target, i, count);
            continue;
        }
        target.position[i] += (target.velocity[i] + target.extraVelocity[i]) * (f * dt);
        if (target.hasAngularVelocity)
            target.rotation[i] += target.angularVelocity[i] * (f * dt);
        if (subModule->enabled)
            subModule->UpdateStep(*this, target, i, i + 1, age);
        ++i;
    }
    target.Resize(count);
}

// Computes the box for the renderer in the space the particles live in. A procedural system is
// bounded from the extremes of its settings, any other from its actual positions.
void ParticleSystem::UpdateBounds(const ParticleArrays& particles)
{
    ParticleSystemRunState& state = *m_State;
    const int count = particles.GetCount();
    if (count == 0)
    {
        state.boundsMin = state.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    MinMaxAABB box;
    if (IsProcedural())
    {
        const float maxLife = initialModule.startLifetime.GetMax();
        const auto speed = initialModule.startSpeed.GetRange();
        // The farthest travel along an axis for the slowest and the fastest start. A lifetime of 5
        // with speeds from -1 to 3 gives -5 and 15; zero is included because particles begin at
        // the emitter.
        const float p = maxLife * speed.first, q = maxLife * speed.second;
        for (int k = 0; k < 3; ++k)
        {
            box.m_Min[k] = std::min({0.0f, p, q});
            box.m_Max[k] = std::max({0.0f, p, q});
        }
        if (shapeModule.enabled)
        {
            MinMaxAABB reach = box;
            shapeModule.GetBounds(reach, state.emitterScale, p, q);
            box.Encapsulate(reach.m_Min);
            box.Encapsulate(reach.m_Max);
        }
        const Vector3f g = initialModule.GetGravity(*m_Settings, state);
        for (int k = 0; k < 3; ++k)
        {
            // Distance under constant acceleration, g * t * t / 2, which widens only the side it
            // points to. With a lifetime of 2 and gravity of -10 the lower side moves down by 20.
            const float fall = maxLife * maxLife * g[k] * 0.5f;
            (fall > 0.0f ? box.m_Max[k] : box.m_Min[k]) += fall;
        }
        MinMaxAABB extra;
        if (velocityModule->enabled)
        {
            velocityModule->GetProceduralBounds(extra, state.localToWorld, maxLife);
            box.m_Min += extra.m_Min;
            box.m_Max += extra.m_Max;
        }
        if (forceModule->enabled)
        {
            forceModule->GetProceduralBounds(extra, state.localToWorld, maxLife);
            box.m_Min += extra.m_Min;
            box.m_Max += extra.m_Max;
        }
    }
    else
    {
        const Vector3f* position = particles.position.data();
        GetPositionBounds(position, count, box.m_Min, box.m_Max);
        const ParticleRendererValues renderer = GetRendererValues();
        if (renderer.renderMode == 1)
            for (int i = 0; i < count; ++i)
            {
                const Vector3f v = particles.velocity[i] + particles.extraVelocity[i];
                const float speed2 = SqrMagnitude(v);
                // Includes the tail end of a stretched particle, which lies behind it along its
                // velocity. At speed 4, velocity scale 0.5, length scale 2 and size 1 the tail is
                // 4 * (0.5 + 2 / 4) = 4 units long. Nearly still particles are skipped, as the
                // division by speed would fail.
                if (speed2 > 0.00001f)
                    box.Encapsulate(position[i] - v * (renderer.velocityScale +
                                                       renderer.lengthScale * particles.size[i] / std::sqrt(speed2)));
            }
    }
    float margin = initialModule.startSize.GetMax() * 0.71f;
    if (sizeModule->enabled)
        margin *= sizeModule->curve.GetMax();
    if (sizeBySpeedModule->enabled)
        margin *= sizeBySpeedModule->curve.GetMax();
    // Positions bound only the centres, so the box grows on all sides by the larger of the
    // settings' margin and the recorded maximum size.
    const float m = std::max(margin, state.maxSize);
    state.boundsMin = box.m_Min - Vector3f(m, m, m);
    state.boundsMax = box.m_Max + Vector3f(m, m, m);
}

// Appends the pending particles behind the living ones, so existing indices stay valid, and
// empties the pending storage only after the copy.
void ParticleSystem::MergePending()
{
    const int n = m_PendingParticles.GetCount();
    if (n == 0)
        return;
    const int c = m_Particles.GetCount();
    m_Particles.Resize(c + n);
    m_Particles.CopyFrom(m_PendingParticles, c, m_Particles.hasRotationAxis, m_Particles.accumulatorCount > 0);
    m_PendingParticles.Resize(0);
}

void ParticleSystem::EndUpdate()
{
    ParticleSystemRunState& state = *m_State;
    if (!state.events.empty())
        ProcessSubEmitterEvents();
    // Cleared only once the events are processed. KillParticle loops over deathData, so until it
    // is filled again a death raises no events.
    state.birthData.clear();
    state.collisionData.clear();
    state.deathData.clear();
    // Swapping with an empty vector gives the memory back, which clear would keep.
    std::vector<SubEmitterEvent>().swap(state.events);
    state.eventCapacity = 0;
    ExternalForcesModule::ReleaseWindZones(state);
    CollisionModule::FreePlanes(*this);
    MergePending();
    const ParticleRendererAccess& access = GetParticleRendererAccess();
    if (access.applyBounds != nullptr)
        access.applyBounds(*this, MinMaxAABB(state.boundsMin, state.boundsMax));
}

// Fills the values for [first, end) only, so a caller can work in ranges. Colours and sizes start
// as the particle's own, and the enabled modules then work on them in turn, the by-speed ones
// last.
void ParticleSystem::EvaluateRenderValues(const ParticleArrays& particles, ParticleRenderValues& out, int first,
                                          int end) const
{
    for (int i = first; i < end; ++i)
    {
        out.colors[i] = particles.color[i];
        out.sizes[i] = particles.size[i];
    }
    if (colorModule->enabled)
        colorModule->ApplyColors(particles, out.colors, first, end);
    if (colorBySpeedModule->enabled)
        colorBySpeedModule->ApplyColors(particles, out.colors, first, end);
    if (sizeModule->enabled)
        sizeModule->Evaluate(particles, out.sizes, first, end);
    if (sizeBySpeedModule->enabled)
        sizeBySpeedModule->Evaluate(particles, out.sizes, first, end);
    if (uvModule->enabled)
    {
        if (out.frames == nullptr)
        {
            // Owned by the caller from here on (freed under the particle label).
            out.frames = static_cast<float*>(
                TARNE_MALLOC_ALIGNED(kMemParticles, sizeof(float) * std::max(out.capacity, 1), 16));
            // The array covers the full capacity but is created by the first range that needs it,
            // so the slots before that range are given frame 0 here.
            std::fill(out.frames, out.frames + first, 0.0f);
        }
        uvModule->Evaluate(particles, out.frames, first, end);
    }
    else if (out.frames != nullptr)
    {
        // The array came from an earlier call, so this range must be written even without sheet
        // animation, or it would show leftover frames.
        std::fill(out.frames + first, out.frames + end, 0.0f);
    }
}

void ParticleSystem::GetSheetTiles(int& x, int& y) const
{
    x = y = 1;
    if (uvModule->enabled)
        uvModule->GetTiles(x, y);
}

// One function both reads and writes, so the names and their order define the stored layout.
// Values are brought into range directly after their transfer, before anything later can use them.
template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    ParticleSystemSettings& settings = *m_Settings;
    transfer.Transfer(settings.lengthInSec, "lengthInSec");
    transfer.Transfer(settings.startDelay, "startDelay");
    transfer.Transfer(settings.speed, "speed");
    transfer.Transfer(settings.randomSeed, "randomSeed");
    transfer.Transfer(settings.looping, "looping");
    transfer.Transfer(settings.prewarm, "prewarm");
    transfer.Transfer(settings.playOnAwake, "playOnAwake");
    transfer.Transfer(settings.moveWithTransform, "moveWithTransform");
    transfer.Align();
    settings.Clamp();
    transfer.Transfer(initialModule, "InitialModule");
    initialModule.CheckConsistency();
    transfer.Transfer(shapeModule, "ShapeModule");
    shapeModule.CheckConsistency();
    transfer.Transfer(emissionModule, "EmissionModule");
    emissionModule.CheckConsistency();
    transfer.Transfer(*sizeModule, "SizeModule");
    transfer.Transfer(*rotationModule, "RotationModule");
    transfer.Transfer(*colorModule, "ColorModule");
    transfer.Transfer(*uvModule, "UVModule");
    uvModule->CheckConsistency();
    transfer.Transfer(*velocityModule, "VelocityModule");
    transfer.Transfer(*forceModule, "ForceModule");
    transfer.Transfer(*externalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*clampVelocityModule, "ClampVelocityModule");
    clampVelocityModule->CheckConsistency();
    transfer.Transfer(*sizeBySpeedModule, "SizeBySpeedModule");
    sizeBySpeedModule->CheckConsistency();
    transfer.Transfer(*rotationBySpeedModule, "RotationBySpeedModule");
    rotationBySpeedModule->CheckConsistency();
    transfer.Transfer(*colorBySpeedModule, "ColorBySpeedModule");
    colorBySpeedModule->CheckConsistency();
    transfer.Transfer(*collisionModule, "CollisionModule");
    collisionModule->CheckConsistency();
    transfer.Transfer(*subModule, "SubModule");
    if constexpr (TransferFunction::IsReading())
    {
        // Loaded settings may change whether the system can run procedurally, so this is worked
        // out again after the last module is read. The invalid mark stays until AwakeFromLoad on
        // an active object or a restarting Play removes it.
        m_State->supportsProcedural = SupportsProcedural();
        m_State->proceduralInvalid = true;
    }
}

TARNE_IMPLEMENT_TRANSFERS(ParticleSystem)
} // namespace Tarne
