#pragma once
// Adds a velocity per axis over normalised age to the step's extra velocity, so it moves the
// particle only while it is given and never accumulates.

#include "Runtime/ParticleSystem/ForceModule.h"

namespace Tarne
{
class VelocityModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "VelocityModule";
    static constexpr uint32_t kRandomOffset = 0xE0FBD834u;

    VelocityModule() : ParticleSystemModule(false) {}

    void UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                    ParticleArrays& particles, int fromIndex, int toIndex) const;
    // True when every particle gets the same velocity this step (three constants), which is then v.
    bool GetUniformVelocity(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                            Vector3f& v) const;
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                          ParticleArrays& particles) const;
    void GetProceduralBounds(MinMaxAABB& box, const Matrix4x4f& emitterMatrix, float maxLifetime) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
};
} // namespace Tarne
