#pragma once
// Render-side sizes: SizeModule scales by a curve over normalised age, SizeBySpeedModule by a
// curve over speed mapped through a range. Both multiply the renderer's size buffer.

#include "Runtime/ParticleSystem/ColorModules.h"
#include "Runtime/ParticleSystem/MinMaxCurve.h"

namespace Tarne
{
class SizeModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "SizeModule";
    static constexpr uint32_t kRandomOffset = 0x8D2C8431u;

    SizeModule() : ParticleSystemModule(false) {}
    void Evaluate(const ParticleArrays& particles, float* sizes, int first, int end) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }

    MinMaxCurve curve;
};

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "SizeBySpeedModule";
    static constexpr uint32_t kRandomOffset = 0xF3857F6Fu;

    SizeBySpeedModule() : ParticleSystemModule(false) {}
    void Evaluate(const ParticleArrays& particles, float* sizes, int first, int end) const;
    void CheckConsistency() { range.x = std::min(range.x, range.y - 0.001f); }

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
