#include "Runtime/Utilities/MatrixKernels.h"

#include "Runtime/Utilities/FloatLanes.h"
#include "Runtime/Utilities/Prefetch.h"

#include <cstring>

namespace Tarne
{
void Matrix4x4f::Copy(const Matrix4x4f& src, Matrix4x4f& dst)
{
    std::memmove(dst.m_Data, src.m_Data, sizeof dst.m_Data);
}

namespace
{
using FloatLanes::Columns;

template <class L>
void Transpose(const Matrix4x4f& src, Matrix4x4f& dst)
{
    Columns<L> c = Columns<L>::Load(src.m_Data);
    L::Transpose(c.c0, c.c1, c.c2, c.c3);
    c.Store(dst.m_Data);
}

template <class L>
void Multiply(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Columns<L>::Load(a.m_Data).Multiply(b.m_Data).Store(out.m_Data);
}

template <class L>
void MultiplyArray(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        PrefetchAhead(a + i, 2 * sizeof(Matrix4x4f));
        PrefetchAhead(b + i, 2 * sizeof(Matrix4x4f));
        Columns<L>::Load(a[i].m_Data).Multiply(b[i].m_Data).Store(out[i].m_Data);
    }
}

template <class L>
void MultiplyArrayWithBase(const Matrix4x4f& base, const Matrix4x4f* x, const Matrix4x4f* y, Matrix4x4f* out,
                           int count)
{
    const Columns<L> baseColumns = Columns<L>::Load(base.m_Data);
    for (int i = 0; i < count; ++i)
    {
        PrefetchAhead(x + i, 2 * sizeof(Matrix4x4f));
        PrefetchAhead(y + i, 2 * sizeof(Matrix4x4f));
        alignas(16) float xy[16];
        Columns<L>::Load(x[i].m_Data).Multiply(y[i].m_Data).Store(xy);
        baseColumns.Multiply(xy).Store(out[i].m_Data);
    }
}
} // namespace

void TransposeMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst) { Transpose<FloatLanes::Sse>(src, dst); }
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Multiply<FloatLanes::Sse>(a, b, out);
}
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    MultiplyArray<FloatLanes::Sse>(a, b, out, count);
}
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* x, const Matrix4x4f* y,
                                    Matrix4x4f* out, int count)
{
    MultiplyArrayWithBase<FloatLanes::Sse>(base, x, y, out, count);
}

namespace Scalar
{
void TransposeMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst) { Transpose<FloatLanes::Scalar>(src, dst); }
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Multiply<FloatLanes::Scalar>(a, b, out);
}
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    MultiplyArray<FloatLanes::Scalar>(a, b, out, count);
}
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* x, const Matrix4x4f* y,
                                    Matrix4x4f* out, int count)
{
    MultiplyArrayWithBase<FloatLanes::Scalar>(base, x, y, out, count);
}
} // namespace Scalar
} // namespace Tarne
