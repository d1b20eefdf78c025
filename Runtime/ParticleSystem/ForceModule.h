#pragma once
// Accelerates particles by a force per axis over normalised age, in the emitter's frame or in
// world space; its random part is fixed per particle or drawn anew at every step.

#include "Runtime/ParticleSystem/MinMaxCurve.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"
#include "Runtime/Utilities/MinMaxAABB.h"

namespace Tarne
{
class ForceModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "ForceModule";
    static constexpr uint32_t kRandomOffset = 0x12460F3Bu;

    ForceModule() : ParticleSystemModule(false) {}

    void UpdateStep(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                    ParticleArrays& particles, int fromIndex, int toIndex, float dt);
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                          ParticleArrays& particles) const;
    void GetProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const;
    // True when every particle's velocity changes by the same amount over dt (three constants
    // drawn once), which is then dv.
    bool GetUniformVelocityChange(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                  float dt, Vector3f& dv) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    ParticleRandom random; // serves randomizePerFrame only; never reseeded
};

// The per-step value of three axis curves by the shared loop rule of the velocity and force
// modules: constants without draws; all cached and all random blended; all cached otherwise the
// max caches; else the key-framed rule.
struct AxisCurves
{
    const MinMaxCurve* curves[3];

    bool AllScalar() const;
    bool AllOptimized() const;
    bool AllRandom() const;
    Vector3f Evaluate(int loop, float t, const float r[3]) const;
    // The loop Evaluate runs for every particle of one call.
    int ChooseLoop() const;
};

// Integrated effect of three axis curves at normalised age t with the particle's draws.
void IntegrateAxisCurves(const AxisCurves& axes, float t, const float r[3], Vector3f* firstIntegral,
                         Vector3f* secondIntegral);
// The box a displacement by the axis curves' first (or second) integral reaches within lifetime,
// carried into the emitter's frame when the curves are in world space.
MinMaxAABB AxisDisplacementBox(const AxisCurves& axes, float lifetime, bool doubleIntegral, bool inWorldSpace,
                               const Matrix4x4f& localToWorld);
// A min/max box carried through an affine matrix as centre and extents.
MinMaxAABB TransformBox(const MinMaxAABB& box, const Matrix4x4f& matrix);
} // namespace Tarne
