/*
 * Tints a colour buffer by multiplying each entry with a gradient sample. Both modules share one
 * loop and differ in the parameter they pass to it: normalised age or remapped speed.
 */
#include "Runtime/ParticleSystem/ColorModules.h"

#include "Runtime/ParticleSystem/ParticleRandom.h"

namespace Tarne
{
namespace
{
template <class Parameter>
void MultiplyByGradient(const MinMaxGradient& gradient, uint32_t offset, const ParticleArrays& particles,
                        ColorRGBA32* colors, int fromIndex, int toIndex, Parameter&& parameter)
{
    const bool random = gradient.NeedsRandom();
    for (int i = fromIndex; i < toIndex; ++i)
    {
        // The generator is rebuilt from the particle's seed on each call, so a particle keeps its
        // random byte from frame to frame instead of flickering.
        const uint32_t k = random ? ParticleRandom(particles.seed[i] + offset).NextByte() : 0u;
        colors[i] = MultiplyColor(colors[i], gradient.Evaluate(parameter(i), k));
    }
}
} // namespace

void ColorModule::ApplyColors(const ParticleArrays& particles, ColorRGBA32* colors, int fromIndex, int toIndex) const
{
    MultiplyByGradient(gradient, kRandomOffset, particles, colors, fromIndex, toIndex,
                       [&](int i) { return NormalizedAge(particles, i); });
}

void ColorBySpeedModule::ApplyColors(const ParticleArrays& particles, ColorRGBA32* colors, int fromIndex,
                                     int toIndex) const
{
    float scale, offset;
    GetSpeedRangeRemap(range, scale, offset);
    MultiplyByGradient(gradient, kRandomOffset, particles, colors, fromIndex, toIndex, [&](int i) {
        // Speeds outside the range are clamped and take the colour at the gradient's nearer end.
        return Clamp01(offset + scale * Magnitude(particles.velocity[i] + particles.extraVelocity[i]));
    });
}
} // namespace Tarne
