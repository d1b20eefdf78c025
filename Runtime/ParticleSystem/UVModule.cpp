/*
 * Turns each particle's age into a position on a texture sheet, written as a fraction of the whole
 * sheet. Evaluate either runs over all tiles or stays within one row, fixed or picked from the
 * particle's seed. It divides by the tile counts, so CheckConsistency must have made them at least
 * 1.
 */
#include "Runtime/ParticleSystem/UVModule.h"

#include "Runtime/ParticleSystem/ParticleRandom.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
void UVModule::Evaluate(const ParticleArrays& particles, float* frames, int first, int end) const
{
    // The share of the sheet one row takes: 4 by 2 tiles give 4 * 0.125 = 0.5, so row 1 starts at
    // 0.5.
    const float rowSpan = static_cast<float>(tilesX) * (1.0f / static_cast<float>(tilesX * tilesY));
    const float fixedStart = rowSpan * std::floor(static_cast<float>(tilesY) * (rowSpan * static_cast<float>(rowIndex)));
    for (int i = first; i < end; ++i)
    {
        const float r = ParticleRandom::FirstFloat(particles.seed[i], kRandomOffset);
        const float x = cycles * frameOverTime.Evaluate(NormalizedAge(particles, i), r);
        // Keeping the fraction restarts the animation each cycle: 3 cycles at curve value 0.5 give
        // 1.5, so 0.5. A whole number wraps to 0.
        const float f = x - std::floor(x);
        if (animationType == 0)
        {
            frames[i] = f;
            continue;
        }
        if (randomRow)
        {
            // The draw reaches 1.0, which would name the row past the last one.
            const float r2 = ParticleRandom::FirstFloat(particles.seed[i], kRowRandomOffset);
            const float row = std::min(std::floor(static_cast<float>(tilesY) * r2), static_cast<float>(tilesY - 1));
            const float start = rowSpan * row;
            frames[i] = start * (1.0f - f) + f * (rowSpan + start);
        }
        else
        {
            frames[i] = (rowSpan + fixedStart) * f + fixedStart * (1.0f - f);
        }
    }
}

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, 0, 1);
    tilesX = tilesX < 2 ? 1 : tilesX;
    tilesY = tilesY < 2 ? 1 : tilesY;
    // A sheet larger than this has no meaning and its tile count would overflow.
    tilesX = std::min(tilesX, 4096);
    tilesY = std::min(tilesY, 4096);
    cycles = cycles >= 2.0f ? std::trunc(std::min(cycles, 1.0e6f)) : 1.0f;
    // Must follow the tilesY limits, which set its upper bound.
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.scalar = !(frameOverTime.scalar >= 0.0f) ? 0.0f : std::min(frameOverTime.scalar, 1.0f);
    // Comes last so that the caches reflect the clamped scalar.
    frameOverTime.BuildCaches();
}
} // namespace Tarne
