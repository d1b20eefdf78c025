#pragma once
// 3x3 float matrix, column-major: element (row r, column c) at index c * 3 + r. Column vectors,
// so M * v transforms v.

#include "Runtime/Utilities/Vector3f.h"

#include <type_traits>

namespace Tarne
{
struct Matrix3x3f
{
    float m_Data[9];

    constexpr float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    constexpr float Get(int row, int column) const { return m_Data[column * 3 + row]; }
    constexpr float& operator[](int i) { return m_Data[i]; }
    constexpr float operator[](int i) const { return m_Data[i]; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& scale);
    // Rotation by radians about axis; the axis is used as given, not normalised.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float radians);
    // Rotation taking the unit vector from onto the unit vector to. Opposite vectors give a half
    // turn about an axis perpendicular to from.
    Matrix3x3f& SetFromToRotation(const Vector3f& from, const Vector3f& to);

    // this = this * o; o must be another matrix.
    Matrix3x3f& operator*=(const Matrix3x3f& o);

    // False (and an all-zero matrix) when singular.
    bool Invert();
    // Invert, then transpose: the normal matrix. Returns the inversion's result.
    bool InvertTranspose();
    Matrix3x3f& Transpose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f((m_Data[0] * v.x + m_Data[3] * v.y) + m_Data[6] * v.z,
                        (m_Data[1] * v.x + m_Data[4] * v.y) + m_Data[7] * v.z,
                        (m_Data[2] * v.x + m_Data[5] * v.y) + m_Data[8] * v.z);
    }
};

static_assert(sizeof(Matrix3x3f) == 36);
static_assert(std::is_standard_layout_v<Matrix3x3f> && std::is_trivially_copyable_v<Matrix3x3f>);
} // namespace Tarne
