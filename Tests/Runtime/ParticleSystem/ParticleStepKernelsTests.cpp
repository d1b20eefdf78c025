#include "Runtime/ParticleSystem/ParticleStepKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Tarne
{
namespace
{
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const Vector3f& a, const Vector3f& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Eleven particles (two groups of four and a tail) whose lifetimes cover the cases of the living
// and the dying rule: well alive, exactly used up (0 lives), just short, NaN, already negative.
void Fill(ParticleArrays& p)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float lifetimes[] = {5.0f, 0.02f, 0.01f, 1.0f, nan, -1.0f, 3.0f, 0.019f, 2.0f, 0.5f, 0.0f};
    p.Resize(11);
    p.EnableAngularVelocity();
    for (int i = 0; i < 11; ++i)
    {
        const float f = static_cast<float>(i);
        p.position[i] = Vector3f(f * 0.37f - 1.0f, -0.0f, f * f * 0.11f);
        p.velocity[i] = Vector3f(0.3f * f, -1.7f + f, 0.0f);
        p.extraVelocity[i] = Vector3f(9.0f, 9.0f, 9.0f);
        p.lifetime[i] = lifetimes[i];
        p.rotation[i] = f;
        p.angularVelocity[i] = 4.0f;
    }
}
} // namespace

// The vector lanes against the module-by-module rule for every particle: the additions in
// order, the extra velocity cleared then added, ageing, and movement of the living only.
TEST(ParticleStepKernels, UniformStepDoesThePerParticleArithmeticBitForBit)
{
    struct Case
    {
        bool gravity, force, extra;
    };
    const float dt = 0.02f;
    for (const Case c : {Case{true, true, true}, Case{false, false, false}, Case{false, true, true}})
    {
        SCOPED_TRACE(testing::Message() << c.gravity << c.force << c.extra);
        UniformStepChanges changes;
        changes.gravity = Vector3f(0.0f, -9.81f * dt, 0.0f);
        changes.force = Vector3f(0.5f * dt, 0.0f, 0.25f * dt);
        changes.extra = Vector3f(0.0f, 0.1f, -0.0f);
        changes.hasGravity = c.gravity;
        changes.hasForce = c.force;
        changes.hasExtra = c.extra;
        ParticleArrays actual, expected;
        Fill(actual);
        Fill(expected);
        // Slot 0 is before the range and stays as it was.
        const int firstDead = StepUniformParticles(changes, actual, 1, 11, dt);
        int expectedFirstDead = 11;
        for (int i = 1; i < 11; ++i)
        {
            if (c.gravity)
                expected.velocity[i] += changes.gravity;
            expected.extraVelocity[i] = Vector3f(0, 0, 0);
            if (c.extra)
                expected.extraVelocity[i] += changes.extra;
            if (c.force)
                expected.velocity[i] += changes.force;
            expected.angularVelocity[i] = 0.0f;
            expected.lifetime[i] -= dt;
            if (expected.lifetime[i] < 0.0f)
            {
                expectedFirstDead = std::min(expectedFirstDead, i);
                continue;
            }
            expected.position[i] += (expected.velocity[i] + expected.extraVelocity[i]) * dt;
            expected.rotation[i] += expected.angularVelocity[i] * dt;
        }
        EXPECT_EQ(firstDead, expectedFirstDead);
        for (int i = 0; i < 11; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_TRUE(SameBits(actual.position[i], expected.position[i]));
            EXPECT_TRUE(SameBits(actual.velocity[i], expected.velocity[i]));
            EXPECT_TRUE(SameBits(actual.extraVelocity[i], expected.extraVelocity[i]));
            EXPECT_TRUE(SameBits(actual.lifetime[i], expected.lifetime[i]));
            EXPECT_TRUE(SameBits(actual.rotation[i], expected.rotation[i]));
            EXPECT_TRUE(SameBits(actual.angularVelocity[i], expected.angularVelocity[i]));
        }
    }
}

TEST(ParticleStepKernels, PositionBoundsFollowTheFirstAgainstEachLaterRule)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vector3f> points;
    for (int i = 0; i < 13; ++i)
        points.emplace_back(std::sin(1.3f * i) * 5.0f, std::cos(0.7f * i) * 3.0f - 1.0f, 0.25f * i * (i % 2 ? -1 : 1));
    const auto scalarRule = [](const Vector3f* p, int n, Vector3f& lo, Vector3f& hi) {
        lo = hi = p[0];
        for (int i = 1; i < n; ++i)
            for (int k = 0; k < 3; ++k)
            {
                lo[k] = p[i][k] < lo[k] ? p[i][k] : lo[k];
                hi[k] = p[i][k] > hi[k] ? p[i][k] : hi[k];
            }
    };
    // Every count up to three groups and a tail, so each lane and the tail hold the extremes.
    for (int n = 1; n <= 13; ++n)
    {
        SCOPED_TRACE(n);
        Vector3f lo, hi, wantLo, wantHi;
        GetPositionBounds(points.data(), n, lo, hi);
        scalarRule(points.data(), n, wantLo, wantHi);
        EXPECT_TRUE(SameBits(lo, wantLo));
        EXPECT_TRUE(SameBits(hi, wantHi));
    }
    // A NaN after the first is passed over; a NaN first stays.
    points[6].y = nan;
    Vector3f lo, hi;
    GetPositionBounds(points.data(), 13, lo, hi);
    EXPECT_FALSE(std::isnan(lo.y));
    EXPECT_FALSE(std::isnan(hi.y));
    points[0].x = nan;
    GetPositionBounds(points.data(), 13, lo, hi);
    EXPECT_TRUE(std::isnan(lo.x));
    EXPECT_TRUE(std::isnan(hi.x));
    EXPECT_FALSE(std::isnan(lo.z));
}
} // namespace Tarne
