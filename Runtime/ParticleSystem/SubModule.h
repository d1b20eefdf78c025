#pragma once
// The systems fed by this system's particles: two at birth (emitting for as long as a particle
// lives), two at collision and two at death. References that do not resolve are left out of the
// lists, so the second slot of a type becomes index 0 when the first is empty.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"

namespace Tarne
{
class ParticleSystem;

class SubModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "SubModule";

    SubModule() : ParticleSystemModule(false) {}

    int GetSubEmitters(int type, ParticleSystem* out[2]) const;
    int GetAllSubEmitters(ParticleSystem* out[6]) const;
    int CountSubEmitters(int type) const;
    // Birth emission for [fromIndex, toIndex) of the system's main storage.
    void UpdateStep(ParticleSystem& system, ParticleArrays& particles, int fromIndex, int toIndex, float dt) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(subEmitterBirth, "subEmitterBirth");
        transfer.Transfer(subEmitterBirth1, "subEmitterBirth1");
        transfer.Transfer(subEmitterCollision, "subEmitterCollision");
        transfer.Transfer(subEmitterCollision1, "subEmitterCollision1");
        transfer.Transfer(subEmitterDeath, "subEmitterDeath");
        transfer.Transfer(subEmitterDeath1, "subEmitterDeath1");
    }

    PPtr<ParticleSystem> subEmitterBirth, subEmitterBirth1;
    PPtr<ParticleSystem> subEmitterCollision, subEmitterCollision1;
    PPtr<ParticleSystem> subEmitterDeath, subEmitterDeath1;
};
} // namespace Tarne
