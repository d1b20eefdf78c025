#pragma once
// Spin: RotationModule adds an angular speed over normalised age, RotationBySpeedModule one over
// speed mapped through a range, both to the step's angular velocity (radians per second). Without
// the angular velocity array they do nothing.

#include "Runtime/ParticleSystem/ColorModules.h"
#include "Runtime/ParticleSystem/MinMaxCurve.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"

namespace Tarne
{
class RotationModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "RotationModule";
    static constexpr uint32_t kRandomOffset = 0x6AED452Eu;

    RotationModule() : ParticleSystemModule(false) {}
    void UpdateStep(ParticleArrays& particles, int fromIndex, int toIndex) const;
    void UpdateProcedural(ParticleArrays& particles) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }

    MinMaxCurve curve;
};

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "RotationBySpeedModule";
    static constexpr uint32_t kRandomOffset = 0xDEC4AEA1u;

    RotationBySpeedModule() : ParticleSystemModule(false) {}
    void UpdateStep(ParticleArrays& particles, int fromIndex, int toIndex) const;
    void CheckConsistency() { range.y = std::max(range.y, range.x + 0.001f); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kSpeedRangeNodeFlag);
    }

    MinMaxCurve curve;
    Vector2f range = Vector2f(0, 1);
};
} // namespace Tarne
