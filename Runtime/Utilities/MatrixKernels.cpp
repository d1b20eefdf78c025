#include "Runtime/Utilities/MatrixKernels.h"

#include "Runtime/Utilities/FloatLanes.h"
#include "Runtime/Utilities/Prefetch.h"

#include <cmath>
#include <cstring>
#include <immintrin.h>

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
        baseColumns.Multiply(Columns<L>::Load(x[i].m_Data).Multiply(y[i].m_Data)).Store(out[i].m_Data);
    }
}

// The inverse as the adjugate over the determinant. Column j of the adjugate comes from one row
// of the matrix and the 2x2 minors of the two rows it does not pair with; a row's three lane
// vectors put, in lane k, the three columns other than k: (1, 2, 3), (0, 3, 2), (3, 0, 1) and
// (2, 1, 0). Those orders read straight from the half-transposed pairs of rows, one shuffle each,
// and their parities (+, -, +, -) are the cofactor signs of a row, so no multiply applies them:
// a 3x3 determinant with its columns in an odd order is exactly the negated one.
template <class L>
struct RowLanes
{
    typename L::V a, b, c;

    // lo holds the row's columns 0 and 1 in lanes h, h + 1; hi its columns 2 and 3 there.
    template <int h>
    static RowLanes FromPairs(typename L::V lo, typename L::V hi)
    {
        return {L::template Shuffle2<h + 1, h, h + 1, h>(lo, hi), L::template Shuffle2<h, h + 1, h, h + 1>(hi, lo),
                L::template Shuffle2<h + 1, h, h + 1, h>(hi, lo)};
    }
};

template <class L>
struct Minors
{
    typename L::V a, b, c;

    // The minors of rows top and bottom over the lane pairs (b, c), (a, c) and (a, b).
    Minors(const RowLanes<L>& top, const RowLanes<L>& bottom)
        : a(L::Sub(L::Mul(top.b, bottom.c), L::Mul(bottom.b, top.c))),
          b(L::Sub(L::Mul(top.a, bottom.c), L::Mul(bottom.a, top.c))),
          c(L::Sub(L::Mul(top.a, bottom.b), L::Mul(bottom.a, top.b)))
    {
    }
    // One adjugate column of signs (+, −, +, −): row.a·a − row.b·b + row.c·c.
    typename L::V Column(const RowLanes<L>& row) const
    {
        return L::Add(L::Sub(L::Mul(row.a, a), L::Mul(row.b, b)), L::Mul(row.c, c));
    }
    // The same column negated, (row.b·b − row.a·a) − row.c·c: rounding to nearest is symmetric, so
    // these are exactly the negated values, for the columns of signs (−, +, −, +).
    typename L::V NegatedColumn(const RowLanes<L>& row) const
    {
        return L::Sub(L::Sub(L::Mul(row.b, b), L::Mul(row.a, a)), L::Mul(row.c, c));
    }
};

// (v0 + v1) + (v2 + v3) in every lane.
template <class L>
typename L::V SumInEveryLane(typename L::V v)
{
    const typename L::V pairs = L::Add(v, L::template Shuffle<1, 0, 3, 2>(v));
    return L::Add(pairs, L::template Shuffle<2, 2, 0, 0>(pairs));
}

// Inlined into Matrix4x4f::Invert, the hot caller, so that it costs one call.
template <class L>
[[gnu::always_inline]] inline bool Invert(const Matrix4x4f& in, Matrix4x4f& out)
{
    const Columns<L> columns = Columns<L>::Load(in.m_Data);
    // Rows 0 and 1 over columns 0-1 and over 2-3, and rows 2 and 3 likewise.
    const typename L::V upperLo = L::InterleaveLow(columns.c0, columns.c1);
    const typename L::V upperHi = L::InterleaveLow(columns.c2, columns.c3);
    const typename L::V lowerLo = L::InterleaveHigh(columns.c0, columns.c1);
    const typename L::V lowerHi = L::InterleaveHigh(columns.c2, columns.c3);
    const RowLanes<L> r0 = RowLanes<L>::template FromPairs<0>(upperLo, upperHi);
    const RowLanes<L> r1 = RowLanes<L>::template FromPairs<2>(upperLo, upperHi);
    const RowLanes<L> r2 = RowLanes<L>::template FromPairs<0>(lowerLo, lowerHi);
    const RowLanes<L> r3 = RowLanes<L>::template FromPairs<2>(lowerLo, lowerHi);
    const typename L::V row0 = L::template Shuffle2<0, 1, 0, 1>(upperLo, upperHi);
    const Minors<L> lower(r2, r3), upper(r0, r1);
    Columns<L> adjugate{lower.Column(r1), lower.NegatedColumn(r0), upper.Column(r3), upper.NegatedColumn(r2)};

    // Row 0 times adjugate column 0. When that sum, or the sums that make adjugate column 0,
    // cancel down to a few units of their rounding, the determinant is noise: the matrix is left
    // to pivoting elimination, which decides singular inputs exactly.
    const typename L::V terms = L::Mul(row0, adjugate.c0);
    const typename L::V det = SumInEveryLane<L>(terms);
    const typename L::V column0Magnitude =
        L::Add(L::Add(L::Abs(L::Mul(r1.a, lower.a)), L::Abs(L::Mul(r1.b, lower.b))), L::Abs(L::Mul(r1.c, lower.c)));
    const float magnitude = L::First(SumInEveryLane<L>(L::Mul(L::Abs(row0), column0Magnitude)));
    if (!(std::fabs(L::First(det)) > magnitude * kInvertCancellationLimit))
        return false;

    // Adding +0 turns a -0 on a zero entry into +0, as elimination gives them (the inverse of a
    // permutation is exactly its transpose).
    const typename L::V inverse = L::Div(L::Splat(1.0f), det);
    const typename L::V zero = L::Splat(0.0f);
    adjugate.c0 = L::Add(L::Mul(adjugate.c0, inverse), zero);
    adjugate.c1 = L::Add(L::Mul(adjugate.c1, inverse), zero);
    adjugate.c2 = L::Add(L::Mul(adjugate.c2, inverse), zero);
    adjugate.c3 = L::Add(L::Mul(adjugate.c3, inverse), zero);
    adjugate.Store(out.m_Data);
    return true;
}

template <class L>
typename L::V Cross(typename L::V u, typename L::V v)
{
    const auto yzx = [](typename L::V w) { return L::template Shuffle<1, 2, 0, 3>(w); };
    const auto zxy = [](typename L::V w) { return L::template Shuffle<2, 0, 1, 3>(w); };
    return L::Sub(L::Mul(yzx(u), zxy(v)), L::Mul(zxy(u), yzx(v)));
}

template <class L>
bool InvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    using V = typename L::V;
    const Columns<L> m = Columns<L>::Load(in.m_Data);

    // The six products of the 3x3 determinant, m0·m5·m10, m1·m6·m8, m2·m4·m9 in one vector and
    // -(m2·m5)·m8, -(m1·m4)·m10, -(m0·m6)·m9 in the other. Positive and negative ones are summed
    // apart, in that order, so that the cancellation happens once, at the end.
    const V minusOne = L::Splat(-1.0f);
    const V first = L::Mul(L::Mul(m.c0, L::template Shuffle<1, 2, 0, 3>(m.c1)), L::template Shuffle<2, 0, 1, 3>(m.c2));
    const V second = L::Mul(
        L::Mul(L::Mul(L::template Shuffle<2, 1, 0, 3>(m.c0), L::template Shuffle<1, 0, 2, 3>(m.c1)), minusOne),
        L::template Shuffle<0, 2, 1, 3>(m.c2));
    // Each product joins both sums, as itself or as +0, which adds nothing. The two sums run side
    // by side in lanes 0 (positive) and 1 (negative), product by product. (Starting them from the
    // first parts instead of from 0 changes at most the sign of a zero sum, and a zero
    // determinant fails either way.)
    const V firstLow = L::InterleaveLow(L::NonNegativePart(first), L::NegativePart(first));
    const V firstHigh = L::InterleaveHigh(L::NonNegativePart(first), L::NegativePart(first));
    const V secondLow = L::InterleaveLow(L::NonNegativePart(second), L::NegativePart(second));
    const V secondHigh = L::InterleaveHigh(L::NonNegativePart(second), L::NegativePart(second));
    V sums = L::Add(firstLow, L::template Shuffle<2, 3, 2, 3>(firstLow));
    sums = L::Add(sums, firstHigh);
    sums = L::Add(sums, secondLow);
    sums = L::Add(sums, L::template Shuffle<2, 3, 2, 3>(secondLow));
    sums = L::Add(sums, secondHigh);
    const float det = L::First(L::Add(sums, L::template Shuffle<1, 1, 1, 1>(sums)));
    if (static_cast<double>(det * det) < 1e-25)
        return false;

    // Row r of the inverse is the cross product of the other two columns over the determinant.
    const V invDet = L::Splat(1.0f / det);
    Columns<L> o{L::Mul(Cross<L>(m.c1, m.c2), invDet), L::Mul(Cross<L>(m.c2, m.c0), invDet),
                 L::Mul(Cross<L>(m.c0, m.c1), invDet), L::Splat(0.0f)};
    L::Transpose(o.c0, o.c1, o.c2, o.c3);
    const V t = L::Load(in.m_Data + 12);
    // -(o(r,2)·t.z + (o(r,0)·t.x + o(r,1)·t.y)) per row.
    o.c3 = L::Mul(L::Add(L::Mul(o.c2, L::template Shuffle<2, 2, 2, 2>(t)),
                         L::Add(L::Mul(o.c0, L::template Shuffle<0, 0, 0, 0>(t)),
                                L::Mul(o.c1, L::template Shuffle<1, 1, 1, 1>(t)))),
                  minusOne);
    o.Store(out.m_Data);
    out.m_Data[15] = 1.0f;
    return true;
}
} // namespace

bool InvertAffineMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out) { return InvertAffine<FloatLanes::Sse>(in, out); }
bool InvertMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out) { return Invert<FloatLanes::Sse>(in, out); }
// Invert<Sse> with the two row pairs side by side in the halves of 256-bit registers: rows 0 and
// 2 in one, 1 and 3 in the other, so one shuffle makes a lane vector of two rows and one multiply
// or add serves both minor sets and two adjugate columns. Every lane takes the same operations in
// the same order as in Invert<Sse>, so the bits are its bits; ~61 vector operations against ~86.
// t0 · b1 − b0 · t1 in each half, the halves then swapped.
[[gnu::target("avx"), gnu::always_inline]] inline __m256 PairedMinor(__m256 t0, __m256 b1, __m256 b0, __m256 t1)
{
    const __m256 minor = _mm256_sub_ps(_mm256_mul_ps(t0, b1), _mm256_mul_ps(b0, t1));
    return _mm256_permute2f128_ps(minor, minor, 0x01);
}

[[gnu::target("avx"), gnu::always_inline]] inline bool InvertPairedRows(const Matrix4x4f& in, Matrix4x4f& out)
{
    const float* m = in.m_Data;
    const __m128 c0 = _mm_loadu_ps(m), c1 = _mm_loadu_ps(m + 4), c2 = _mm_loadu_ps(m + 8), c3 = _mm_loadu_ps(m + 12);
    const __m128 upperLo = _mm_unpacklo_ps(c0, c1), upperHi = _mm_unpacklo_ps(c2, c3);
    // Lanes 0-3 rows 0 and 1 (the upper pair), lanes 4-7 rows 2 and 3.
    const __m256 lo = _mm256_insertf128_ps(_mm256_castps128_ps256(upperLo), _mm_unpackhi_ps(c0, c1), 1);
    const __m256 hi = _mm256_insertf128_ps(_mm256_castps128_ps256(upperHi), _mm_unpackhi_ps(c2, c3), 1);
    struct Lanes
    {
        __m256 a, b, c;
    };
    // RowLanes::FromPairs<0> and <2>: rows 0 | 2 and rows 1 | 3.
    const Lanes even{_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(0, 1, 0, 1)), _mm256_shuffle_ps(hi, lo, _MM_SHUFFLE(1, 0, 1, 0)),
                     _mm256_shuffle_ps(hi, lo, _MM_SHUFFLE(0, 1, 0, 1))};
    const Lanes odd{_mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 3, 2, 3)), _mm256_shuffle_ps(hi, lo, _MM_SHUFFLE(3, 2, 3, 2)),
                    _mm256_shuffle_ps(hi, lo, _MM_SHUFFLE(2, 3, 2, 3))};
    // Minors(r0, r1) | Minors(r2, r3), then the halves swapped: lower | upper.
    const Lanes minors{PairedMinor(even.b, odd.c, odd.b, even.c), PairedMinor(even.a, odd.c, odd.a, even.c),
                       PairedMinor(even.a, odd.b, odd.a, even.b)};
    // lower.Column(r1) | upper.Column(r3): adjugate columns 0 | 2.
    const __m256 pa = _mm256_mul_ps(odd.a, minors.a), pb = _mm256_mul_ps(odd.b, minors.b),
                 pc = _mm256_mul_ps(odd.c, minors.c);
    const __m256 columns02 = _mm256_add_ps(_mm256_sub_ps(pa, pb), pc);
    // lower.NegatedColumn(r0) | upper.NegatedColumn(r2): columns 1 | 3.
    const __m256 columns13 = _mm256_sub_ps(
        _mm256_sub_ps(_mm256_mul_ps(even.b, minors.b), _mm256_mul_ps(even.a, minors.a)), _mm256_mul_ps(even.c, minors.c));

    const __m128 row0 = _mm_shuffle_ps(upperLo, upperHi, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 adjugate0 = _mm256_castps256_ps128(columns02);
    const auto sumInEveryLane = [](__m128 v) {
        const __m128 pairs = _mm_add_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_add_ps(pairs, _mm_shuffle_ps(pairs, pairs, _MM_SHUFFLE(0, 0, 2, 2)));
    };
    const __m128 det = sumInEveryLane(_mm_mul_ps(row0, adjugate0));
    const __m128 signBit = _mm_set1_ps(-0.0f);
    const auto absolute = [signBit](__m128 v) { return _mm_andnot_ps(signBit, v); };
    const __m128 column0Magnitude =
        _mm_add_ps(_mm_add_ps(absolute(_mm256_castps256_ps128(pa)), absolute(_mm256_castps256_ps128(pb))),
                   absolute(_mm256_castps256_ps128(pc)));
    const float magnitude = _mm_cvtss_f32(sumInEveryLane(_mm_mul_ps(absolute(row0), column0Magnitude)));
    if (!(std::fabs(_mm_cvtss_f32(det)) > magnitude * kInvertCancellationLimit))
        return false;

    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), det);
    const __m256 scale = _mm256_insertf128_ps(_mm256_castps128_ps256(inverse), inverse, 1);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 out02 = _mm256_add_ps(_mm256_mul_ps(columns02, scale), zero);
    const __m256 out13 = _mm256_add_ps(_mm256_mul_ps(columns13, scale), zero);
    float* o = out.m_Data;
    _mm_storeu_ps(o, _mm256_castps256_ps128(out02));
    _mm_storeu_ps(o + 4, _mm256_castps256_ps128(out13));
    _mm_storeu_ps(o + 8, _mm256_extractf128_ps(out02, 1));
    _mm_storeu_ps(o + 12, _mm256_extractf128_ps(out13, 1));
    return true;
}

// Here rather than beside the elimination: the kernel inlines, and the rare fallback is a call.
// Where the processor has three-operand encodings the kernel needs no register copies; the
// arithmetic is the same instructions (no fused multiply-add), so the bits are too. Chosen by hand
// rather than by clones: other translation units call the member by its plain name.
namespace
{
bool InvertKernel(const Matrix4x4f& in, Matrix4x4f& out)
{
    return Tarne::Invert<FloatLanes::Sse>(in, out) || InvertMatrix4x4ByElimination(in, out);
}

[[gnu::target("avx")]] bool InvertKernelAvx(const Matrix4x4f& in, Matrix4x4f& out)
{
    return InvertPairedRows(in, out) || InvertMatrix4x4ByElimination(in, out);
}

// The kernel's live values outnumber 16 registers; the 32 of AVX-512VL hold them all, where the
// others spill three to the stack and read them back.
[[gnu::target("avx512f,avx512vl")]] bool InvertKernelAvx512(const Matrix4x4f& in, Matrix4x4f& out)
{
    return InvertPairedRows(in, out) || InvertMatrix4x4ByElimination(in, out);
}

// 0 until set at load; a call before that takes the plain form, with the same bits.
const int s_InvertForm = (__builtin_cpu_init(), __builtin_cpu_supports("avx512vl") ? 2
                                                : __builtin_cpu_supports("avx")   ? 1
                                                                                  : 0);
} // namespace

bool Matrix4x4f::Invert(const Matrix4x4f& in, Matrix4x4f& out)
{
    if (s_InvertForm == 2) [[likely]]
        return InvertKernelAvx512(in, out);
    return s_InvertForm == 1 ? InvertKernelAvx(in, out) : InvertKernel(in, out);
}

void TransposeMatrix4x4(const Matrix4x4f& src, Matrix4x4f& dst) { Transpose<FloatLanes::Sse>(src, dst); }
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
bool InvertAffineMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out)
{
    return InvertAffine<FloatLanes::Scalar>(in, out);
}
bool InvertMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out) { return Invert<FloatLanes::Scalar>(in, out); }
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
