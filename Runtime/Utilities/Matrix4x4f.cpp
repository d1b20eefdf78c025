/*
 * Builds, combines, inverts and classifies column-major 4x4 float matrices. The member operations
 * that change a matrix return *this so calls can be chained, and the in-place Scale and Translate
 * multiply on the right, so they act before what the matrix already does. Full products and the
 * affine inverse are handed to the kernels, while the elimination here is the fallback
 * Matrix4x4f::Invert takes when its determinant test rejects the input. The array transforms share
 * one strided loop that picks point or vector math at compile time.
 */
#include "Runtime/Utilities/Matrix4x4f.h"

#include "Runtime/Utilities/MathConstants.h"
#include "Runtime/Utilities/Matrix3x3f.h"
#include "Runtime/Utilities/MatrixKernels.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Tarne
{
Matrix4x4f& Matrix4x4f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[5] = m_Data[10] = m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    std::fill(m_Data, m_Data + 16, 0.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::FromMatrix3x3(const Matrix3x3f& m)
{
    // Both sides go through Get(row, column), so the copy does not depend on how Matrix3x3f orders
    // its storage.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
    m_Data[3] = m_Data[7] = m_Data[11] = 0.0f;
    m_Data[12] = m_Data[13] = m_Data[14] = 0.0f;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[5] = scale.y;
    m_Data[10] = scale.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& translation)
{
    SetIdentity();
    m_Data[12] = translation.x;
    m_Data[13] = translation.y;
    m_Data[14] = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    // Multiplying by a diagonal matrix on the right scales whole columns, row 3 included, and
    // leaves the translation alone. With position x = 5, Scale by 2 sends x = 1 to 2 * 1 + 5 = 7.
    for (int i = 0; i < 4; ++i)
    {
        m_Data[i] *= s.x;
        m_Data[4 + i] *= s.y;
        m_Data[8 + i] *= s.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // Column 3 becomes M * (t, 1). Each row reads its own old element before overwriting it, so no
    // temporary is needed. With an x scale of 2 and position 5, translating by 3 gives 2 * 3 + 5 =
    // 11. Row 3 is included, so projective matrices work too.
    for (int i = 0; i < 4; ++i)
        m_Data[12 + i] = ((m_Data[i] * t.x + m_Data[4 + i] * t.y) + m_Data[8 + i] * t.z) + m_Data[12 + i];
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& pos, const Quaternionf& rot)
{
    // Only indices 12 to 14 are written afterwards; row 3 stays as the conversion leaves it.
    QuaternionToMatrix4x4(rot, *this);
    m_Data[12] = pos.x;
    m_Data[13] = pos.y;
    m_Data[14] = pos.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& pos, const Quaternionf& rot, const Vector3f& scale)
{
    QuaternionToMatrix4x4(rot, *this);
    // Scaling the rotation's columns gives R * S, so the scale acts along the local axes. The
    // position is stored afterwards and stays unscaled.
    for (int r = 0; r < 3; ++r)
    {
        m_Data[r] *= scale.x;
        m_Data[4 + r] *= scale.y;
        m_Data[8 + r] *= scale.z;
    }
    m_Data[12] = pos.x;
    m_Data[13] = pos.y;
    m_Data[14] = pos.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& pos, const Quaternionf& rot)
{
    // The inverse of T * R is R⁻¹ * T(-pos), which is why Translate comes after the rotation. The
    // conjugate equals the inverse only for a unit quaternion. If R turns x into y and pos is (1,
    // 0, 0), the resulting translation is (0, 1, 0).
    QuaternionToMatrix4x4(Conjugate(rot), *this);
    return Translate(-pos);
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    // Supplies row 3 and a zero translation. With orthonormal a, b, c the result is the inverse of
    // the rotation that has them as columns: a vector maps to its dot products with the three.
    SetIdentity();
    for (int i = 0; i < 3; ++i)
    {
        Get(0, i) = a[i];
        Get(1, i) = b[i];
        Get(2, i) = c[i];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndBasis(const Vector3f& pos, const Vector3f& x, const Vector3f& y,
                                            const Vector3f& z)
{
    const Vector3f* columns[4] = {&x, &y, &z, &pos};
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = (*columns[c])[r];
        Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    // Half the field of view in radians: 90 degrees gives pi / 4 and a cotangent of 1. A field of
    // view of 0 would divide by a zero sine.
    const float halfAngle = ((fovYDegrees * 0.5f) / 360.0f) * 2.0f * kPI;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    // This call clears the matrix and stores the same cotangent for x and y, so the aspect
    // correction of x must follow it. An aspect of 16/9 with cotangent 1 gives 0.5625.
    SetPerspectiveCotan(cotangent, zNear, zFar);
    m_Data[0] = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    // Negative when zFar is beyond zNear; equal planes divide by zero. Element 11 makes w = -z.
    // For planes 1 and 3, elements 10 and 14 are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
    // gives 3 / 3 = 1.
    const float depth = zNear - zFar;
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    m_Data[10] = (zFar + zNear) / depth;
    m_Data[11] = -1.0f;
    m_Data[14] = ((zNear + zNear) * zFar) / depth;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    // Each axis is scaled to length 2 and then shifted to centre on 0: left 0 and right 4 give
    // scale 0.5 and offset -1. The z scale is negative because the view looks down -z, so z =
    // -zNear lands on -1. Opposite bounds must differ.
    m_Data[0] = 2.0f / (right - left);
    m_Data[5] = 2.0f / (top - bottom);
    m_Data[10] = -2.0f / (zFar - zNear);
    m_Data[12] = -(right + left) / (right - left);
    m_Data[13] = -(top + bottom) / (top - bottom);
    m_Data[14] = -(zFar + zNear) / (zFar - zNear);
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    std::swap(m_Data[1], m_Data[4]);
    std::swap(m_Data[2], m_Data[8]);
    std::swap(m_Data[3], m_Data[12]);
    std::swap(m_Data[6], m_Data[9]);
    std::swap(m_Data[7], m_Data[13]);
    std::swap(m_Data[11], m_Data[14]);
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& o)
{
    // The product goes to a local so that *this and o, which may be the same matrix, stay
    // unchanged while they are read.
    Matrix4x4f product;
    MultiplyMatrices4x4(*this, o, product);
    Copy(product, *this);
    return *this;
}

void Matrix4x4f::ToMatrix3x3(const Matrix4x4f& in, Matrix3x3f& out)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.Get(r, c) = in.Get(r, c);
}

void MultiplyMatricesAffine(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    // Row 3 of a and b is never read; a(r, 3) is added with an implied weight of 1. Elements of
    // out are stored while a's row and b's columns are still needed, hence the ban on aliasing.
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            out.Get(r, c) = (a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c)) + a.Get(r, 2) * b.Get(2, c);
        out.Get(r, 3) =
            ((a.Get(r, 0) * b.Get(0, 3) + a.Get(r, 1) * b.Get(1, 3)) + a.Get(r, 2) * b.Get(2, 3)) + a.Get(r, 3);
    }
    out.m_Data[3] = out.m_Data[7] = out.m_Data[11] = 0.0f;
    out.m_Data[15] = 1.0f;
}

bool InvertMatrix4x4ByElimination(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Work table of four rows: the matrix row, then the identity row. The rows are swapped by
    // handle while pivoting, so row k of the result is whichever row ends up in rows[k].
    float work[4][8];
    // The input is copied in full before anything is written to out, so out may be in.
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            work[r][c] = in.Get(r, c);
            work[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
    }
    float* r0 = work[0];
    float* r1 = work[1];
    float* r2 = work[2];
    float* r3 = work[3];

    auto singular = [&out]() {
        out.SetZero();
        return false;
    };
    // Called from the bottom row upwards, this carries the largest magnitude to the top: 1, 4, 2,
    // 8 becomes 8, 1, 4, 2. The strict comparison leaves ties in place.
    auto pivotUp = [](float*& lower, float*& upper, int column) {
        if (std::fabs(lower[column]) > std::fabs(upper[column]))
            std::swap(lower, upper);
    };

    // Column 0.
    pivotUp(r3, r2, 0);
    pivotUp(r2, r1, 0);
    pivotUp(r1, r0, 0);
    // The pivot is the largest magnitude left in the column, so zero here means the whole column
    // is zero.
    if (r0[0] == 0.0f)
        return singular();
    {
        // Pivoting keeps these factors at magnitude 1 or less, which limits the growth of rounding
        // errors.
        const float f1 = r1[0] / r0[0], f2 = r2[0] / r0[0], f3 = r3[0] / r0[0];
        // Starts at 1 because the entries below the pivot are never read again, so they are not
        // cleared.
        for (int j = 1; j < 4; ++j)
        {
            const float s = r0[j];
            r1[j] -= f1 * s;
            r2[j] -= f2 * s;
            r3[j] -= f3 * s;
        }
        for (int j = 4; j < 8; ++j)
        {
            const float s = r0[j];
            // At this point the pivot row's identity half still holds a single 1, so three of the
            // four columns are skipped.
            if (s != 0.0f)
            {
                r1[j] -= f1 * s;
                r2[j] -= f2 * s;
                r3[j] -= f3 * s;
            }
        }
    }

    // Column 1.
    pivotUp(r3, r2, 1);
    pivotUp(r2, r1, 1);
    if (r1[1] == 0.0f)
        return singular();
    {
        const float f2 = r2[1] / r1[1], f3 = r3[1] / r1[1];
        for (int j = 2; j < 4; ++j)
        {
            const float s = r1[j];
            r2[j] -= f2 * s;
            r3[j] -= f3 * s;
        }
        for (int j = 4; j < 8; ++j)
        {
            const float s = r1[j];
            if (s != 0.0f)
            {
                r2[j] -= f2 * s;
                r3[j] -= f3 * s;
            }
        }
    }

    // Column 2.
    pivotUp(r3, r2, 2);
    if (r2[2] == 0.0f)
        return singular();
    {
        const float f3 = r3[2] / r2[2];
        for (int j = 3; j < 8; ++j)
            r3[j] -= f3 * r2[j];
    }
    // No row is left to swap with, so a zero last pivot also means singular.
    if (r3[3] == 0.0f)
        return singular();

    // Back substitution on the identity half.
    float s = 1.0f / r3[3];
    for (int j = 4; j < 8; ++j)
        r3[j] *= s;

    float f = r2[3];
    s = 1.0f / r2[2];
    for (int j = 4; j < 8; ++j)
        r2[j] = s * (r2[j] - r3[j] * f);
    f = r1[3];
    for (int j = 4; j < 8; ++j)
        r1[j] -= r3[j] * f;
    f = r0[3];
    for (int j = 4; j < 8; ++j)
        r0[j] -= r3[j] * f;

    f = r1[2];
    s = 1.0f / r1[1];
    for (int j = 4; j < 8; ++j)
        r1[j] = s * (r1[j] - r2[j] * f);
    f = r0[2];
    for (int j = 4; j < 8; ++j)
        r0[j] -= r2[j] * f;

    f = r0[1];
    s = 1.0f / r0[0];
    for (int j = 4; j < 8; ++j)
        r0[j] = s * (r0[j] - r1[j] * f);

    const float* rows[4] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = rows[r][4 + c];
    return true;
}

bool Matrix4x4f::InvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    // The kernel returns false before writing to out, so the zeroing is done here. When out is in,
    // a failure therefore overwrites the source.
    if (InvertAffineMatrix4x4(in, out))
        return true;
    out.SetZero();
    return false;
}

double Matrix4x4f::GetDeterminant() const
{
    // The product of two floats is exact in double, so rounding starts only with the subtractions
    // and the later products.
    auto e = [this](int r, int c) { return static_cast<double>(Get(r, c)); };
    // Laplace expansion along the first two rows: each 2x2 minor of rows 0-1 times its
    // complementary minor of rows 2-3, which is the 24-term sum grouped in pairs.
    const double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    const double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    const double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    const double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    const double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    const double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    const double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    const double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    const double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    const double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    const double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    const double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    // For a diagonal of 2, 3, 4, 5 only s0 = 6 and c5 = 20 are both nonzero, giving 120.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool Matrix4x4f::CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < epsilon))
            return false;
    return true;
}

namespace
{
template <bool IsPoint>
void TransformStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count)
{
    const char* src = static_cast<const char*>(in);
    char* dst = static_cast<char*>(out);
    // Strides are in bytes, and only the vector at the start of each output element is written, so
    // interleaved data around it survives.
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        // Copying through memcpy allows strides that leave the vector unaligned. The input is read
        // completely before the output is stored, so transforming in place with equal strides
        // works.
        std::memcpy(&v, src, sizeof v);
        const Vector3f r = IsPoint ? m.MultiplyPoint3(v) : m.MultiplyVector3(v);
        std::memcpy(dst, &r, sizeof r);
    }
}
} // namespace

void Matrix4x4f::MultiplyVector3Array(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformStrided<false>(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void Matrix4x4f::MultiplyVector3ArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                             int outStride, int count)
{
    TransformStrided<false>(m, in, inStride, out, outStride, count);
}

void Matrix4x4f::MultiplyPoint3ArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                            int outStride, int count)
{
    TransformStrided<true>(m, in, inStride, out, outStride, count);
}

MatrixScaleClass ClassifyMatrixScale(const Matrix4x4f& m, float& uniformScale, float epsilon)
{
    const float* d = m.m_Data;
    // Lengths carry no sign, so a mirrored axis goes unnoticed: scale (-1, 1, 1) is classified as
    // no scale.
    const float l0 = std::sqrt((d[0] * d[0] + d[1] * d[1]) + d[2] * d[2]);
    const float l1 = std::sqrt((d[4] * d[4] + d[5] * d[5]) + d[6] * d[6]);
    const float l2 = std::sqrt((d[8] * d[8] + d[9] * d[9]) + d[10] * d[10]);
    const float minimum = std::min(l0, std::min(l1, l2));
    const float maximum = std::max(l0, std::max(l1, l2));

    uniformScale = 1.0f;
    const double eps = epsilon;
    if (minimum >= 1.0 - eps && maximum <= 1.0 + eps)
        return kNoScaleTransform;
    // Must come before the ratio below, which divides by the minimum.
    if (minimum == 0.0f)
        return kNonUniformScaleTransform;
    // Lengths 2, 2 and 2.001 with epsilon 0.01 have the ratio 1.0005, so the scale is uniform and
    // reported as 2.
    if (maximum / minimum < 1.0 + eps)
    {
        uniformScale = minimum;
        return kUniformScaleTransform;
    }
    return kNonUniformScaleTransform;
}
} // namespace Tarne
