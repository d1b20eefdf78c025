#pragma once
// Four-lane float arithmetic in two interchangeable forms: Sse on the 128-bit vector unit and
// Scalar with one float instruction per lane. The bulk kernels are templates over these, so the
// vector kernel and its scalar twin are one piece of source that performs the same operations in
// the same order; that is what makes their results bit-identical. Private to the kernel sources,
// the inline kernels of MatrixKernels.h and the plane-set box test of Intersection.cpp.

#include <cmath>
#include <cstring>
#include <emmintrin.h>

namespace Tarne::FloatLanes
{
struct Sse
{
    using V = __m128;

    static V Load(const float* p) { return _mm_loadu_ps(p); }
    static V Splat(float f) { return _mm_set1_ps(f); }
    static V Set(float a, float b, float c, float d) { return _mm_setr_ps(a, b, c, d); }
    static V Mul(V a, V b) { return _mm_mul_ps(a, b); }
    static V Add(V a, V b) { return _mm_add_ps(a, b); }
    static V Sub(V a, V b) { return _mm_sub_ps(a, b); }
    static V Div(V a, V b) { return _mm_div_ps(a, b); }
    static V Abs(V v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }
    static float First(V v) { return _mm_cvtss_f32(v); }
    // Some lane < 0; NaN is not.
    static bool AnyNegative(V v) { return _mm_movemask_ps(_mm_cmplt_ps(v, _mm_setzero_ps())) != 0; }
    // (a0, b0, a1, b1) and (a2, b2, a3, b3).
    static V InterleaveLow(V a, V b) { return _mm_unpacklo_ps(a, b); }
    static V InterleaveHigh(V a, V b) { return _mm_unpackhi_ps(a, b); }
    // Per lane v >= 0 ? v : 0 and v >= 0 ? 0 : v; NaN is not >= 0.
    static V NonNegativePart(V v) { return _mm_and_ps(_mm_cmpge_ps(v, _mm_setzero_ps()), v); }
    static V NegativePart(V v) { return _mm_andnot_ps(_mm_cmpge_ps(v, _mm_setzero_ps()), v); }
    // Lane i of v in every lane. BroadcastLoaded for a v just loaded: the integer shuffle reads
    // straight from memory. Broadcast for a computed v: the float shuffle keeps it in the float
    // domain, with no bypass delay on the way into the next multiply.
    template <int i>
    static V BroadcastLoaded(V v)
    {
        return Shuffle<i, i, i, i>(v);
    }
    template <int i>
    static V Broadcast(V v)
    {
        return _mm_shuffle_ps(v, v, _MM_SHUFFLE(i, i, i, i));
    }
    // Lane k of the result is lane ik of v.
    template <int i0, int i1, int i2, int i3>
    static V Shuffle(V v)
    {
        // The integer form names its own destination, so v needs no copy first.
        return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(i3, i2, i1, i0)));
    }
    // Lanes 0 and 1 from lanes i0, i1 of v, lanes 2 and 3 from lanes i2, i3 of w.
    template <int i0, int i1, int i2, int i3>
    static V Shuffle2(V v, V w)
    {
        return _mm_shuffle_ps(v, w, _MM_SHUFFLE(i3, i2, i1, i0));
    }
    static void Store(float* p, V v) { _mm_storeu_ps(p, v); }
    // Lanes 0-2 only: tightly packed outputs must not be written past their 12 bytes.
    static void Store3(float* p, V v)
    {
        _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
        _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
    }
    static void Transpose(V& a, V& b, V& c, V& d) { _MM_TRANSPOSE4_PS(a, b, c, d); }
};

struct Scalar
{
    struct V
    {
        float e[4];
    };

    static V Load(const float* p)
    {
        V v;
        std::memcpy(v.e, p, sizeof v.e);
        return v;
    }
    static V Splat(float f) { return V{{f, f, f, f}}; }
    static V Set(float a, float b, float c, float d) { return V{{a, b, c, d}}; }
    static V Mul(V a, V b) { return V{{a.e[0] * b.e[0], a.e[1] * b.e[1], a.e[2] * b.e[2], a.e[3] * b.e[3]}}; }
    static V Add(V a, V b) { return V{{a.e[0] + b.e[0], a.e[1] + b.e[1], a.e[2] + b.e[2], a.e[3] + b.e[3]}}; }
    static V Sub(V a, V b) { return V{{a.e[0] - b.e[0], a.e[1] - b.e[1], a.e[2] - b.e[2], a.e[3] - b.e[3]}}; }
    static V Div(V a, V b) { return V{{a.e[0] / b.e[0], a.e[1] / b.e[1], a.e[2] / b.e[2], a.e[3] / b.e[3]}}; }
    static V Abs(V v)
    {
        for (float& f : v.e)
            f = std::fabs(f);
        return v;
    }
    static float First(V v) { return v.e[0]; }
    static bool AnyNegative(V v) { return v.e[0] < 0.0f || v.e[1] < 0.0f || v.e[2] < 0.0f || v.e[3] < 0.0f; }
    static V InterleaveLow(V a, V b) { return V{{a.e[0], b.e[0], a.e[1], b.e[1]}}; }
    static V InterleaveHigh(V a, V b) { return V{{a.e[2], b.e[2], a.e[3], b.e[3]}}; }
    static V NonNegativePart(V v)
    {
        for (float& f : v.e)
            f = f >= 0.0f ? f : 0.0f;
        return v;
    }
    static V NegativePart(V v)
    {
        for (float& f : v.e)
            f = f >= 0.0f ? 0.0f : f;
        return v;
    }
    template <int i>
    static V BroadcastLoaded(V v)
    {
        return Splat(v.e[i]);
    }
    template <int i>
    static V Broadcast(V v)
    {
        return Splat(v.e[i]);
    }
    template <int i0, int i1, int i2, int i3>
    static V Shuffle(V v)
    {
        return V{{v.e[i0], v.e[i1], v.e[i2], v.e[i3]}};
    }
    template <int i0, int i1, int i2, int i3>
    static V Shuffle2(V v, V w)
    {
        return V{{v.e[i0], v.e[i1], w.e[i2], w.e[i3]}};
    }
    static void Store(float* p, V v) { std::memcpy(p, v.e, sizeof v.e); }
    static void Store3(float* p, V v) { std::memcpy(p, v.e, 3 * sizeof(float)); }
    static void Transpose(V& a, V& b, V& c, V& d)
    {
        V* rows[4] = {&a, &b, &c, &d};
        for (int r = 0; r < 4; ++r)
            for (int col = r + 1; col < 4; ++col)
            {
                const float t = rows[r]->e[col];
                rows[r]->e[col] = rows[col]->e[r];
                rows[col]->e[r] = t;
            }
    }
};

// The four columns of a 4x4 matrix held in lanes.
template <class L>
struct Columns
{
    typename L::V c0, c1, c2, c3;

    static Columns Load(const float* m) { return {L::Load(m), L::Load(m + 4), L::Load(m + 8), L::Load(m + 12)}; }
    void Store(float* m) const
    {
        L::Store(m, c0);
        L::Store(m + 4, c1);
        L::Store(m + 8, c2);
        L::Store(m + 12, c3);
    }
    // ((c0·x + c1·y) + c2·z) + c3: a point, in skinning order.
    typename L::V TransformPoint(float x, float y, float z) const
    {
        return L::Add(TransformDirection(x, y, z), c3);
    }
    // (c0·x + c1·y) + c2·z: a direction (no translation).
    typename L::V TransformDirection(float x, float y, float z) const
    {
        return L::Add(L::Add(L::Mul(c0, L::Splat(x)), L::Mul(c1, L::Splat(y))), L::Mul(c2, L::Splat(z)));
    }
    // Lane i of a right-hand column, by the broadcast that suits where the column came from.
    template <bool loaded, int i>
    static typename L::V Lane(typename L::V w)
    {
        if constexpr (loaded)
            return L::template BroadcastLoaded<i>(w);
        else
            return L::template Broadcast<i>(w);
    }
    // ((c0·w0 + c1·w1) + c2·w2) + c3·w3: one column of a product whose right factor is w.
    template <bool loaded>
    typename L::V Combine(typename L::V w) const
    {
        return L::Add(L::Add(L::Add(L::Mul(c0, Lane<loaded, 0>(w)), L::Mul(c1, Lane<loaded, 1>(w))),
                             L::Mul(c2, Lane<loaded, 2>(w))),
                      L::Mul(c3, Lane<loaded, 3>(w)));
    }
    // The product by b held in lanes, or by b read from memory.
    Columns Multiply(const Columns& b) const
    {
        return {Combine<false>(b.c0), Combine<false>(b.c1), Combine<false>(b.c2), Combine<false>(b.c3)};
    }
    Columns Multiply(const float* b) const
    {
        return {Combine<true>(L::Load(b)), Combine<true>(L::Load(b + 4)), Combine<true>(L::Load(b + 8)),
                Combine<true>(L::Load(b + 12))};
    }
};
} // namespace Tarne::FloatLanes
