#pragma once
// The common base of a particle system's sixteen modules: an enabled flag, stored first in every
// module's record and followed by alignment to 4. Modules are plain parts of their system; they
// have no virtual operations beyond the destructor. Also the helpers the modules share.

#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector2f.h"

namespace Tarne
{
class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    template <class TransferFunction>
    void TransferBase(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }

    bool enabled;
};

// The frame values given in world space or in the emitter's frame are brought into the
// simulation's frame with: localToWorld (simulation in world, values local) or its affine inverse
// (simulation local, values in world). False and the identity when the two agree.
bool GetModuleFrame(bool simulationInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld, Matrix4x4f& matrix);
// Both directions: toValues brings simulation-frame vectors into the values' frame, back returns.
bool GetModuleFrames(bool simulationInWorld, bool valuesInWorld, const Matrix4x4f& localToWorld,
                     Matrix4x4f& toValues, Matrix4x4f& back);
// speed * scale + offset maps range.x to 0 and range.y to 1.
inline void GetSpeedRangeRemap(const Vector2f& range, float& scale, float& offset)
{
    scale = 1.0f / (range.y - range.x);
    offset = -range.x * scale;
}

// 0 at birth, 1 at death.
inline float NormalizedAge(const ParticleArrays& particles, int i)
{
    return (particles.startLifetime[i] - particles.lifetime[i]) / particles.startLifetime[i];
}
inline float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
} // namespace Tarne
