/*
 * Widens matrices to double and multiplies them there, builds Euler rotations, compares vectors by
 * component, and draws random floats, indices, matrices and rotations. A Random object keeps one
 * engine for all its draws, so adding or removing a draw in a test changes every later value it
 * sees.
 */
#pragma once
// Small fixtures shared by the math tests: deterministic random values and double-precision
// reference arithmetic to compare the single-precision code against.

#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace Tarne::MathTest
{
using Matrix4d = std::array<double, 16>; // column-major like Matrix4x4f
using Matrix3d = std::array<double, 9>;

inline Matrix4d ToDouble(const Matrix4x4f& m)
{
    Matrix4d d;
    for (int i = 0; i < 16; ++i)
        d[i] = m.m_Data[i];
    return d;
}

inline Matrix4d Multiply(const Matrix4d& a, const Matrix4d& b)
{
    // The braces zero the sum before the loops add to it. With column-major storage, a[k * 4 +
    // row] walks along a row of a and b[c * 4 + k] down a column of b.
    Matrix4d r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
}

inline Matrix3d Multiply(const Matrix3d& a, const Matrix3d& b)
{
    Matrix3d r{};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 3; ++k)
                r[c * 3 + row] += a[k * 3 + row] * b[c * 3 + k];
    return r;
}

// Ry(y)·Rx(x)·Rz(z) in double.
inline Matrix3d EulerMatrix(double x, double y, double z)
{
    // Each group of three is a column, and angles are in radians: x = π/2 turns the y axis into
    // (0, 0, 1).
    const Matrix3d rx = {1, 0, 0, 0, std::cos(x), std::sin(x), 0, -std::sin(x), std::cos(x)};
    const Matrix3d ry = {std::cos(y), 0, -std::sin(y), 0, 1, 0, std::sin(y), 0, std::cos(y)};
    const Matrix3d rz = {std::cos(z), std::sin(z), 0, -std::sin(z), std::cos(z), 0, 0, 0, 1};
    return Multiply(Multiply(ry, rx), rz);
}

inline void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Random
{
public:
    explicit Random(unsigned seed) : m_Engine(seed) {}
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_Engine); }
    // The distribution includes both ends, hence count - 1; count must be at least 1.
    int Index(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Engine); }
    Matrix4x4f Matrix(float lo = -4.0f, float hi = 4.0f)
    {
        Matrix4x4f m;
        for (float& e : m.m_Data)
            e = Uniform(lo, hi);
        return m;
    }
    // Dividing by the length gives a unit quaternion, though drawing from a cube favours some
    // rotations over others.
    Quaternionf Rotation()
    {
        Quaternionf q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        const float length = std::sqrt(Dot(q, q));
        return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    }

private:
    std::mt19937 m_Engine;
};
} // namespace Tarne::MathTest
