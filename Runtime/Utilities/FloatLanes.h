#pragma once
// Four-lane float arithmetic in two interchangeable forms: Sse on the 128-bit vector unit and
// Scalar with one float instruction per lane. The bulk kernels are templates over these, so the
// vector kernel and its scalar twin are one piece of source that performs the same operations in
// the same order; that is what makes their results bit-identical. Private to the kernel sources.

#include <cstring>
#include <xmmintrin.h>

namespace Tarne::FloatLanes
{
struct Sse
{
    using V = __m128;

    static V Load(const float* p) { return _mm_loadu_ps(p); }
    static V Splat(float f) { return _mm_set1_ps(f); }
    static V Mul(V a, V b) { return _mm_mul_ps(a, b); }
    static V Add(V a, V b) { return _mm_add_ps(a, b); }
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
    static V Mul(V a, V b) { return V{{a.e[0] * b.e[0], a.e[1] * b.e[1], a.e[2] * b.e[2], a.e[3] * b.e[3]}}; }
    static V Add(V a, V b) { return V{{a.e[0] + b.e[0], a.e[1] + b.e[1], a.e[2] + b.e[2], a.e[3] + b.e[3]}}; }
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
    // ((c0·w0 + c1·w1) + c2·w2) + c3·w3: one column of a product whose right factor is w.
    typename L::V Combine(const float* w) const
    {
        return L::Add(L::Add(L::Add(L::Mul(c0, L::Splat(w[0])), L::Mul(c1, L::Splat(w[1]))),
                             L::Mul(c2, L::Splat(w[2]))),
                      L::Mul(c3, L::Splat(w[3])));
    }
    Columns Multiply(const float* b) const { return {Combine(b), Combine(b + 4), Combine(b + 8), Combine(b + 12)}; }
};
} // namespace Tarne::FloatLanes
