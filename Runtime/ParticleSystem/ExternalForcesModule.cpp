/*
 * Pushes particles with wind. CollectWindZones packs the zones into a flat float array in the run
 * state, with the pulse already worked into one strength per zone; UpdateStep then reads that
 * array and adds to the stored velocities, and ReleaseWindZones empties it. Collecting has to come
 * before the steps that are to feel the wind, and the word order written there must match the
 * order read in UpdateStep.
 */
#include "Runtime/ParticleSystem/ExternalForcesModule.h"

#include "Runtime/Input/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tarne
{
void GetWindZoneList(std::vector<WindZoneSample>& zones)
{
    zones.clear();
}

void ExternalForcesModule::CollectWindZones(ParticleSystemRunState& state, const std::vector<WindZoneSample>& zones,
                                            float time)
{
    state.windZoneCount = static_cast<int>(zones.size());
    state.windZones.assign(zones.size() * kWordsPerZone, 0.0f);
    for (size_t z = 0; z < zones.size(); ++z)
    {
        const WindZoneSample& zone = zones[z];
        float* w = state.windZones.data() + z * kWordsPerZone;
        // Three cosines of different frequency make the pulse irregular. At time 0 they are all 1,
        // so windMain 2 with pulse magnitude 0.5 gives 2 * (0.5 * 0.999 + 1), about 3.
        const float a = time * 3.1415927f * zone.windPulseFrequency;
        const float strength =
            zone.windMain *
            (zone.windPulseMagnitude * ((std::cos(a) + std::cos(0.05f * a) + std::cos(0.375f * a)) * 0.333f) + 1.0f);
        w[0] = zone.position.x, w[1] = zone.position.y, w[2] = zone.position.z;
        w[3] = zone.direction.x, w[4] = zone.direction.y, w[5] = zone.direction.z;
        // The bits of the integer are copied, not its value converted, so it must be read back
        // with memcpy as well.
        std::memcpy(&w[6], &zone.kind, sizeof(float));
        w[7] = zone.radius;
        w[8] = strength;
    }
}

void ExternalForcesModule::CollectWindZones(const ParticleSystemSettings&, ParticleSystemRunState& state) const
{
    std::vector<WindZoneSample> zones;
    GetWindZoneList(zones);
    // Without a time manager the pulse stays at its time 0 value.
    float time = 0.0f;
    if (const TimeManager* clock = GetTimeManager())
        time = static_cast<float>(clock->GetActiveTime().curFrameTime);
    CollectWindZones(state, zones, time);
}

void ExternalForcesModule::ReleaseWindZones(ParticleSystemRunState& state)
{
    state.windZones.clear();
    // UpdateStep loops by this count, so it must drop to zero together with the array.
    state.windZoneCount = 0;
}

void ExternalForcesModule::UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                      ParticleArrays& particles, int fromIndex, int toIndex, float dt) const
{
    Matrix4x4f m;
    m.SetIdentity();
    // Zones are stored in world space; for a system simulated in emitter space they are moved
    // there to match positions and velocities.
    if (settings.moveWithTransform)
        Matrix4x4f::InvertAffine(state.localToWorld, m);
    const Vector3f centre = (state.boundsMin + state.boundsMax) * 0.5f;
    const Vector3f extent = (state.boundsMax - state.boundsMin) * 0.5f;
    for (int z = 0; z < state.windZoneCount; ++z)
    {
        const float* w = state.windZones.data() + z * kWordsPerZone;
        int kind;
        std::memcpy(&kind, &w[6], sizeof(kind));
        const Vector3f p = m.MultiplyPoint3(Vector3f(w[0], w[1], w[2]));
        const Vector3f d = m.MultiplyVector3(Vector3f(w[3], w[4], w[5]));
        const float radius = w[7];
        const float s = w[8] * multiplier;
        if (kind == 0)
        {
            const Vector3f push = d * s * dt;
            for (int i = fromIndex; i < toIndex; ++i)
                particles.velocity[i] += push;
        }
        else if (kind == 1)
        {
            // Box-sphere test: squared distance from the centre to the box.
            float distance2 = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                // The gap is zero on an axis where the zone's centre lies within the box. With
                // centre 0 and extent 2, a zone at 5 has a gap of 3 and one at 1 has none.
                const float gap = std::max(0.0f, std::fabs(p[k] - centre[k]) - extent[k]);
                distance2 += gap * gap;
            }
            // The sphere misses the particle bounds, so the loop over particles can be skipped.
            if (distance2 > radius * radius)
                continue;
            for (int i = fromIndex; i < toIndex; ++i)
            {
                // Points from the particle to the zone, so a positive strength pulls inwards.
                const Vector3f delta = p - particles.position[i];
                const float n = Magnitude(delta);
                const Vector3f dir = n > 0.00001f ? delta / n : Vector3f(0, 0, 0);
                // The force falls off with the square of the distance: at half the radius 1 - 0.25
                // = 0.75 remains. The clamp makes it zero from the radius outwards, which replaces
                // a range test per particle.
                const float k = Clamp01(n / radius);
                particles.velocity[i] += dir * (s * (1.0f - k * k) * dt);
            }
        }
    }
}
} // namespace Tarne
