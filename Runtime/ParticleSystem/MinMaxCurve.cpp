/*
 * Evaluates scaled curves that may blend between a min and a max side, and integrates them in
 * closed form. Curves with few keys are baked, scalar included, into two-segment caches; others
 * are read from their keys. For integrals either form becomes a piecewise cubic with running
 * totals at each segment start, so a lookup needs only one segment. Range queries find the
 * extremes by solving for roots, except for the double integral, which is sampled. After a change
 * to a curve, the scalar or the state, the caches must be rebuilt before evaluation.
 */
#include "Runtime/ParticleSystem/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarne
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Keys at exactly 0 and 1 let the flat curve pass IsOptimizable.
void FlatCurve(AnimationCurve& curve, float value)
{
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.Assign(keys, keys + 2);
    curve.SetInternalWrapModes(AnimationCurve::kClamp, AnimationCurve::kClamp);
}

// A curve without keys counts as 0.
float FirstKeyValue(const AnimationCurve& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

// The Hermite cubic between keys i and j, in time since key i.
void SegmentCoefficients(const AnimationCurve& curve, int i, int j, float out[4])
{
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, i, j, 0.0f);
    for (int k = 0; k < 4; ++k)
        out[k] = cache.coeff[k];
}

// Coefficients run from the cube down to the constant, and x is time since the segment's first
// key, so c[3] is the value at that key. For {-2, 3, 0, 0} and x = 0.5 the result is 0.5.
float Cubic(const float c[4], float x)
{
    return ((c[0] * x + c[1]) * x + c[2]) * x + c[3];
}

// Roots of a s^2 + b s + c (the derivative form), linear when |a| is tiny.
int SolveQuadraticForRange(float a, float b, float c, float roots[2])
{
    if (std::fabs(a) < 0.00001f)
    {
        // With both leading terms tiny the derivative is practically constant, so no turning point
        // is reported.
        if (std::fabs(b) <= 0.00001f)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f)
        return 0;
    const float s = std::sqrt(disc);
    roots[0] = (-b + s) / (2.0f * a);
    roots[1] = (-b - s) / (2.0f * a);
    return 2;
}
} // namespace

MinMaxCurve::MinMaxCurve()
{
    FlatCurve(maxCurve, 1.0f);
    FlatCurve(minCurve, 0.0f);
    // Both caches come from the max curve, as BuildCaches also does when the min curve is not
    // used.
    BuildCache(maxCache, maxCurve, 1.0f);
    BuildCache(minCache, maxCurve, 1.0f);
}

float MinMaxCurve::Evaluate(float t, float r) const
{
    switch (minMaxState)
    {
    case kMinMaxTwoScalars:
        // Two constants are stored as the first keys of the two curves, and t is ignored. Scalar 2
        // with keys 0.5 and 1.5 and r = 0.25 gives 0.75 * 1 + 0.25 * 3 = 1.5.
        return (1.0f - r) * (scalar * FirstKeyValue(minCurve)) + r * (scalar * FirstKeyValue(maxCurve));
    case kMinMaxScalar:
        return scalar;
    default:
        // The caches include the scalar, so it is not applied again. Without a min curve both
        // caches are equal and r has no effect.
        if (isOptimized)
            return (1.0f - r) * minCache.Evaluate(t) + r * maxCache.Evaluate(t);
        return EvaluateCurves(t, r);
    }
}

// A cache has room for two cubics, hence at most three keys. With two or three keys the outer ones
// must sit at 0 and 1, as a cache has no flat lead-in or tail; the middle key may be anywhere.
bool MinMaxCurve::IsOptimizable(const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n > 3)
        return false;
    if (n < 2)
        return true;
    // 0.0001 apart as written in decimal: 0.9999 is a float one ulp-step further off.
    constexpr float kTolerance = 0.0001f + 1e-7f;
    return std::fabs(curve.GetKey(0).time) <= kTolerance && std::fabs(curve.GetKey(n - 1).time - 1.0f) <= kTolerance;
}

// On false the cache keeps its old content, so callers must go by the result.
bool MinMaxCurve::BuildCache(OptimizedCurve& cache, const AnimationCurve& curve, float multiplier)
{
    if (!IsOptimizable(curve))
        return false;
    cache = OptimizedCurve();
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    if (n == 1)
    {
        // A single key is a constant, written to both segments so that either side of the split
        // gives it.
        cache.segment0[3] = cache.segment1[3] = multiplier * curve.GetKey(0).value;
        return true;
    }
    SegmentCoefficients(curve, 0, 1, cache.segment0);
    if (n == 3)
    {
        SegmentCoefficients(curve, 1, 2, cache.segment1);
        cache.split = curve.GetKey(1).time;
    }
    else
    {
        std::copy(cache.segment0, cache.segment0 + 4, cache.segment1);
    }
    // Baking the multiplier in saves a multiplication per evaluation but ties the cache to the
    // scalar it was built with.
    for (int k = 0; k < 4; ++k)
    {
        cache.segment0[k] *= multiplier;
        cache.segment1[k] *= multiplier;
    }
    return true;
}

// If the max curve cannot be cached, the min cache is not rebuilt either. isOptimized is then
// false, which keeps Evaluate away from the stale caches.
void MinMaxCurve::BuildCaches()
{
    isOptimized = BuildCache(maxCache, maxCurve, scalar) &&
                  BuildCache(minCache, UsesMinCurve() ? minCurve : maxCurve, scalar);
}

// Only widens the given limits, so several curves can be accumulated into one range. A cubic's
// extremes lie at its segment ends or where its derivative is zero. For {0, -4, 4, 0} over length
// 1 both ends are 0, but the derivative's root at 0.5 adds the peak value 1.
void WidenByCurveRange(const AnimationCurve& curve, float& minValue, float& maxValue)
{
    const int n = curve.GetKeyCount();
    const auto add = [&](float v) {
        minValue = std::min(minValue, v);
        maxValue = std::max(maxValue, v);
    };
    if (n == 0)
        return;
    add(curve.GetKey(0).value);
    for (int i = 0; i + 1 < n; ++i)
    {
        float c[4];
        SegmentCoefficients(curve, i, i + 1, c);
        const float length = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        float roots[2];
        const int count = SolveQuadraticForRange(3.0f * c[0], 2.0f * c[1], c[2], roots);
        for (int k = 0; k < count; ++k)
            if (roots[k] >= 0.0f && roots[k] < length)
                add(Cubic(c, roots[k]));
        add(Cubic(c, length));
    }
}

std::pair<float, float> MinMaxCurve::GetRange() const
{
    float lo = kInfinity, hi = -kInfinity;
    WidenByCurveRange(maxCurve, lo, hi);
    if (UsesMinCurve())
        WidenByCurveRange(minCurve, lo, hi);
    // A keyless curve evaluates to 0: infinite ends would poison every box built on them.
    if (maxCurve.GetKeyCount() == 0 || (UsesMinCurve() && minCurve.GetKeyCount() == 0))
    {
        lo = std::min(lo, 0.0f);
        hi = std::max(hi, 0.0f);
    }
    // A negative scalar swaps the ends, so they are sorted again: 0.2 to 1 times -3 becomes -3 to
    // -0.6.
    const float a = lo * scalar, b = hi * scalar;
    return {std::min(a, b), std::max(a, b)};
}

// The cached route passes no multiplier because the caches are already scaled, while the key route
// passes the scalar. The min form becomes a copy of the max form when the min curve is unused or
// has too many segments, so callers can always blend the two.
void MinMaxCurve::BuildPolynomials(PolynomialCurve& minForm, PolynomialCurve& maxForm) const
{
    if (isOptimized)
    {
        maxForm.Build(maxCache);
        minForm.Build(minCache);
        return;
    }
    maxForm.Build(maxCurve, scalar);
    if (!UsesMinCurve() || !minForm.Build(minCurve, scalar))
        minForm = maxForm;
}

// A blend with r between 0 and 1 lies between the two integrals at the same age, so the union of
// their ranges covers every particle.
std::pair<float, float> MinMaxCurve::GetIntegralRange() const
{
    PolynomialCurve lo, hi;
    BuildPolynomials(lo, hi);
    const auto a = hi.GetIntegralRange();
    if (!UsesMinCurve())
        return a;
    const auto b = lo.GetIntegralRange();
    return {std::min(a.first, b.first), std::max(a.second, b.second)};
}

std::pair<float, float> MinMaxCurve::GetDoubleIntegralRange() const
{
    PolynomialCurve lo, hi;
    BuildPolynomials(lo, hi);
    const auto a = hi.GetDoubleIntegralRange();
    if (!UsesMinCurve())
        return a;
    const auto b = lo.GetDoubleIntegralRange();
    return {std::min(a.first, b.first), std::max(a.second, b.second)};
}

namespace
{
bool CurveFitsPolynomial(const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    // Counts the n - 1 cubics between keys plus a flat piece before a first key not at 0 and after
    // a last key not at 1. Keys at 0, 0.5 and 1 need 2 segments; keys at 0.2 and 0.8 need 3.
    const int segments = n + (curve.GetKey(n - 1).time != 1.0f ? 1 : 0) - (curve.GetKey(0).time == 0.0f ? 1 : 0);
    return segments < 9;
}
} // namespace

bool MinMaxCurve::FitsPolynomial() const
{
    return CurveFitsPolynomial(maxCurve) && (!UsesMinCurve() || CurveFitsPolynomial(minCurve));
}

// Returns false once the segments run out. The running totals are not computed in that case, so
// the object must not be evaluated.
bool PolynomialCurve::Build(const AnimationCurve& curve, float m)
{
    *this = PolynomialCurve();
    const int n = curve.GetKeyCount();
    const auto push = [&](const float c[4], float end) {
        if (segmentCount == kMaxSegments)
            return false;
        for (int k = 0; k < 4; ++k)
            coeff[segmentCount][k] = c[k] * m;
        segmentEnd[segmentCount++] = end;
        return true;
    };
    if (n == 0)
    {
        const float zero[4] = {0, 0, 0, 0};
        push(zero, 1.01f);
        Integrate();
        return true;
    }
    // Before the first key the curve holds that key's value. A single key makes one flat segment
    // over the whole range.
    if (curve.GetKey(0).time != 0.0f || n == 1)
    {
        const float flat[4] = {0, 0, 0, curve.GetKey(0).value};
        push(flat, n == 1 ? 1.01f : curve.GetKey(0).time);
    }
    for (int i = 0; i + 1 < n; ++i)
    {
        float c[4];
        SegmentCoefficients(curve, i, i + 1, c);
        if (!push(c, curve.GetKey(i + 1).time))
            return false;
    }
    if (n > 1 && curve.GetKey(n - 1).time != 1.0f)
    {
        const float flat[4] = {0, 0, 0, curve.GetKey(n - 1).value};
        if (!push(flat, 1.01f))
            return false;
    }
    // The last segment reaches past 1 so that an age of 1, or slightly more through rounding,
    // still finds a segment.
    segmentEnd[segmentCount - 1] = std::max(segmentEnd[segmentCount - 1], 1.01f);
    Integrate();
    return true;
}

void PolynomialCurve::Build(const OptimizedCurve& cache)
{
    *this = PolynomialCurve();
    std::copy(cache.segment0, cache.segment0 + 4, coeff[0]);
    std::copy(cache.segment1, cache.segment1 + 4, coeff[1]);
    segmentEnd[0] = cache.split;
    // Keeps the second segment's end beyond the split even when the split itself lies past 1.
    segmentEnd[1] = std::max(1.01f, cache.split + 0.01f);
    segmentCount = 2;
    Integrate();
}

void PolynomialCurve::Integrate()
{
    float integral = 0.0f, doubleIntegral = 0.0f, start = 0.0f;
    for (int s = 0; s < segmentCount; ++s)
    {
        integralAtStart[s] = integral;
        doubleIntegralAtStart[s] = doubleIntegral;
        // A segment that ends before the previous one adds nothing instead of a negative length.
        const float x = std::max(0.0f, segmentEnd[s] - start);
        const float* c = coeff[s];
        const float i1 = x * (((c[0] / 4.0f * x + c[1] / 3.0f) * x + c[2] / 2.0f) * x + c[3]);
        const float i2 = x * x * (((c[0] / 20.0f * x + c[1] / 12.0f) * x + c[2] / 6.0f) * x + c[3] / 2.0f);
        // This must come before integral is raised, as it needs the total at the segment's start.
        // A constant 2 split at 0.5 and ending at 1 adds 0.25, then 0.25 + 1 * 0.5, for a total of
        // 1.
        doubleIntegral += i2 + integral * x;
        integral += i1;
        start = segmentEnd[s];
    }
}

// A time exactly on a boundary belongs to the earlier segment. On -1, x is left unset.
int PolynomialCurve::FindSegment(float t, float& x) const
{
    float start = 0.0f;
    for (int s = 0; s < segmentCount; ++s)
    {
        if (segmentEnd[s] >= t)
        {
            x = t - start;
            return s;
        }
        start = segmentEnd[s];
    }
    return -1;
}

float PolynomialCurve::EvaluateIntegral(float t) const
{
    float x;
    const int s = FindSegment(t, x);
    // Past the last segment the result is a fixed 1. Successful builds end at 1.01 or later, so
    // ages from 0 to 1 do not reach this.
    if (s < 0)
        return 1.0f;
    const float* c = coeff[s];
    return x * (((c[0] / 4.0f * x + c[1] / 3.0f) * x + c[2] / 2.0f) * x + c[3]) + integralAtStart[s];
}

float PolynomialCurve::EvaluateDoubleIntegral(float t) const
{
    float x;
    const int s = FindSegment(t, x);
    if (s < 0)
        return 1.0f;
    const float* c = coeff[s];
    // The integral gathered before the segment keeps contributing linearly, like a starting
    // velocity, on top of the segment's own part.
    return x * x * (((c[0] / 20.0f * x + c[1] / 12.0f) * x + c[2] / 6.0f) * x + c[3] / 2.0f) +
           integralAtStart[s] * x + doubleIntegralAtStart[s];
}

// The integral turns where the curve crosses zero, so those roots and the segment ends are enough.
// The range starts at 0, the integral at age 0. For 1 - 2x the root 0.5 gives 0.25 and the end
// gives 0, so the range is 0 to 0.25.
std::pair<float, float> PolynomialCurve::GetIntegralRange() const
{
    float lo = 0.0f, hi = 0.0f;
    const auto add = [&](float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    float start = 0.0f;
    for (int s = 0; s < segmentCount && start < 1.0f; ++s)
    {
        const float end = std::min(segmentEnd[s], 1.0f);
        const float* c = coeff[s];
        double roots[3];
        const int count = SolveCubic(c[0], c[1], c[2], c[3], roots);
        for (int k = 0; k < count; ++k)
        {
            const float x = static_cast<float>(roots[k]);
            // Roots outside the segment, or beyond age 1, belong to parts of the cubic that the
            // curve never uses.
            if (x > 0.0f && start + x < end)
                add(EvaluateIntegral(start + x));
        }
        add(EvaluateIntegral(end));
        start = segmentEnd[s];
    }
    return {lo, hi};
}

// Takes twenty samples from 0.05 to 1 instead of solving for turning points, so the range is
// approximate. It includes 0 for the moment of birth.
std::pair<float, float> PolynomialCurve::GetDoubleIntegralRange() const
{
    float lo = 0.0f, hi = 0.0f;
    for (int k = 1; k <= 20; ++k)
    {
        const float v = EvaluateDoubleIntegral(0.05f * static_cast<float>(k));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

// Finds one real root, divides it out and solves the remaining quadratic; returns how many roots
// were written, in no fixed order. For 1, -6, 11, -6 the first root is 3, which leaves t^2 - 3t +
// 2 with roots 2 and 1.
int SolveCubic(double a, double b, double c, double d, double roots[3])
{
    const auto quadratic = [](float qa, float qb, float qc, double* out) {
        if (std::fabs(qa) < 0.00001f)
        {
            if (std::fabs(qb) <= 0.00001f)
                return 0;
            out[0] = -qc / qb;
            return 1;
        }
        const float disc = qb * qb - 4.0f * qa * qc;
        if (disc < 0.0f)
            return 0;
        const float s = std::sqrt(disc);
        out[0] = (-qb + s) / (2.0f * qa);
        out[1] = (-qb - s) / (2.0f * qa);
        return 2;
    };
    // Dividing by a tiny leading coefficient would blow up the monic form, so such input is
    // treated as a quadratic.
    if (std::fabs(a) < 0.0001)
        return quadratic(static_cast<float>(b), static_cast<float>(c), static_cast<float>(d), roots);
    // Monic form t^3 + p2 t^2 + p1 t + p0, depressed by t = y - p2 / 3.
    const double p2 = b / a, p1 = c / a, p0 = d / a;
    const double q = (3.0 * p1 - p2 * p2) / 9.0;
    const double r = (9.0 * p2 * p1 - 27.0 * p0 - 2.0 * p2 * p2 * p2) / 54.0;
    const double disc = q * q * q + r * r;
    double root;
    if (disc < 0.0)
    {
        // A negative discriminant means three real roots, and the cosine form avoids complex
        // numbers. The clamp stops rounding from pushing the ratio outside acos's domain, which
        // would give NaN.
        const double theta = std::acos(std::clamp(r / std::sqrt(-q * q * q), -1.0, 1.0));
        root = 2.0 * std::sqrt(-q) * std::cos(theta / 3.0) - p2 / 3.0;
    }
    else
    {
        const double s = std::sqrt(disc);
        // cbrt accepts negative arguments, which pow with a fractional exponent does not.
        root = std::cbrt(r + s) + std::cbrt(r - s) - p2 / 3.0;
    }
    roots[0] = root;
    // Deflate: t^3 + p2 t^2 + p1 t + p0 = (t - root)(t^2 + e t + f).
    const float e = static_cast<float>(p2 + root);
    const float f = static_cast<float>(p1 + root * (p2 + root));
    // The quadratic may have no real roots, which leaves a count of 1.
    return 1 + quadratic(1.0f, e, f, roots + 1);
}
} // namespace Tarne
