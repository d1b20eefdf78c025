#pragma once
// Bulk 4x4 matrix arithmetic on the 128-bit vector unit (SSE2 here), each with a scalar twin in
// namespace Scalar. Both forms evaluate the same products and sums in the same order, so they
// give bit-identical results; the build disables floating-point contraction so no fused
// multiply-add can sneak into either. Denormals are not flushed: neither form touches the
// control register, so results follow IEEE single precision in both.
//
// Column j of a * b is a.col0 * b[4j] + a.col1 * b[4j+1] + a.col2 * b[4j+2] + a.col3 * b[4j+3],
// summed left to right. Inputs are read completely before the output is written, so the
// output may alias an input.

#include "Runtime/Utilities/FloatLanes.h"
#include "Runtime/Utilities/Matrix4x4f.h"

namespace Tarne
{
// The inverse from the adjugate and one reciprocal of the determinant; out may be in. False,
// with out untouched, when the determinant is within about 2^-20 of the terms it is summed from
// (a singular or nearly singular matrix): the caller then inverts by elimination.
bool InvertMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out);
constexpr float kInvertCancellationLimit = 1.0f / 1048576.0f;
// Gauss-Jordan elimination with partial pivoting: Matrix4x4f::Invert's answer for matrices at or
// near singular, where it fails exactly on a zero pivot.
bool InvertMatrix4x4ByElimination(const Matrix4x4f& in, Matrix4x4f& out);
// Matrix4x4f::InvertAffine's arithmetic; out may be in. False, with out untouched, when the
// square of the 3x3 determinant is below 1e-25.
bool InvertAffineMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out);
// dst = transpose of src; dst may be src.
void TransposeMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst);
// out = a * b; out may be a or b. Inline: a caller that multiplies by the same b again and again
// keeps b's broadcast elements in registers.
inline void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    FloatLanes::Columns<FloatLanes::Sse>::Load(a.m_Data).Multiply(b.m_Data).Store(out.m_Data);
}
// out[i] = a[i] * b[i] for i < count (count >= 1).
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
// out[i] = base * (x[i] * y[i]) for i < count (count >= 1): bone matrices from the bones' world
// matrices x and the bind poses y, relative to the root's base.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* x, const Matrix4x4f* y,
                                    Matrix4x4f* out, int count);

namespace Scalar
{
bool InvertMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out);
bool InvertAffineMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out);
void TransposeMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst);
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* x, const Matrix4x4f* y,
                                    Matrix4x4f* out, int count);
} // namespace Scalar
} // namespace Tarne
