/*
 * Pins the numeric results of MinMaxCurve, SolveCubic and MinMaxGradient with small inputs whose
 * answers can be worked out by hand. A curve is evaluated at a normalised time and a random
 * factor, and BuildCaches moves it from its key-framed curves to a cached form when the keys allow
 * that. Several tests run both forms and expect the same numbers. Once a cached curve gets new
 * keys, the tests call BuildCaches again or clear isOptimized, so that the form in use belongs to
 * the new keys.
 */
#include "Runtime/ParticleSystem/MinMaxCurve.h"
#include "Runtime/ParticleSystem/MinMaxGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace Tarne
{
namespace
{
AnimationCurve Curve(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    return curve;
}

// A linear ramp over [0, 1] from a to b (tangents b - a).
AnimationCurve Ramp(float a, float b)
{
    // Over a length of 1 the slope equals the rise, which makes the cubic a straight line:
    // Ramp(-1, 1) is 2t - 1.
    return Curve({Keyframe(0, a, b - a, b - a), Keyframe(1, b, b - a, b - a)});
}
} // namespace

TEST(ParticleCurves, OptimizableCurves)
{
    // Among these cases a curve with several keys qualifies with three of them, the first at 0 and
    // the last almost at 1: 0.9999 passes, 0.999 does not. With no key or a single key the
    // position does not matter.
    struct Case
    {
        AnimationCurve curve;
        bool optimizable;
    } cases[] = {
        {Curve({}), true},
        {Curve({Keyframe(0.5f, 2)}), true},
        {Curve({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(0.9999f, 0)}), true},
        {Curve({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(0.999f, 0)}), false},
        {Curve({Keyframe(0, 0), Keyframe(0.3f, 1), Keyframe(0.6f, 1), Keyframe(1, 0)}), false},
        {Curve({Keyframe(0.1f, 0), Keyframe(1, 0)}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinMaxCurve::IsOptimizable(c.curve), c.optimizable) << c.curve.GetKeyCount() << " keys";
}

TEST(ParticleCurves, NewCurveEvaluatesPerState)
{
    MinMaxCurve curve;
    EXPECT_FALSE(curve.isOptimized);
    for (int16_t state : {kMinMaxScalar, kMinMaxCurve})
    {
        curve.minMaxState = state;
        EXPECT_FLOAT_EQ(curve.Evaluate(0.3f, 0.8f), 1.0f);
    }
    curve.minMaxState = kMinMaxTwoCurves;
    // The curve state above gave 1 for the maximum, so the minimum must be 0 and the blend equals
    // the factor: 0 * 0.75 + 1 * 0.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.3f, 0.25f), 0.25f);
    curve.BuildCaches();
    EXPECT_TRUE(curve.isOptimized);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.3f, 0.25f), 0.25f);
}

TEST(ParticleCurves, CachedAndKeyFramedFormsAgree)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxTwoCurves;
    curve.scalar = 2.0f;
    curve.maxCurve = Curve({Keyframe(0, 0, 0, 0), Keyframe(0.4f, 1, 0, 0), Keyframe(1, 0.5f, 0, 0)});
    curve.minCurve = Ramp(-1, 1);
    // Taken before BuildCaches, so that the comparison further down sets the two forms of one
    // curve against each other at the same point.
    const float unoptimized = curve.Evaluate(0.7f, 0.3f);
    curve.BuildCaches();
    ASSERT_TRUE(curve.isOptimized);
    for (float t : {0.0f, 0.2f, 0.4f, 0.7f, 1.0f})
    {
        // The factor weights the maximum and its complement the minimum, then the scalar 2 applies
        // to both. At t = 0.4: 0.3 * 1 * 2 + 0.7 * -0.2 * 2 = 0.32.
        const float keyed = 0.3f * curve.maxCurve.Evaluate(t) * 2 + 0.7f * curve.minCurve.Evaluate(t) * 2;
        EXPECT_NEAR(curve.Evaluate(t, 0.3f), keyed, 1e-4f) << t;
    }
    EXPECT_NEAR(curve.Evaluate(0.7f, 0.3f), unoptimized, 1e-4f);
    // r picks the ends.
    EXPECT_NEAR(curve.Evaluate(0.4f, 0.0f), curve.minCurve.Evaluate(0.4f) * 2, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.4f, 1.0f), 2.0f, 1e-5f);
    // Four keys are not cached: evaluation goes through the key-framed curves.
    curve.maxCurve = Curve({Keyframe(0, 0), Keyframe(0.3f, 1), Keyframe(0.6f, 1), Keyframe(1, 0)});
    // The flag is still set from the three-key curve, so this call also has to clear it; otherwise
    // the old cache would answer for the new keys.
    curve.BuildCaches();
    EXPECT_FALSE(curve.isOptimized);
    EXPECT_NEAR(curve.Evaluate(0.45f, 1.0f), 2.0f, 1e-5f);
}

TEST(ParticleCurves, TwoConstantsStayBetweenTheirFirstKeys)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxTwoScalars;
    curve.scalar = 3.0f;
    curve.minCurve = Curve({Keyframe(0, 1)});
    curve.maxCurve = Curve({Keyframe(0, 2)});
    // The time has no influence in this state. With r = 0.5 the first keys 1 and 2 blend to 1.5,
    // and the scalar makes it 4.5 at each of the three times.
    for (float t : {0.0f, 0.5f, 1.0f})
        for (float r : {0.0f, 0.5f, 1.0f})
            EXPECT_FLOAT_EQ(curve.Evaluate(t, r), 3.0f * (1 + r));
}

TEST(ParticleCurves, RangeOfCurves)
{
    MinMaxCurve curve;
    EXPECT_EQ(curve.GetRange(), std::make_pair(1.0f, 1.0f));
    curve.minMaxState = kMinMaxCurve;
    // A hump: keys 0 at both ends and an outgoing slope 4 at 0, incoming -4 at 1: peak 1 at 0.5.
    curve.maxCurve = Curve({Keyframe(0, 0, 4, 4), Keyframe(1, 0, -4, -4)});
    // The curve is 4t - 4t^2. Both keys are 0, so the peak is found only by looking inside the
    // segment.
    const auto hump = curve.GetRange();
    EXPECT_NEAR(hump.first, 0.0f, 1e-5f);
    EXPECT_NEAR(hump.second, 1.0f, 1e-4f);
    // A negative scalar turns the range over: the ends stay ordered.
    curve.scalar = -2.0f;
    // Values 0..1 become 0..-2, so the scaled pair has to be swapped to keep first <= second.
    const auto turned = curve.GetRange();
    EXPECT_NEAR(turned.first, -2.0f, 1e-3f);
    EXPECT_NEAR(turned.second, 0.0f, 1e-5f);
}

TEST(ParticleCurves, KeylessCurveRangesOverZero)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurve;
    curve.maxCurve = AnimationCurve();
    for (float scalar : {0.0f, 5.0f, -5.0f})
    {
        // Nonzero scalars of both signs show that the missing keys count as value 0 and that the
        // scalar alone does not become the range.
        curve.scalar = scalar;
        const auto range = curve.GetRange();
        EXPECT_EQ(range.first, 0.0f) << scalar;
        EXPECT_EQ(range.second, 0.0f) << scalar;
    }
}

TEST(ParticleCurves, IntegralRanges)
{
    MinMaxCurve curve; // constant 1: integral t, double integral t^2 / 2
    curve.BuildCaches();
    const auto first = curve.GetIntegralRange();
    const auto second = curve.GetDoubleIntegralRange();
    EXPECT_NEAR(first.first, 0.0f, 1e-6f);
    EXPECT_NEAR(first.second, 1.0f, 1e-5f);
    EXPECT_NEAR(second.second, 0.5f, 1e-5f);
    // A ramp from -1 to 1: the integral t^2 - t dips to -1/4 at t = 1/2 and is 0 again at 1.
    curve.minMaxState = kMinMaxCurve;
    curve.maxCurve = Ramp(-1, 1);
    for (bool optimized : {true, false})
    {
        // The keys are the same in both passes. Clearing the flag by hand sends the second pass
        // through the key-framed curve.
        if (optimized)
            curve.BuildCaches();
        else
            curve.isOptimized = false;
        const auto range = curve.GetIntegralRange();
        EXPECT_NEAR(range.first, -0.25f, 1e-4f) << optimized;
        EXPECT_NEAR(range.second, 0.0f, 1e-4f) << optimized;
    }
}

TEST(ParticleCurves, FitsPolynomial)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurve;
    AnimationCurve::KeyArray keys;
    // Eighths are exact in floating point, so the last key lies at exactly 1 and leaves no
    // remainder to cover.
    for (int k = 0; k < 9; ++k)
        keys.push_back(Keyframe(k / 8.0f, 0));
    curve.maxCurve.Assign(keys.data(), keys.data() + keys.size());
    EXPECT_TRUE(curve.FitsPolynomial()); // 9 keys from 0 to 1: 8 segments
    // 0.9 is still past the eighth key at 0.875, so the keys stay in ascending order.
    keys.back().time = 0.9f;
    curve.maxCurve.Assign(keys.data(), keys.data() + keys.size());
    EXPECT_FALSE(curve.FitsPolynomial()); // a ninth, constant segment after the last key
}

TEST(ParticleCurves, CubicSolver)
{
    struct Case
    {
        // Coefficients of a x^3 + b x^2 + c x + d. Leading zeros lower the degree, which the
        // solver has to handle without dividing by them.
        double a, b, c, d;
        std::vector<double> roots;
    } cases[] = {
        {1, -6, 11, -6, {1, 2, 3}}, // three real roots
        {1, 0, 0, -8, {2}},         // one real root
        {0, 1, -3, 2, {1, 2}},      // quadratic
        {0, 0, 2, -1, {0.5}},       // linear
        {0, 0, 0, 1, {}},           // none
    };
    for (const Case& c : cases)
    {
        double roots[3];
        const int n = SolveCubic(c.a, c.b, c.c, c.d, roots);
        // Has to stop the test on a mismatch: the loop below reads n entries from both arrays, and
        // roots beyond n were never written.
        ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.a << " " << c.b;
        // The expected roots are listed in ascending order, while the solver may return them in
        // another one.
        std::sort(roots, roots + n);
        for (int k = 0; k < n; ++k)
            EXPECT_NEAR(roots[k], c.roots[static_cast<size_t>(k)], 1e-3);
    }
}

TEST(ParticleCurves, GradientStates)
{
    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    gradient.minMaxState = kGradientTwoColors;
    EXPECT_EQ(gradient.Evaluate(0.5f, 0).r, 0);
    // The largest factor ends one step below maxColor, at 254; the single-colour state below
    // returns the full 255 and ignores its factor.
    EXPECT_EQ(gradient.Evaluate(0.5f, 255).r, 254);
    EXPECT_EQ(gradient.Evaluate(0.5f, 255).a, 254);
    gradient.minMaxState = kGradientColor;
    EXPECT_EQ(gradient.Evaluate(0.5f, 0).g, 255);
    // 200 * 128 / 255 is 100.4 and drops to 100. A channel of 255 leaves 200 unchanged and a
    // channel of 0 clears it.
    EXPECT_EQ(MultiplyColor(ColorRGBA32(200, 200, 200, 200), ColorRGBA32(128, 255, 0, 255)).r, 100);
    EXPECT_EQ(MultiplyColor(ColorRGBA32(200, 200, 200, 200), ColorRGBA32(128, 255, 0, 255)).g, 200);
    EXPECT_EQ(MultiplyColor(ColorRGBA32(200, 200, 200, 200), ColorRGBA32(128, 255, 0, 255)).b, 0);
}
} // namespace Tarne
