#pragma once
// Damps particle speed towards limits over normalised age: the length of the step's total velocity
// or each of its components. Only the persistent velocity absorbs the change.

#include "Runtime/ParticleSystem/MinMaxCurve.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"

namespace Tarne
{
class ClampVelocityModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "ClampVelocityModule";
    static constexpr uint32_t kRandomOffset = 0x13371337u;

    ClampVelocityModule() : ParticleSystemModule(false) {}

    void UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                    ParticleArrays& particles, int fromIndex, int toIndex) const;
    void CheckConsistency();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }

    MinMaxCurve x, y, z, magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false;
    float dampen = 1.0f; // share of the excess speed removed per step, 0..1
};
} // namespace Tarne
