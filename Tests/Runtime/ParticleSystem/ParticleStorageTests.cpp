#include "Runtime/ParticleSystem/ParticleArrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
// n particles whose position x and seed are their slot number.
void Fill(ParticleArrays& p, int n)
{
    p.Resize(n);
    for (int i = 0; i < n; ++i)
    {
        p.position[i] = Vector3f(float(i), 0, 0);
        p.velocity[i] = p.extraVelocity[i] = Vector3f(0, 0, 0);
        p.rotation[i] = p.size[i] = 0;
        p.color[i] = ColorRGBA32(255, 255, 255, 255);
        p.seed[i] = uint32_t(i);
        p.lifetime[i] = p.startLifetime[i] = 1;
    }
}
} // namespace

TEST(ParticleStorage, OptionalArraysStartZeroedAndFollowTheCount)
{
    ParticleArrays p;
    Fill(p, 5);
    p.EnableAngularVelocity();
    p.EnableRotationAxis();
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(p.angularVelocity[i], 0.0f);
        EXPECT_EQ(p.rotationAxis[i].y, 1.0f);
    }
    p.SetAccumulatorCount(1);
    p.subEmitAccumulators[0][2] = 0.5f;
    p.SetAccumulatorCount(2);
    EXPECT_EQ(p.subEmitAccumulators[0][2], 0.5f); // only the second array is zero-filled
    EXPECT_EQ(p.subEmitAccumulators[1][2], 0.0f);
    p.SetAccumulatorCount(0);
    p.SetAccumulatorCount(1);
    EXPECT_EQ(p.subEmitAccumulators[0][2], 0.0f); // zero-filled anew
    p.Resize(8);
    EXPECT_TRUE(p.Validate());
    EXPECT_EQ(p.angularVelocity.size(), 8u);
    EXPECT_EQ(p.subEmitAccumulators[1].size(), 5u); // beyond the count in use: left alone
}

TEST(ParticleStorage, SwapCopyAndCopyFrom)
{
    ParticleArrays a, b;
    Fill(a, 3);
    a.Swap(0, 2);
    EXPECT_EQ(a.seed[0], 2u);
    EXPECT_EQ(a.seed[2], 0u);
    a.CopyParticle(1, 0);
    EXPECT_EQ(a.position[1].x, 2.0f);
    // An empty source copies nothing, even at a slot past the target's count.
    a.CopyFrom(b, 10, false, false);
    EXPECT_EQ(a.GetCount(), 3);
    Fill(b, 2);
    a.Resize(5);
    a.CopyFrom(b, 3, false, false);
    EXPECT_EQ(a.seed[3], 0u);
    EXPECT_EQ(a.seed[4], 1u);
}

TEST(ParticleStorage, BoundStorageMovesOutWhenItGrows)
{
    ParticleArrays p;
    Fill(p, 4);
    std::vector<uint8_t> block(p.GetBlockSize(4), 0);
    p.BindToBlock(block.data(), 4);
    EXPECT_TRUE(p.position.IsBorrowed());
    p.position[1] = Vector3f(7, 0, 0);
    EXPECT_EQ(reinterpret_cast<const Vector3f*>(block.data())[1].x, 7.0f);
    p.Resize(6);
    EXPECT_FALSE(p.position.IsBorrowed());
    EXPECT_EQ(p.position[1].x, 7.0f); // carried over
    p.position[1] = Vector3f(9, 0, 0);
    EXPECT_EQ(reinterpret_cast<const Vector3f*>(block.data())[1].x, 7.0f); // the block is left alone
    EXPECT_TRUE(p.Validate());
}

TEST(ParticleStorage, GrowsGeometricallyUpToTheLimit)
{
    ParticleArrays p;
    p.SetGrowthLimit(1000);
    int reallocations = 0;
    uint32_t capacity = 0;
    for (int n = 1; n <= 1000; ++n)
    {
        p.Resize(n);
        if (p.GetCapacity() != capacity)
            ++reallocations, capacity = p.GetCapacity();
    }
    EXPECT_LE(reallocations, 8);
    EXPECT_EQ(p.GetCapacity(), 1000u); // never past the cap
    p.Resize(10);
    EXPECT_EQ(p.GetCapacity(), 1000u); // shrinking keeps the capacity
}
} // namespace Tarne
