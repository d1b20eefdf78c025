#pragma once
// Lets the scene's wind zones push particles. The zones are sampled once per update on the main
// thread into the run state's table; the step only reads that table. No component registers wind
// zones in this program, so the table stays empty until one does.

#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"

namespace Tarne
{
// A wind zone as the module reads it. Kind 0 directional, 1 spherical.
struct WindZoneSample
{
    Vector3f position;
    Vector3f direction; // the zone transform's z axis, world space
    int kind = 0;
    float radius = 0.0f;
    float windMain = 0.0f;
    float windPulseMagnitude = 0.0f;
    float windPulseFrequency = 0.0f;
};

// The engine's wind zones, in registry order; empty in this program.
void GetWindZoneList(std::vector<WindZoneSample>& zones);

class ExternalForcesModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "ExternalForcesModule";
    static constexpr int kWordsPerZone = 10;

    ExternalForcesModule() : ParticleSystemModule(false) {}

    // time: the game time (active frame time plus offset, as float).
    static void CollectWindZones(ParticleSystemRunState& state, const std::vector<WindZoneSample>& zones, float time);
    void CollectWindZones(const ParticleSystemSettings& settings, ParticleSystemRunState& state) const;
    static void ReleaseWindZones(ParticleSystemRunState& state);
    void UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                    ParticleArrays& particles, int fromIndex, int toIndex, float dt) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }

    float multiplier = 1.0f;
};
} // namespace Tarne
