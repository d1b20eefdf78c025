#pragma once
// 4x4 float matrix, column-major with column vectors: element (row r, column c) at index
// c * 4 + r, translation at indices 12, 13, 14; a point p transforms as M * p, and A * B
// applies B first. Plain layout shared with the managed side; arrays handed to the skinning
// kernels are 16-byte aligned by their owner, the type itself does not demand it.

#include "Runtime/Utilities/Vector3f.h"

#include <type_traits>

namespace Tarne
{
struct Matrix3x3f;
struct Quaternionf;

// Result of ClassifyMatrixScale.
enum MatrixScaleClass
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
};

struct Matrix4x4f
{
    float m_Data[16];

    constexpr float& Get(int row, int column) { return m_Data[column * 4 + row]; }
    constexpr float Get(int row, int column) const { return m_Data[column * 4 + row]; }
    constexpr float& operator[](int i) { return m_Data[i]; }
    constexpr float operator[](int i) const { return m_Data[i]; }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& FromMatrix3x3(const Matrix3x3f& m);
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetTranslate(const Vector3f& translation);
    // this = this * Scale(s).
    Matrix4x4f& Scale(const Vector3f& s);
    // this = this * Translate(t).
    Matrix4x4f& Translate(const Vector3f& t);
    Matrix4x4f& SetTR(const Vector3f& pos, const Quaternionf& rot);
    // T * R * S.
    Matrix4x4f& SetTRS(const Vector3f& pos, const Quaternionf& rot, const Vector3f& scale);
    // The inverse of SetTR(pos, rot).
    Matrix4x4f& SetTRInverse(const Vector3f& pos, const Quaternionf& rot);
    // Rows 0, 1, 2 of the 3x3 part are a, b, c.
    Matrix4x4f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix4x4f& SetPositionAndBasis(const Vector3f& pos, const Vector3f& x, const Vector3f& y, const Vector3f& z);
    // Right-handed projection onto the clip cube [-1, 1]³; the field of view is in degrees.
    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& Transpose();

    // this = this * o.
    Matrix4x4f& operator*=(const Matrix4x4f& o);

    Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return Vector3f(((m_Data[0] * p.x + m_Data[4] * p.y) + m_Data[8] * p.z) + m_Data[12],
                        ((m_Data[1] * p.x + m_Data[5] * p.y) + m_Data[9] * p.z) + m_Data[13],
                        ((m_Data[2] * p.x + m_Data[6] * p.y) + m_Data[10] * p.z) + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f((m_Data[0] * v.x + m_Data[4] * v.y) + m_Data[8] * v.z,
                        (m_Data[1] * v.x + m_Data[5] * v.y) + m_Data[9] * v.z,
                        (m_Data[2] * v.x + m_Data[6] * v.y) + m_Data[10] * v.z);
    }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }

    double GetDeterminant() const;

    // dst = src (64 bytes).
    static void Copy(const Matrix4x4f& src, Matrix4x4f& dst);
    // Upper-left 3x3.
    static void ToMatrix3x3(const Matrix4x4f& in, Matrix3x3f& out);
    // General inverse, out may be in: the adjugate over the determinant, or, when the determinant
    // cancels to rounding noise, Gauss-Jordan elimination with partial pivoting, where a zero
    // pivot (no tolerance) makes out all zeros and returns false.
    static bool Invert(const Matrix4x4f& in, Matrix4x4f& out);
    // Inverse of an affine matrix; out may be in. A 3x3 determinant whose square is below 1e-25
    // makes out all zeros and returns false.
    static bool InvertAffine(const Matrix4x4f& in, Matrix4x4f& out);
    // True when every element differs by less than epsilon.
    static bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);

    // out[i] = upper-left 3x3 * in[i]; nothing when count <= 0.
    static void MultiplyVector3Array(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
    // The same over byte strides.
    static void MultiplyVector3ArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                            int outStride, int count);
    // out = 3x3 * p + translation (affine, no division by w), byte strides.
    static void MultiplyPoint3ArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                           int outStride, int count);
};

static_assert(sizeof(Matrix4x4f) == 64);
static_assert(std::is_standard_layout_v<Matrix4x4f> && std::is_trivially_copyable_v<Matrix4x4f>);

// out = a * b, both treated as affine: only the upper 3x4 is computed, row 3 is (0, 0, 0, 1).
// out must not be a or b.
void MultiplyMatricesAffine(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// Classifies the scale of the upper 3x3 from its column lengths: kNoScaleTransform when all lie
// within [1 - epsilon, 1 + epsilon], kUniformScaleTransform (uniformScale = the shortest) when
// they agree within the ratio 1 + epsilon, else kNonUniformScaleTransform (also for a zero
// column). uniformScale is 1 unless the scale is uniform.
MatrixScaleClass ClassifyMatrixScale(const Matrix4x4f& m, float& uniformScale, float epsilon);
} // namespace Tarne
