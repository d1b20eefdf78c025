#pragma once
// Render-side tints: ColorModule by a gradient over normalised age, ColorBySpeedModule by a
// gradient over speed mapped through a range. Neither changes the stored particle colour; each
// multiplies the renderer's colour buffer.

#include "Runtime/ParticleSystem/MinMaxGradient.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

namespace Tarne
{
// The node flag the by-speed modules' "range" carries in type trees.
constexpr uint32_t kSpeedRangeNodeFlag = 0x200000;

class ColorModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "ColorModule";
    static constexpr uint32_t kRandomOffset = 0x591BC05Cu;

    ColorModule() : ParticleSystemModule(false) {}
    void ApplyColors(const ParticleArrays& particles, ColorRGBA32* colors, int fromIndex, int toIndex) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
    }

    MinMaxGradient gradient;
};

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "ColorBySpeedModule";
    static constexpr uint32_t kRandomOffset = 0x40EB95E4u;

    ColorBySpeedModule() : ParticleSystemModule(false) {}
    void ApplyColors(const ParticleArrays& particles, ColorRGBA32* colors, int fromIndex, int toIndex) const;
    void CheckConsistency() { range.x = std::min(range.x, range.y - 0.001f); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", kSpeedRangeNodeFlag);
    }

    MinMaxGradient gradient;
    Vector2f range = Vector2f(0, 1);
};
} // namespace Tarne
