// Advancing a system by any time on demand, prewarm, the procedural mode (emission recorded as
// batches and particles rebuilt analytically once at the end) and culling while invisible.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
float FixedDeltaTime()
{
    const TimeManager* clock = GetTimeManager();
    return clock != nullptr ? clock->GetFixedDeltaTime() : 0.02f;
}

double CurrentTime()
{
    const TimeManager* clock = GetTimeManager();
    return clock != nullptr ? clock->GetCurTime() : 0.0;
}
} // namespace

// Without restart the living particles are advanced by t; with it the system is rebuilt as it
// would look t seconds after its start. Both completed paths end with playing off and the system
// out of the playing list, so the frame update leaves the result alone and a caller that wants it
// to run on must call Play.
void ParticleSystem::Simulate(float t, bool restart)
{
    ParticleSystemRunState& state = *m_State;
    if (!restart)
    {
        state.playing = true;
        UpdateWithTime(t, true, false);
        state.playing = false;
        state.needRestart = false;
        RemoveFromPlayingList();
        return;
    }
    ResetSeeds();
    state.needRestart = state.stopEmitting = true;
    Clear(true);
    Play(false);
    if (state.delayRemaining > 0.0f)
    {
        // The start delay uses up the time first. A delay of 2 with t = 5 leaves 3 seconds to
        // simulate; a delay of 5 with t = 2 leaves a delay of 3 and nothing to simulate.
        const float d = state.delayRemaining - t;
        state.delayRemaining = std::max(0.0f, d);
        t = d > -0.0f ? 0.0f : -d;
    }
    float simulated = 0.0f;
    if (!PrepareSimulate(t, simulated))
    {
        state.needRestart = state.stopEmitting = true;
        Clear(true);
        return;
    }
    // Only the last stretch is simulated, not all of t; PrepareSimulate has already set the clock
    // and the emission fraction to where that stretch begins.
    UpdateWithTime(simulated, true, IsProcedural());
    state.playing = false;
    state.needRestart = false;
    RemoveFromPlayingList();
}

void ParticleSystem::UpdateWithTime(float t, bool fixed, bool procedural)
{
    // The whole update runs here on the calling thread, so sub-emitter events must go straight to
    // the child's pending storage instead of being queued.
    m_State->inJobUpdate = false;
    PreUpdate(t, fixed);
    Update(m_Particles, t, fixed, procedural, 0);
    EndUpdate();
}

// Gives the longest summed lifetime along any chain of children followed, not counting this
// system's own lifetime. A child living 2 seconds whose own child lives 3 gives 5. The visited
// list ends the recursion when systems refer back to each other.
float ParticleSystem::GetLongestSubEmitterChain(float base, std::vector<const ParticleSystem*>& visited) const
{
    if (!subModule->enabled)
        return 0.0f;
    visited.push_back(this);
    ParticleSystem* children[6];
    const int n = subModule->GetAllSubEmitters(children);
    float longest = 0.0f;
    for (int k = 0; k < n; ++k)
    {
        const ParticleSystem* child = children[k];
        if (std::find(visited.begin(), visited.end(), child) != visited.end())
            continue;
        const float reach = base + child->initialModule.startLifetime.GetMax();
        longest = std::max({longest, reach, child->GetLongestSubEmitterChain(reach, visited)});
    }
    return longest;
}

// Replaces a long simulation by its last W seconds, W being the longer of the particle lifetime
// and the sub-emitter chain. With a lifetime of 3, a cycle of 5, a fixed step of 0.02 and t =
// 10.01, it simulates 3.01 seconds beginning at 7, which is time 2 in the cycle.
bool ParticleSystem::PrepareSimulate(float t, float& simulated)
{
    ParticleSystemRunState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    const float F = FixedDeltaTime();
    const float L = initialModule.startLifetime.GetMax();
    const float C = settings.lengthInSec;
    // A one-shot system has emitted its last particle by C, and that particle is gone after L more
    // seconds.
    if (!settings.looping && L + C < t)
        return false;
    std::vector<const ParticleSystem*> visited;
    const float W = std::max(L, GetLongestSubEmitterChain(0.0f, visited));
    // The part of t that does not fill a whole fixed step is added to the simulated stretch, so
    // that the stretch still ends at t.
    const float r = F > 0.0f ? std::fmod(t, F) : 0.0f;
    simulated = W + r;
    const float s = t - W - r;
    float start, span, direction;
    if (!settings.prewarm)
    {
        // When t is shorter than the window, everything is simulated from 0: t = 1 with W = 3
        // gives 1 second starting at 0.
        simulated = std::min(simulated, t);
        start = std::max(0.0f, s);
        span = start;
        direction = 1.0f;
    }
    else
    {
        span = std::fabs(s);
        direction = s < 0.0f ? -1.0f : 1.0f;
        // Raised by whole cycles until not negative, in one division.
        start = s < 0.0f ? s + C * std::ceil(-s / C) : s;
    }
    state.time = std::fmod(start, C);
    EmissionState scratch;
    int steps = 0;
    // The lower limit on F and the step cap keep this loop finite, and the small tolerance stops
    // rounding from adding a step at the end.
    if (emissionModule.enabled && F > 0.0001f)
        for (float x = start; x + 0.0001f < start + span && steps < 1000000; x += F, ++steps)
        {
            int spread = 0;
            // Only the fraction left in scratch is wanted; the returned counts are dropped and no
            // particle is made.
            emissionModule.Emit(scratch, spread, Vector3f(0, 0, 0), std::fmod(x, C), std::fmod(x + F, C), F, C);
        }
    float fraction = steps > 0 ? scratch.fraction : 0.0f;
    if (direction < 0.0f)
        fraction = 1.0f - fraction;
    state.emissionState.fraction = fraction + 0.0001f;
    return true;
}

void ParticleSystem::AutoPrewarm()
{
    // Zero seconds is enough, because PrepareSimulate still simulates a full window before time
    // zero when prewarm is on.
    if (m_Settings->prewarm && m_Settings->looping)
        Simulate(0.0f, true);
}

bool ParticleSystem::IsProcedural() const
{
    // MakeSubEmitterData sets proceduralInvalid on children, since particles handed over by a
    // parent are in no emission record and a rebuild would lose them.
    return GetRendererValues().renderMode != 1 && m_State->supportsProcedural && !m_State->proceduralInvalid;
}

// Accepts only setups where a particle's state follows from its age alone. Anything that depends
// on earlier steps, on the distance travelled or on where the emitter used to be rules it out,
// because the replay records keep none of that.
bool ParticleSystem::SupportsProcedural() const
{
    const int lifetimeState = initialModule.startLifetime.minMaxState;
    if (!m_Settings->moveWithTransform || (lifetimeState != kMinMaxScalar && lifetimeState != kMinMaxCurve) ||
        emissionModule.EmitsByDistance())
        return false;
    if (externalForcesModule->enabled || clampVelocityModule->enabled || rotationBySpeedModule->enabled ||
        collisionModule->enabled || subModule->enabled)
        return false;
    if (rotationModule->enabled && !rotationModule->curve.FitsPolynomial())
        return false;
    if (velocityModule->enabled && !(velocityModule->x.FitsPolynomial() && velocityModule->y.FitsPolynomial() &&
                                     velocityModule->z.FitsPolynomial()))
        return false;
    if (forceModule->enabled && (forceModule->randomizePerFrame || !(forceModule->x.FitsPolynomial() &&
                                                                     forceModule->y.FitsPolynomial() &&
                                                                     forceModule->z.FitsPolynomial())))
        return false;
    return true;
}

void ParticleSystem::CullIfInvisible()
{
    // Other systems are left running, as ResumeAfterCull could not rebuild them.
    if (!m_State->culled && IsProcedural())
        Cull();
}

void ParticleSystem::Cull()
{
    if (!IsWorldPlaying())
        return;
    m_State->culled = true;
    Clear(false);
    m_State->cullTime = CurrentTime();
    RemoveFromPlayingList();
}

void ParticleSystem::ResumeAfterCull()
{
    ParticleSystemRunState& state = *m_State;
    if (!state.culled)
        return;
    state.culled = false;
    if (state.playing && IsWorldPlaying() && IsProcedural())
    {
        const float elapsed = static_cast<float>(CurrentTime() - state.cullTime);
        // Turns the clock back into total running time: time 1.5 after 2 loops of 5 seconds and 4
        // seconds culled gives 15.5. Play has to follow because Simulate ends with playing off.
        Simulate(state.time + static_cast<float>(state.loopCount) * m_Settings->lengthInSec + elapsed, true);
        Play(true);
    }
}

void ParticleSystem::AddReplayRecord(float t1, float step, int n, int spread)
{
    ParticleSystemRunState& state = *m_State;
    int64_t total = 0;
    for (const EmitReplayRecord& record : state.emitReplay)
        total += record.count;
    // Trims the batch so that all records together stay within the maximum: with 90 recorded, 25
    // asked for and a limit of 100, count becomes 10. A full system adds no record.
    const int64_t allowed = std::min<int64_t>(initialModule.maxNumParticles, total + n);
    if (allowed <= total)
        return;
    EmitReplayRecord record;
    record.time = t1;
    record.phase = state.emissionState.fraction;
    record.interval = step * state.emissionState.spacing;
    record.count = static_cast<int>(allowed - total);
    record.spread = spread;
    state.emitReplay.push_back(record);
}

void ParticleSystem::RegenerateProcedural()
{
    ParticleSystemRunState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    // Every rebuild starts from nothing and recreates all particles from the records, so changes
    // made to them between rebuilds are lost.
    m_Particles.Resize(0);
    const Vector3f g = initialModule.GetGravity(settings, state);
    const Matrix4x4f matrix = settings.moveWithTransform ? IdentityMatrix4x4() : state.localToWorld;
    for (size_t r = 0; r < state.emitReplay.size();)
    {
        const EmitReplayRecord record = state.emitReplay[r];
        const int from = m_Particles.GetCount();
        initialModule.StartReplayedParticles(settings, state, m_Particles, record);
        const int count = m_Particles.GetCount();
        if (shapeModule.enabled)
            shapeModule.StartParticles(settings, state, m_Particles, matrix, from, record.time);
        const float t = record.time / settings.lengthInSec;
        for (int i = from; i < count; ++i)
        {
            // The random value comes from the particle's own seed, so the particle keeps its speed
            // from one rebuild to the next.
            const float rs = ParticleRandom::FirstFloat(m_Particles.seed[i], InitialModule::kStartSpeedRandomOffset);
            m_Particles.velocity[i] = m_Particles.velocity[i] * initialModule.startSpeed.Evaluate(t, rs);
            // The record's age plus the particle's place in its step: what its lifetime has lost.
            const float a = m_Particles.startLifetime[i] - m_Particles.lifetime[i];
            // Must use the launch velocity, before the next line adds gravity. With a = 2, an
            // upward speed of 5 and gravity of -10, the height changes by 10 - 20 = -10 and the
            // speed becomes -15.
            m_Particles.position[i] += m_Particles.velocity[i] * a + g * (0.5f * a * a);
            m_Particles.velocity[i] += g * a;
        }
        if (count == from)
        {
            // A record that yields no particles is replaced by the last one, and r stays put so
            // that the moved record is processed too. Dropping it also frees its count for
            // AddReplayRecord.
            state.emitReplay[r] = state.emitReplay.back();
            state.emitReplay.pop_back();
            continue;
        }
        ++r;
    }
    if (rotationModule->enabled)
        rotationModule->UpdateProcedural(m_Particles);
    if (velocityModule->enabled)
        velocityModule->UpdateProcedural(settings, state, m_Particles);
    if (forceModule->enabled)
        forceModule->UpdateProcedural(settings, state, m_Particles);
}
} // namespace Tarne
