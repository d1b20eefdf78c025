#pragma once
// A particle property that is a constant, a curve over normalised time, or a random choice
// between two of them. Beside its key-framed curves it keeps a two-segment cubic form of each
// (OptimizedCurve) for the common shapes of up to three keys spanning 0..1, so that the per-
// particle loops cost a few multiply-adds instead of a key search. PolynomialCurve is the longer
// piecewise form the bounds and procedural code integrate.

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Tarne
{
// Two cubics over normalised time: segment0 in t for t <= split, segment1 in t - split after it.
struct OptimizedCurve
{
    float segment0[4] = {0, 0, 0, 0}; // a, b, c, d of a t^3 + b t^2 + c t + d
    float segment1[4] = {0, 0, 0, 0};
    float split = 1.0f;

    float Evaluate(float t) const
    {
        const float* s = segment0;
        if (t > split)
        {
            s = segment1;
            t -= split;
        }
        return ((s[0] * t + s[1]) * t + s[2]) * t + s[3];
    }
};

// Up to eight cubic segments, each in time since its start, with the first and second time
// integral accumulated at each segment start. Filled by Build from a curve or from a cache.
struct PolynomialCurve
{
    static constexpr int kMaxSegments = 8;

    float coeff[kMaxSegments][4] = {};
    float integralAtStart[kMaxSegments] = {};
    float doubleIntegralAtStart[kMaxSegments] = {};
    float segmentEnd[kMaxSegments] = {};
    int segmentCount = 0;

    // False when the curve needs more than kMaxSegments segments.
    bool Build(const AnimationCurve& curve, float multiplier);
    void Build(const OptimizedCurve& cache);
    // Integrals from 0 to t over normalised time; 1.0 beyond the last segment.
    float EvaluateIntegral(float t) const;
    float EvaluateDoubleIntegral(float t) const;
    // Ranges over [0, 1]; both contain 0, the value at t = 0.
    std::pair<float, float> GetIntegralRange() const;
    std::pair<float, float> GetDoubleIntegralRange() const;

private:
    void Integrate();
    int FindSegment(float t, float& x) const;
};

enum MinMaxCurveState : int16_t
{
    kMinMaxScalar = 0,
    kMinMaxCurve = 1,
    kMinMaxTwoCurves = 2,
    kMinMaxTwoScalars = 3,
};

class MinMaxCurve
{
public:
    static constexpr std::string_view kTypeName = "MinMaxCurve";

    // Curves flat at 1 (max) and 0 (min) from time 0 to 1, caches filled but not marked valid.
    MinMaxCurve();

    // The general rule: state 3 blends the first keys, states 1 and 2 the curves or caches.
    float Evaluate(float t, float r) const;
    // The rule of the per-module loops: without the caches only state 2 is random and state 3
    // evaluates like state 1; with them states 2 and 3 blend alike.
    float EvaluateModule(float t, float r) const
    {
        if (minMaxState == kMinMaxScalar)
            return scalar;
        if (isOptimized)
        {
            if (minMaxState >= kMinMaxTwoCurves)
                return (1.0f - r) * minCache.Evaluate(t) + r * maxCache.Evaluate(t);
            return maxCache.Evaluate(t);
        }
        return EvaluateCurves(t, r);
    }
    // Key-framed, for callers that have decided the caches do not apply.
    float EvaluateCurves(float t, float r) const
    {
        const float v = maxCurve.Evaluate(t) * scalar;
        if (minMaxState == kMinMaxTwoCurves)
            return r * v + (1.0f - r) * minCurve.Evaluate(t) * scalar;
        return v;
    }

    static bool IsOptimizable(const AnimationCurve& curve);
    static bool BuildCache(OptimizedCurve& cache, const AnimationCurve& curve, float multiplier);
    void BuildCaches();

    bool UsesMinCurve() const { return minMaxState == kMinMaxTwoCurves || minMaxState == kMinMaxTwoScalars; }
    // (min, max) over t in [0, 1]. A curve without keys evaluates to 0 and ranges over (0, 0).
    std::pair<float, float> GetRange() const;
    float GetMax() const { return GetRange().second; }
    std::pair<float, float> GetIntegralRange() const;
    std::pair<float, float> GetDoubleIntegralRange() const;
    bool FitsPolynomial() const;
    // The integrated forms of the max and min curve (the same curve twice with one curve).
    void BuildPolynomials(PolynomialCurve& minForm, PolynomialCurve& maxForm) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    OptimizedCurve maxCache;
    OptimizedCurve minCache;
    float scalar = 1.0f;
    int16_t minMaxState = kMinMaxScalar;
    bool isOptimized = false;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;
};

// Real roots of a t^3 + b t^2 + c t + d, in double precision; returns the count (0 to 3).
int SolveCubic(double a, double b, double c, double d, double roots[3]);
// (min, max) of an AnimationCurve's values, widening the given range; no key leaves it unchanged.
void WidenByCurveRange(const AnimationCurve& curve, float& minValue, float& maxValue);

template <class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        BuildCaches();
}
} // namespace Tarne
