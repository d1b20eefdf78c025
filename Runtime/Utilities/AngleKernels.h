#pragma once
// Sines and cosines of a block of angles, four at a time on the vector unit. The particle corner
// loops turn every particle by its own angle each frame, and the maths library's one-at-a-time
// sincos was a third of their time. Within |angle| <= 8192 the result is within 2e-7 of the true
// value (a quarter-turn reduction in three parts, then the two short polynomials on
// [-pi/4, pi/4]); larger angles, infinities and NaN go to the library, so they answer as it does.

#include <cmath>
#include <emmintrin.h>

namespace Tarne::AngleKernels
{
namespace Detail
{
inline void SinCos4(__m128 x, __m128& sines, __m128& cosines)
{
    const __m128 signMask = _mm_set1_ps(-0.0f);
    const __m128 ax = _mm_andnot_ps(signMask, x);
    // The quarter turn q of ax's nearest multiple of pi/2, as j = 2q.
    __m128i j = _mm_cvttps_epi32(_mm_mul_ps(ax, _mm_set1_ps(1.27323954473516f))); // 4/pi
    j = _mm_and_si128(_mm_add_epi32(j, _mm_set1_epi32(1)), _mm_set1_epi32(~1));
    const __m128 y = _mm_cvtepi32_ps(j);
    // ax - y pi/4 in three parts, the first two exact in float, so no bits are lost to the product.
    __m128 r = _mm_sub_ps(ax, _mm_mul_ps(y, _mm_set1_ps(0.78515625f)));
    r = _mm_sub_ps(r, _mm_mul_ps(y, _mm_set1_ps(2.4187564849853515625e-4f)));
    r = _mm_sub_ps(r, _mm_mul_ps(y, _mm_set1_ps(3.77489497744594108e-8f)));
    const __m128 z = _mm_mul_ps(r, r);

    __m128 s = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-1.9515295891e-4f), z), _mm_set1_ps(8.3321608736e-3f));
    s = _mm_add_ps(_mm_mul_ps(s, z), _mm_set1_ps(-1.6666654611e-1f));
    s = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(s, z), r), r);
    __m128 c = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2.443315711809948e-5f), z), _mm_set1_ps(-1.388731625493765e-3f));
    c = _mm_add_ps(_mm_mul_ps(c, z), _mm_set1_ps(4.166664568298827e-2f));
    c = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(_mm_mul_ps(c, z), z), _mm_mul_ps(z, _mm_set1_ps(0.5f))), _mm_set1_ps(1.0f));

    // Odd quarter turns swap the two; sin is negative in turns 2-3 (and for a negative angle),
    // cos in turns 1-2.
    const __m128 swap = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(j, _mm_set1_epi32(2)), _mm_set1_epi32(2)));
    const __m128 sinR = _mm_or_ps(_mm_and_ps(swap, c), _mm_andnot_ps(swap, s));
    const __m128 cosR = _mm_or_ps(_mm_and_ps(swap, s), _mm_andnot_ps(swap, c));
    const __m128 sinSign =
        _mm_xor_ps(_mm_and_ps(x, signMask), _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(j, _mm_set1_epi32(4)), 29)));
    const __m128 cosSign =
        _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(_mm_add_epi32(j, _mm_set1_epi32(2)), _mm_set1_epi32(4)), 29));
    sines = _mm_xor_ps(sinR, sinSign);
    cosines = _mm_xor_ps(cosR, cosSign);
}

// Lanes beyond the limit (and NaN, which is not within it) take the library's answer.
inline void FixFarLanes(__m128 x, const float* angles, float* sines, float* cosines, int lanes)
{
    const __m128 far = _mm_cmpnle_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), x), _mm_set1_ps(8192.0f));
    const int mask = _mm_movemask_ps(far);
    if (mask == 0)
        return;
    for (int l = 0; l < lanes; ++l)
        if ((mask >> l) & 1)
        {
            sines[l] = std::sin(angles[l]);
            cosines[l] = std::cos(angles[l]);
        }
}
} // namespace Detail

// sines[k] = sin(angles[k]), cosines[k] = cos(angles[k]) for k < count.
inline void SinCos(const float* angles, int count, float* sines, float* cosines)
{
    int k = 0;
    for (; k + 4 <= count; k += 4)
    {
        const __m128 x = _mm_loadu_ps(angles + k);
        __m128 s, c;
        Detail::SinCos4(x, s, c);
        _mm_storeu_ps(sines + k, s);
        _mm_storeu_ps(cosines + k, c);
        Detail::FixFarLanes(x, angles + k, sines + k, cosines + k, 4);
    }
    if (k == count)
        return;
    float in[4] = {0.0f, 0.0f, 0.0f, 0.0f}, so[4], co[4];
    const int lanes = count - k;
    for (int l = 0; l < lanes; ++l)
        in[l] = angles[k + l];
    const __m128 x = _mm_loadu_ps(in);
    __m128 s, c;
    Detail::SinCos4(x, s, c);
    _mm_storeu_ps(so, s);
    _mm_storeu_ps(co, c);
    Detail::FixFarLanes(x, in, so, co, lanes);
    for (int l = 0; l < lanes; ++l)
    {
        sines[k + l] = so[l];
        cosines[k + l] = co[l];
    }
}
} // namespace Tarne::AngleKernels
