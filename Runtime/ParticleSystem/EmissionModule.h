#pragma once
// How many particles a system starts per step: a rate per second of cycle time or per unit of
// distance the emitter moved, plus up to four bursts at fixed cycle times. It only counts; the
// system grows the storage and starts them.

#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"

namespace Tarne
{
class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "EmissionModule";

    EmissionModule() : ParticleSystemModule(true) {}

    // Particles to start between the cycle times fromTime and toTime (toTime < fromTime: the
    // cycle wrapped), bursts included; spread receives the rate-driven part.
    static int Emit(const EmissionData& data, EmissionState& state, int& spread, const Vector3f& emitterVelocity,
                    float fromTime, float toTime, float dt, float lengthInSec);
    int Emit(EmissionState& state, int& spread, const Vector3f& emitterVelocity, float fromTime, float toTime,
             float dt, float lengthInSec) const
    {
        return Emit(data, state, spread, emitterVelocity, fromTime, toTime, dt, lengthInSec);
    }
    static int CountBursts(const EmissionData& data, float fromTime, float toTime);
    bool EmitsByDistance() const { return data.type != 0; }
    void CheckConsistency();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    EmissionData data;
};

template <class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(data.type, "m_Type");
    transfer.Transfer(data.rate, "rate");
    static const char* const kCountNames[] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kTimeNames[] = {"time0", "time1", "time2", "time3"};
    for (int k = 0; k < 4; ++k)
        transfer.Transfer(data.burstCount[k], kCountNames[k]);
    for (int k = 0; k < 4; ++k)
        transfer.Transfer(data.burstTime[k], kTimeNames[k]);
    transfer.Transfer(data.burstSlots, "m_BurstCount");
    transfer.Align();
}
} // namespace Tarne
