#pragma once
// Lane-by-lane comparisons of the runtime's vectors, and of rotations up to the quaternion's sign.

#include "Runtime/Velkado/XformMath.h"

#include <gtest/gtest.h>

namespace velkado::TestSupport
{
inline void ExpectNear(const math::float4& expected, const math::float4& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

inline void ExpectSameRotation(const math::float4& expected, const math::float4& actual, float tolerance = 1e-5f)
{
    ExpectNear(expected, math::Dot4(expected, actual) < 0.0f ? -actual : actual, tolerance);
}
} // namespace velkado::TestSupport
