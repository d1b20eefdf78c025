// Hand-off of particles to sub-emitter systems. Inside a job update a parent only queues events in
// its own run state; they are delivered on the main thread when its update ends. Outside a job
// (Simulate) an event goes straight into the child's pending storage.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
// With this length the emission window in RaiseSubEmitterEvent is in practice never cut off at the
// end of a cycle.
constexpr float kLoopingChildLength = std::numeric_limits<float>::max();

SubEmitterData MakeSubEmitterData(ParticleSystem& child, bool birth)
{
    SubEmitterData data;
    data.emission = child.emissionModule.data;
    data.system = &child;
    if (birth)
    {
        data.lifetimeMultiplier = child.initialModule.startLifetime.scalar;
        data.startDelay = child.GetSettings().startDelay;
        data.lengthInSec = child.GetSettings().looping ? kLoopingChildLength : child.GetSettings().lengthInSec;
    }
    ParticleSystemRunState& childState = child.GetState();
    // From here on the child emits only what its parent sends, and IsProcedural is false for it.
    childState.stopEmitting = childState.proceduralInvalid = childState.isSubEmitter = true;
    return data;
}

// Any type other than birth or collision falls through to the death list.
std::vector<SubEmitterData>& DataOfType(ParticleSystemRunState& state, int type)
{
    return type == kSubEmitterBirth ? state.birthData : type == kSubEmitterCollision ? state.collisionData
                                                                                     : state.deathData;
}
} // namespace

int ParticleSystem::BuildSubEmitterData()
{
    ParticleSystemRunState& state = *m_State;
    // Cleared before the module is checked, so switching the module off also removes entries left
    // from earlier.
    state.birthData.clear();
    state.collisionData.clear();
    state.deathData.clear();
    if (!subModule->enabled)
        return 0;
    for (int type = kSubEmitterBirth; type <= kSubEmitterDeath; ++type)
    {
        ParticleSystem* children[2];
        const int n = subModule->GetSubEmitters(type, children);
        // The position in its list is the index that events carry, so the lists must not change
        // between raising an event and delivering it.
        for (int k = 0; k < n; ++k)
            DataOfType(state, type).push_back(MakeSubEmitterData(*children[k], type == kSubEmitterBirth));
    }
    return static_cast<int>(state.birthData.size() + state.collisionData.size() + state.deathData.size());
}

// Deliberately counts high: n grows by each step's emission with no deaths taken off, and sum adds
// n once per step. Ten particles and two steps emitting 3 each give n = 16 and sum = 13 + 16 = 29,
// so the result is 16 + 29 + 5 = 50.
int ParticleSystem::EstimateParticleCount(float dt, bool fixed) const
{
    const ParticleSystemSettings& settings = *m_Settings;
    const float step = GetStepSize(fixed, dt);
    int64_t n = m_Particles.GetCount(), sum = 0;
    if (step > 0.0f && emissionModule.enabled)
    {
        const int steps = static_cast<int>(std::min(dt / step, 100000.0f));
        for (int k = 1; k <= steps; ++k)
        {
            float from = m_State->time + static_cast<float>(k - 1) * step;
            float to = m_State->time + static_cast<float>(k) * step;
            float window = step;
            if (settings.looping)
            {
                from = std::fmod(from, settings.lengthInSec);
                to = std::fmod(to, settings.lengthInSec);
            }
            else
            {
                to = std::min(to, settings.lengthInSec);
                from = std::min(from, settings.lengthInSec);
                // The last step shrinks at the end of a one-shot system: from 4.99 with a step of
                // 0.02 and a length of 5, the window is 0.01, and after the end it is 0.
                window = to - from;
            }
            // A fresh state for each step keeps the estimate from touching the system's real
            // emission state.
            EmissionState scratch;
            int spread = 0;
            n += emissionModule.Emit(scratch, spread, m_State->emitterVelocity, from, to, window, settings.lengthInSec);
            sum += n;
            if (sum > 1 << 20)
                break; // far beyond what the event queue holds
        }
    }
    return static_cast<int>(std::min<int64_t>(n + sum + 5, 1 << 24));
}

void ParticleSystem::RaiseSubEmitterEvent(const ParticleArrays& particles, int type, int index, int particle,
                                          float t0, float dt, float length)
{
    ParticleSystemRunState& state = *m_State;
    std::vector<SubEmitterData>& list = DataOfType(state, type);
    // An index without an entry is ignored, which also covers a disabled module, whose lists are
    // empty.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    const SubEmitterData& data = list[static_cast<size_t>(index)];
    Vector3f position = particles.position[particle];
    Vector3f velocity = particles.velocity[particle] + particles.extraVelocity[particle];
    // Events carry world-space values whatever space the parent simulates in; EmitIntoSubEmitter
    // converts them for the child.
    if (m_Settings->moveWithTransform)
    {
        position = state.localToWorld.MultiplyPoint3(position);
        velocity = state.localToWorld.MultiplyVector3(velocity);
    }
    SubEmitterEvent event;
    // Birth emission continues over a particle's life, so its fraction is kept per particle and
    // per child. Collision and death events start from a default state.
    if (type == kSubEmitterBirth && particle < particles.GetCount() && index < particles.accumulatorCount)
        event.emissionState.fraction = particles.subEmitAccumulators[index][particle];
    int spread = 0;
    const int n = EmissionModule::Emit(data.emission, event.emissionState, spread, velocity, t0, std::min(length, t0 + dt),
                                       dt, length);
    // Stored before the early return below, so that a step which emits nothing still moves the
    // fraction on.
    if (type == kSubEmitterBirth && index < particles.accumulatorCount)
        const_cast<ParticleArrays&>(particles).subEmitAccumulators[index][particle] = event.emissionState.fraction;
    if (n <= 0)
        return;
    event.position = position;
    event.velocity = velocity;
    event.type = type;
    event.index = index;
    event.count = n;
    event.timedCount = spread;
    event.dt = dt;
    event.startTime = t0;
    event.age = 0.0f;
    if (state.inJobUpdate)
    {
        // The queue never grows past eventCapacity; further events of this update are dropped.
        if (static_cast<int>(state.events.size()) < state.eventCapacity)
            state.events.push_back(event);
        return;
    }
    EmitIntoSubEmitter(*data.system, event, true);
}

// Delivery writes directly into the child's live particles, so it must not run while a job is
// updating that child. The index is checked again because it refers to the current lists.
void ParticleSystem::ProcessSubEmitterEvents()
{
    ParticleSystemRunState& state = *m_State;
    for (const SubEmitterEvent& event : state.events)
    {
        std::vector<SubEmitterData>& list = DataOfType(state, event.type);
        if (event.index >= 0 && event.index < static_cast<int>(list.size()))
            EmitIntoSubEmitter(*list[static_cast<size_t>(event.index)].system, event, false);
    }
    state.events.clear();
}

void ParticleSystem::EmitIntoSubEmitter(ParticleSystem& child, const SubEmitterEvent& event, bool toPending)
{
    if (event.count < 1)
        return;
    ParticleSystemRunState& childState = *child.m_State;
    const ParticleSystemSettings& childSettings = *child.m_Settings;
    // Forward along the parent particle's velocity, up blended from +z to +y as the two align.
    Matrix4x4f matrix;
    matrix.SetIdentity();
    const float speed = Magnitude(event.velocity);
    if (speed > 0.00001f)
    {
        const Vector3f forward = event.velocity / speed;
        // Keeps up from being parallel to forward along z, where their cross product would vanish.
        // Forward +z gives up = +y and right = +x; forward +x gives up = +z and right = +y.
        const float blend = std::fabs(Dot(forward, Vector3f(0, 0, 1)));
        const Vector3f up = Vector3f(0, 0, 1) * (1.0f - blend) + Vector3f(0, 1, 0) * blend;
        Vector3f right = Cross(up, forward);
        const float rightLength = Magnitude(right);
        // For some slanted directions the blended up still lines up with forward, and the x axis
        // then stands in for right.
        right = rightLength > 0.00001f ? right / rightLength : Vector3f(1, 0, 0);
        const Vector3f trueUp = Cross(forward, right);
        matrix.SetPositionAndBasis(event.position, right, trueUp, forward);
    }
    else
    {
        matrix.SetTranslate(event.position);
    }
    Vector3f emitterVelocity = event.velocity;
    // A child that simulates in its own space needs both the spawn matrix and the inherited
    // velocity brought from world to local space.
    if (childSettings.moveWithTransform)
    {
        Matrix4x4f local;
        MultiplyMatricesAffine(childState.worldToLocal, matrix, local);
        matrix = local;
        emitterVelocity = childState.worldToLocal.MultiplyVector3(emitterVelocity);
    }
    ParticleArrays& target = toPending ? child.m_PendingParticles : child.m_Particles;
    // Must be read before the resize, as only a child that was empty is started and listed below.
    const bool wasEmpty = target.GetCount() == 0;
    const int c = target.GetCount();
    // Fills the child up to its maximum and drops the rest: 95 particles plus 10 with a limit of
    // 100 adds 5. The 64-bit sum cannot overflow.
    const int newCount =
        static_cast<int>(std::min<int64_t>(child.initialModule.maxNumParticles, int64_t(c) + event.count));
    if (newCount > c)
    {
        target.SetGrowthLimit(child.initialModule.maxNumParticles);
        target.Resize(newCount);
        EmissionState emission = event.emissionState;
        float startTime = event.startTime;
        if (childSettings.looping)
            startTime = std::fmod(startTime, childSettings.lengthInSec);
        child.StartNewParticles(target, emission, emitterVelocity, matrix, c, event.dt, startTime, event.timedCount, 0);
    }
    GameObject* go = child.GetGameObjectPtr();
    if (wasEmpty && go != nullptr && go->IsActiveInHierarchy())
    {
        // With stopEmitting set, EndUpdateAll takes the child off the list again once it runs
        // empty.
        childState.playing = childState.stopEmitting = true;
        child.AddToPlayingList();
    }
    const TimeManager* clock = GetTimeManager();
    const float fixedDt = clock != nullptr ? clock->GetFixedDeltaTime() : 0.02f;
    // Only the particles added here are caught up; those already in the target start below this
    // index.
    const int first = std::min(c, target.GetCount());
    // Advances the new particles by the whole fixed steps in the event's age: 0.05 with a step of
    // 0.02 takes two steps and drops the remaining 0.01. An age of 0, as RaiseSubEmitterEvent
    // sets, takes none, and a fixed step near zero skips the loop instead of running it forever.
    for (float age = event.age; fixedDt > 0.0001f && fixedDt <= age; age -= fixedDt)
        child.Step(target, first, fixedDt);
}
} // namespace Tarne
