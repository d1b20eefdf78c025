#pragma once
// Texture sheet animation: a frame value per particle, a position in the whole sheet between 0 and
// 1, which the vertex generation turns into tiles. Rows count from the top of the texture.

#include "Runtime/ParticleSystem/MinMaxCurve.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"

namespace Tarne
{
class UVModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "UVModule";
    static constexpr uint32_t kRandomOffset = 0x13740583u;
    static constexpr uint32_t kRowRandomOffset = 0xAF502044u;

    UVModule() : ParticleSystemModule(false) {}

    void GetTiles(int& x, int& y) const
    {
        x = tilesX;
        y = tilesY;
    }
    void Evaluate(const ParticleArrays& particles, float* frames, int first, int end) const;
    void CheckConsistency();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }

    MinMaxCurve frameOverTime;
    int tilesX = 1;
    int tilesY = 1;
    int animationType = 0; // 0 whole sheet, 1 single row
    int rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;
};
} // namespace Tarne
