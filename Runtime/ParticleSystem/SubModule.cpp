/*
 * Collects the systems fed by this one's particles and raises birth events while a particle's age
 * lies inside a sub emitter's emission window. The list methods build on GetSubEmitters, which
 * packs resolved references to the front, and UpdateStep works from the birth data held in the
 * system's run state.
 */
#include "Runtime/ParticleSystem/SubModule.h"

#include "Runtime/ParticleSystem/ParticleSystem.h"

#include <algorithm>

namespace Tarne
{
int SubModule::GetSubEmitters(int type, ParticleSystem* out[2]) const
{
    const PPtr<ParticleSystem>* slots = nullptr;
    const PPtr<ParticleSystem> birth[2] = {subEmitterBirth, subEmitterBirth1};
    const PPtr<ParticleSystem> collision[2] = {subEmitterCollision, subEmitterCollision1};
    const PPtr<ParticleSystem> death[2] = {subEmitterDeath, subEmitterDeath1};
    switch (type)
    {
    case kSubEmitterBirth:
        slots = birth;
        break;
    case kSubEmitterCollision:
        slots = collision;
        break;
    case kSubEmitterDeath:
        slots = death;
        break;
    default:
        return 0;
    }
    int n = 0;
    // Converting a slot to a pointer resolves it; null results are skipped, so out holds no gaps
    // and entries past the returned count are left unwritten.
    for (int k = 0; k < 2; ++k)
        if (ParticleSystem* system = slots[k])
            out[n++] = system;
    return n;
}

int SubModule::GetAllSubEmitters(ParticleSystem* out[6]) const
{
    int n = 0;
    // Relies on the three type values being consecutive. Each call appends after the previous
    // results, giving at most six.
    for (int type = kSubEmitterBirth; type <= kSubEmitterDeath; ++type)
        n += GetSubEmitters(type, out + n);
    return n;
}

int SubModule::CountSubEmitters(int type) const
{
    ParticleSystem* systems[2];
    return GetSubEmitters(type, systems);
}

void SubModule::UpdateStep(ParticleSystem& system, ParticleArrays& particles, int fromIndex, int toIndex,
                           float dt) const
{
    ParticleSystemRunState& state = system.GetState();
    // Index i goes out with each event, so it is kept within both the birth data and the
    // particles' accumulators.
    const int births = std::min<int>(static_cast<int>(state.birthData.size()), particles.accumulatorCount);
    for (int i = 0; i < births; ++i)
    {
        const SubEmitterData& data = state.birthData[static_cast<size_t>(i)];
        for (int k = fromIndex; k < toIndex; ++k)
        {
            // The age at the start of the step, less the delay. With start lifetime 5, remaining
            // 4.5, dt 0.1 and delay 0.3 this is 0.1. A particle born during the step counts from
            // age 0.
            const float t = std::max(0.0f, (particles.startLifetime[k] - particles.lifetime[k]) - dt) - data.startDelay;
            if (t >= 0.0f && t < data.lengthInSec)
                system.RaiseSubEmitterEvent(particles, kSubEmitterBirth, i, k, t, dt, data.lengthInSec);
        }
    }
}
} // namespace Tarne
