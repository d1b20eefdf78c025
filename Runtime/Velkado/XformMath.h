#pragma once
// Four-lane vector, quaternion and transform algebra of the runtime. Quaternions are (x, y, z, w)
// with the Hamilton product; a zero-length vector normalises to zero instead of to NaN.

#include "Runtime/Velkado/MathTypes.h"

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velkado::math
{
inline float4 operator+(const float4& a, const float4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline float4 operator-(const float4& a, const float4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline float4 operator-(const float4& a)
{
    return {-a.x, -a.y, -a.z, -a.w};
}
inline float4 operator*(const float4& a, const float4& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
inline float4 operator*(const float4& a, float k)
{
    return {a.x * k, a.y * k, a.z * k, a.w * k};
}
inline float4 operator*(float k, const float4& a)
{
    return a * k;
}

inline float Dot4(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float4 Cross3(const float4& a, const float4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
inline float Length3(const float4& v)
{
    return std::sqrt(Dot3(v, v));
}

// 1/sqrt(d) refined by two Newton-Raphson steps; 0 for d = 0.
inline float ReciprocalSqrt(float d)
{
    if (!(d > 0.0f))
        return 0.0f;
    float r = 1.0f / std::sqrt(d);
    r = r * (1.5f - 0.5f * d * r * r);
    r = r * (1.5f - 0.5f * d * r * r);
    return r;
}
// 1/s refined by one Newton-Raphson step, per lane.
inline float4 Reciprocal(const float4& s)
{
    auto one = [](float v) {
        const float r = 1.0f / v;
        return std::isfinite(r) ? r * (2.0f - v * r) : r;
    };
    return {one(s.x), one(s.y), one(s.z), one(s.w)};
}

inline float4 Normalize4(const float4& q)
{
    return q * ReciprocalSqrt(Dot4(q, q));
}
// Normalize4 of the rotation of every xform i that applies(i) picks, four at a time (four none of
// which is picked are passed over): the same correctly rounded operations in the same order lane
// by lane, so the very bits Normalize4 gives.
template <class Applies>
inline void NormalizeRotationsWhere(xform* x, uint32_t count, Applies applies)
{
    uint32_t i = 0;
#if defined(__SSE2__)
    const __m128 half = _mm_set1_ps(0.5f), threeHalves = _mm_set1_ps(1.5f), one = _mm_set1_ps(1.0f);
    for (; i + 4 <= count; i += 4)
    {
        const bool a0 = applies(i), a1 = applies(i + 1), a2 = applies(i + 2), a3 = applies(i + 3);
        if (!(a0 || a1 || a2 || a3))
            continue;
        const __m128 a = _mm_load_ps(&x[i].q.x), b = _mm_load_ps(&x[i + 1].q.x);
        const __m128 c = _mm_load_ps(&x[i + 2].q.x), e = _mm_load_ps(&x[i + 3].q.x);
        __m128 lx = a, ly = b, lz = c, lw = e;
        _MM_TRANSPOSE4_PS(lx, ly, lz, lw);
        const __m128 d = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(lx, lx), _mm_mul_ps(ly, ly)), _mm_mul_ps(lz, lz)),
                                    _mm_mul_ps(lw, lw));
        __m128 r = _mm_div_ps(one, _mm_sqrt_ps(d));
        r = _mm_mul_ps(r, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, d), r), r)));
        r = _mm_mul_ps(r, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, d), r), r)));
        r = _mm_and_ps(r, _mm_cmpgt_ps(d, _mm_setzero_ps()));
        if (a0)
            _mm_store_ps(&x[i].q.x, _mm_mul_ps(a, _mm_shuffle_ps(r, r, _MM_SHUFFLE(0, 0, 0, 0))));
        if (a1)
            _mm_store_ps(&x[i + 1].q.x, _mm_mul_ps(b, _mm_shuffle_ps(r, r, _MM_SHUFFLE(1, 1, 1, 1))));
        if (a2)
            _mm_store_ps(&x[i + 2].q.x, _mm_mul_ps(c, _mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 2, 2, 2))));
        if (a3)
            _mm_store_ps(&x[i + 3].q.x, _mm_mul_ps(e, _mm_shuffle_ps(r, r, _MM_SHUFFLE(3, 3, 3, 3))));
    }
#endif
    for (; i < count; ++i)
        if (applies(i))
            x[i].q = Normalize4(x[i].q);
}
// The xforms whose flags word shares a bit with mask (all of them without flags).
inline void NormalizeRotations(xform* x, uint32_t count, const uint32_t* flags = nullptr, uint32_t mask = 0)
{
    NormalizeRotationsWhere(x, count, [&](uint32_t i) { return flags == nullptr || (flags[i] & mask) != 0; });
}
// The same for the xforms whose flags word shares no bit with mask.
inline void NormalizeRotationsExcept(xform* x, uint32_t count, const uint32_t* flags, uint32_t mask)
{
    NormalizeRotationsWhere(x, count, [&](uint32_t i) { return (flags[i] & mask) == 0; });
}

inline float4 Normalize3(const float4& v)
{
    const float4 n = v * ReciprocalSqrt(Dot3(v, v));
    return {n.x, n.y, n.z, 0.0f};
}

inline float4 QuatIdentity()
{
    return {0.0f, 0.0f, 0.0f, 1.0f};
}
inline float4 QuatConj(const float4& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}
inline float4 QuatMul(const float4& a, const float4& b)
{
    return {a.w * b.x + b.w * a.x + (a.y * b.z - a.z * b.y), a.w * b.y + b.w * a.y + (a.z * b.x - a.x * b.z),
            a.w * b.z + b.w * a.z + (a.x * b.y - a.y * b.x), a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z)};
}
// 2((w² - ½)v + (u·v)u + w(u × v)): exact for a unit q, unnormalised otherwise.
inline float4 QuatRotate(const float4& q, const float4& v)
{
    const float4 u{q.x, q.y, q.z, 0.0f};
    const float uv = Dot3(u, v);
    const float4 c = Cross3(u, v);
    const float k = q.w * q.w - 0.5f;
    return {2.0f * (k * v.x + uv * u.x + q.w * c.x), 2.0f * (k * v.y + uv * u.y + q.w * c.y),
            2.0f * (k * v.z + uv * u.z + q.w * c.z), v.w};
}
// The rotation taking direction a onto direction b. Opposite directions have no unique arc: the
// half turn about an axis perpendicular to a is taken.
float4 ShortestArc(const float4& a, const float4& b);
// Only the rotation of q about +Y.
float4 QuatYaw(const float4& q);

// pow(1, w) is exactly 1 for every w: unit scales, nearly all of them, skip the call.
inline float PowOrOne(float s, float w) { return s == 1.0f ? 1.0f : std::pow(s, w); }
inline float4 Pow4(const float4& s, float w)
{
    return {PowOrOne(s.x, w), PowOrOne(s.y, w), PowOrOne(s.z, w), PowOrOne(s.w, w)};
}

#if defined(__SSE2__)
// Lane-wise forms of the operations above for the per-node loops: every lane takes the same
// correctly rounded operations in the same order as the scalar form, so they give its very bits.
namespace sse
{
inline __m128 Load(const float4& v) { return _mm_load_ps(&v.x); }
inline void Store(float4& v, __m128 x) { _mm_store_ps(&v.x, x); }
inline __m128 Splat(float k) { return _mm_set1_ps(k); }

// Dot4, summed as it does, ((xx + yy) + zz) + ww.
inline float Dot4(__m128 a, __m128 b)
{
    const __m128 m = _mm_mul_ps(a, b);
    __m128 sum = _mm_add_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1)));
    sum = _mm_add_ss(sum, _mm_movehl_ps(m, m));
    sum = _mm_add_ss(sum, _mm_shuffle_ps(m, m, _MM_SHUFFLE(3, 3, 3, 3)));
    return _mm_cvtss_f32(sum);
}

inline __m128 Normalize4(__m128 q) { return _mm_mul_ps(q, Splat(ReciprocalSqrt(Dot4(q, q)))); }

inline __m128 QuatMul(__m128 a, __m128 b)
{
    const __m128 aw = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 3, 3, 3)), bw = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 ayzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)), bzxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 azxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2)), byzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 xyz = _mm_add_ps(_mm_add_ps(_mm_mul_ps(aw, b), _mm_mul_ps(bw, a)),
                                  _mm_sub_ps(_mm_mul_ps(ayzx, bzxy), _mm_mul_ps(azxy, byzx)));
    const __m128 m = _mm_mul_ps(a, b);
    const __m128 dot3 = _mm_add_ss(_mm_add_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(m, m));
    const __m128 w = _mm_sub_ss(_mm_mul_ss(aw, bw), dot3);
    // (x, y, z) of the first and w of the second: (w, w, z, z) then (x, y, z, w).
    const __m128 wz = _mm_shuffle_ps(w, xyz, _MM_SHUFFLE(2, 2, 0, 0));
    return _mm_shuffle_ps(xyz, wz, _MM_SHUFFLE(0, 2, 1, 0));
}

inline __m128 Pow4(__m128 s, float w)
{
    const __m128 one = Splat(1.0f);
    if (_mm_movemask_ps(_mm_cmpeq_ps(s, one)) == 0xF)
        return one;
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, s);
    return _mm_set_ps(PowOrOne(lanes[3], w), PowOrOne(lanes[2], w), PowOrOne(lanes[1], w), PowOrOne(lanes[0], w));
}
} // namespace sse
#endif

// {a.t + rot(a.q, a.s ⊙ b.t), normalize(a.q ⊗ b.q), a.s ⊙ b.s}: b expressed in a's parent.
inline xform ComposeXform(const xform& a, const xform& b)
{
    xform r;
    r.t = a.t + QuatRotate(a.q, a.s * b.t);
    r.q = Normalize4(QuatMul(a.q, b.q));
    r.s = a.s * b.s;
    return r;
}
inline xform InvertXform(const xform& a)
{
    xform r;
    const float4 inverseScale = Reciprocal(a.s);
    r.q = QuatConj(a.q);
    r.t = -QuatRotate(r.q, a.t) * inverseScale;
    r.t.w = 0.0f;
    r.s = inverseScale;
    return r;
}
// b seen from a: {rot(conj(a.q), b.t - a.t) / a.s, conj(a.q) ⊗ b.q, b.s / a.s}.
inline xform InverseComposeXform(const xform& a, const xform& b)
{
    xform r;
    const float4 inverseScale = Reciprocal(a.s);
    r.t = QuatRotate(QuatConj(a.q), b.t - a.t) * inverseScale;
    r.q = Normalize4(QuatMul(QuatConj(a.q), b.q));
    r.s = b.s * inverseScale;
    return r;
}
// Translation times w, the rotation's vector part times w (scalar kept), scale to the power w.
inline xform WeightXform(const xform& x, float w)
{
    xform r;
    r.t = x.t * w;
    r.q = Normalize4({x.q.x * w, x.q.y * w, x.q.z * w, x.q.w});
    r.s = Pow4(x.s, w);
    return r;
}
} // namespace velkado::math
