#pragma once
// The particle subsystem's xorshift-128 generator. Values that must stay the same for a particle
// in every step come from a stream seeded anew with the particle's seed plus a per-property
// offset (ParticleRandom::ForParticle), so no per-particle generator state is kept.

#include <cstdint>
#include <cstring>

namespace Tarne
{
class ParticleRandom
{
public:
    // The state Seed(0) gives.
    constexpr ParticleRandom() : x(0), y(1), z(0x6C078966u), w(0x714ACB3Fu) {}
    explicit constexpr ParticleRandom(uint32_t seed) : ParticleRandom() { Seed(seed); }

    constexpr void Seed(uint32_t s)
    {
        x = s;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    constexpr uint32_t NextUInt()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // [0, 1]: the largest 23-bit value gives exactly 1.0 (the factor is one unit above 2^-23).
    static float ToFloat(uint32_t bits)
    {
        const uint32_t factorBits = 0x34000001u;
        float factor;
        std::memcpy(&factor, &factorBits, sizeof(factor));
        return static_cast<float>(bits & 0x7FFFFFu) * factor;
    }
    static constexpr uint32_t ToByte(uint32_t bits) { return (bits >> 15) & 0xFFu; }

    float NextFloat() { return ToFloat(NextUInt()); }
    uint32_t NextByte() { return ToByte(NextUInt()); }

    // The stream of one particle and property; the addition wraps at 2^32.
    static constexpr ParticleRandom ForParticle(uint32_t particleSeed, uint32_t offset)
    {
        return ParticleRandom(particleSeed + offset);
    }
    // The first value of that stream, the only one most properties draw.
    static float FirstFloat(uint32_t particleSeed, uint32_t offset)
    {
        ParticleRandom random(particleSeed + offset);
        return random.NextFloat();
    }

    uint32_t x, y, z, w;
};
} // namespace Tarne
