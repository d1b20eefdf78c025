/*
 * Pins the seeding, the float and byte mapping and the per-particle streams of ParticleRandom to
 * exact values, so that a change to its arithmetic shows up as a failed comparison.
 */
#include "Runtime/ParticleSystem/ParticleRandom.h"

#include <gtest/gtest.h>

namespace Tarne
{
TEST(ParticleRandom, SeedZeroIsTheDefaultState)
{
    const ParticleRandom fresh;
    ParticleRandom seeded;
    seeded.Seed(0);
    EXPECT_EQ(fresh.x, 0u);
    EXPECT_EQ(fresh.y, 1u);
    EXPECT_EQ(fresh.z, 0x6C078966u);
    EXPECT_EQ(fresh.w, 0x714ACB3Fu);
    EXPECT_EQ(seeded.x, fresh.x);
    EXPECT_EQ(seeded.w, fresh.w);
    // The written-out forms of the seeding.
    ParticleRandom other(12345u);
    // Each word is the one before times 1812433253 plus 1, modulo 2^32; for z that multiplies out
    // to seed * 88293849 + 1812433254, and unsigned wrap-around keeps both forms equal.
    EXPECT_EQ(other.y, 12345u * 1812433253u + 1u);
    EXPECT_EQ(other.z, 12345u * 88293849u + 1812433254u);
    EXPECT_EQ(other.w, 12345u * 1790253981u + 1900727103u);
}

TEST(ParticleRandom, LargestDrawIsExactlyOne)
{
    EXPECT_EQ(ParticleRandom::ToFloat(0x7FFFFFu), 1.0f);
    EXPECT_EQ(ParticleRandom::ToFloat(0xFF7FFFFFu), 1.0f); // only the low 23 bits count
    // The divisor is 0x7FFFFF, not 2^23, so 8388606 / 8388607 is the largest draw below one.
    EXPECT_FLOAT_EQ(ParticleRandom::ToFloat(0x7FFFFEu), 0.99999988f);
    EXPECT_EQ(ParticleRandom::ToFloat(0), 0.0f);
    EXPECT_EQ(ParticleRandom::ToByte(0xFFu << 15), 0xFFu);
}

TEST(ParticleRandom, StreamsRepeatPerParticleAndOffset)
{
    ParticleRandom a = ParticleRandom::ForParticle(99, 0x12460F3Bu);
    ParticleRandom b = ParticleRandom::ForParticle(99, 0x12460F3Bu);
    ParticleRandom c = ParticleRandom::ForParticle(99, 0x13371337u);
    for (int i = 0; i < 4; ++i)
    {
        const uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        EXPECT_NE(va, c.NextUInt());
    }
    // The offset wraps at 2^32.
    EXPECT_EQ(ParticleRandom::FirstFloat(0xFFFFFFFFu, 2u), ParticleRandom::FirstFloat(1u, 0u));
}
} // namespace Tarne
