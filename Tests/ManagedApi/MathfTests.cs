using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    [PureManaged]
    public static class MathfTests
    {
        public static void SignMinMaxAndClampFollowTheirOrderOfTests()
        {
            Assert.Exactly(1f, Mathf.Sign(0f), "Sign(0)");
            Assert.Exactly(1f, Mathf.Sign(-0f), "Sign(-0)");
            Assert.Exactly(-1f, Mathf.Sign(float.NaN), "Sign(NaN)");
            Assert.Exactly(2f, Mathf.Min(float.NaN, 2f), "Min(NaN, 2)");
            Assert.Exactly(float.NaN, Mathf.Min(2f, float.NaN), "Min(2, NaN)");
            Assert.Exactly(2f, Mathf.Max(float.NaN, 2f), "Max(NaN, 2)");
            Assert.Exactly(float.NaN, Mathf.Max(2f, float.NaN), "Max(2, NaN)");
            Assert.Exactly(1f, Mathf.Clamp(5f, 3f, 1f), "Clamp(5, 3, 1)");
            Assert.Exactly(3f, Mathf.Clamp(0f, 3f, 1f), "Clamp(0, 3, 1)");
            Assert.Equal(1, Mathf.Clamp(5, 3, 1), "integer Clamp(5, 3, 1)");
            Assert.Exactly(float.NaN, Mathf.Clamp01(float.NaN), "Clamp01(NaN)");
            Assert.Equal(-3, Mathf.Min(-3, 4), "integer Min");
            Assert.Equal(4, Mathf.Max(-3, 4), "integer Max");
        }

        public static void ArrayMinAndMaxScanUpwardAndGiveZeroWhenEmpty()
        {
            Assert.Exactly(0f, Mathf.Min(), "Min of nothing");
            Assert.Exactly(0f, Mathf.Max(new float[0]), "Max of nothing");
            Assert.Exactly(-2f, Mathf.Min(3f, -2f, 5f), "Min");
            Assert.Exactly(5f, Mathf.Max(3f, -2f, 5f), "Max");
            // NaN first is never replaced (no later value is smaller than it); NaN later is skipped.
            Assert.Exactly(float.NaN, Mathf.Min(new[] { float.NaN, 1f }), "NaN first");
            Assert.Exactly(1f, Mathf.Min(new[] { 1f, float.NaN }), "NaN later");
            Assert.Throws<NullReferenceException>(() => Mathf.Max((float[])null), "null array");
        }

        public static void RoundingHalvesGoToEven()
        {
            Assert.Exactly(2f, Mathf.Round(2.5f), "Round(2.5)");
            Assert.Exactly(4f, Mathf.Round(3.5f), "Round(3.5)");
            Assert.Equal(-2, Mathf.RoundToInt(-2.5f), "RoundToInt(-2.5)");
            Assert.Equal(-3, Mathf.FloorToInt(-2.5f), "FloorToInt(-2.5)");
            Assert.Equal(-2, Mathf.CeilToInt(-2.5f), "CeilToInt(-2.5)");
        }

        public static void AnglesWrapIntoTheHalfOpenTurn()
        {
            Assert.Exactly(359f, Mathf.Repeat(-1f, 360f), "Repeat(-1, 360)");
            Assert.Exactly(float.NaN, Mathf.Repeat(1f, 0f), "Repeat by 0");
            Assert.Exactly(-20f, Mathf.DeltaAngle(10f, 350f), "DeltaAngle(10, 350)");
            Assert.Exactly(180f, Mathf.DeltaAngle(0f, 180f), "DeltaAngle(0, 180)");
            Assert.Exactly(-179f, Mathf.DeltaAngle(0f, 181f), "DeltaAngle(0, 181)");
            Assert.Exactly(360f, Mathf.LerpAngle(350f, 10f, 0.5f), "LerpAngle is not wrapped");
        }

        public static void InterpolationClampsT()
        {
            Assert.Exactly(10f, Mathf.Lerp(0f, 10f, 2f), "Lerp above 1");
            Assert.Exactly(0f, Mathf.Lerp(0f, 10f, -1f), "Lerp below 0");
            Assert.Exactly(5f, Mathf.SmoothStep(0f, 10f, 0.5f), "SmoothStep half way");
            Assert.Exactly(10f, Mathf.SmoothStep(0f, 10f, 3f), "SmoothStep clamped");
            Assert.Exactly(1f, Mathf.MoveTowards(0f, 1f, 5f), "MoveTowards reaches");
            Assert.Exactly(-1f, Mathf.MoveTowards(0f, 10f, -1f), "MoveTowards with a negative step moves away");
        }

        public static void ApproximatelyUsesARelativeTolerance()
        {
            Assert.True(Mathf.Approximately(0f, 0f), "0 and 0");
            Assert.True(!Mathf.Approximately(1f, 1.00001f), "1 and 1.00001");
            Assert.True(Mathf.Approximately(1f, 1.0000005f), "within a millionth");
            Assert.True(!Mathf.Approximately(float.NaN, float.NaN), "NaN");
            Assert.True(Mathf.Approximately(1e6f, 1e6f + 0.5f), "the tolerance grows with the values");
        }

        public static void SmoothDampNeverOvershootsAndStopsAtTheTarget()
        {
            float velocity = 0f;
            float output = Mathf.SmoothDamp(0f, 10f, ref velocity, 0f, float.PositiveInfinity, 0.1f);
            float reference = 0f;
            Assert.Exactly(Mathf.SmoothDamp(0f, 10f, ref reference, 0.0001f, float.PositiveInfinity, 0.1f), output, "smoothTime 0 acts as 0.0001");
            Assert.Exactly(reference, velocity, "and so does its velocity");

            velocity = 1000f;
            Assert.Exactly(10f, Mathf.SmoothDamp(0f, 10f, ref velocity, 1f, float.PositiveInfinity, 0.1f), "a step that passes the target lands on it");
            Assert.Exactly(0f, velocity, "velocity on landing");

            velocity = 0f;
            Assert.Exactly(4f, Mathf.SmoothDamp(4f, 4f, ref velocity, 1f, float.PositiveInfinity, 0.02f), "already at the target");
            Assert.Exactly(0f, velocity, "no velocity at the target");

            velocity = 0f;
            float step = Mathf.SmoothDamp(0f, 10f, ref velocity, 1f, 1f, 0.02f);
            Assert.True(step > 0f && step <= 0.02f + 1e-6f, "maxSpeed limits the step");
            Assert.True(velocity > 0f, "velocity towards the target");
        }

        public static void SmoothDampAngleTakesTheShortWayRound()
        {
            float velocity = 0f;
            float output = Mathf.SmoothDampAngle(350f, 10f, ref velocity, 0.3f, float.PositiveInfinity, 0.02f);
            Assert.True(output > 350f && output < 370f, "moves upward through 360");
        }

        public static void TranscendentalsNarrowTheLibraryResult()
        {
            Assert.Exactly((float)Math.Atan2(1.0, -1.0), Mathf.Atan2(1f, -1f), "Atan2");
            Assert.Exactly(float.NaN, Mathf.Sqrt(-1f), "Sqrt of a negative");
            Assert.Exactly(float.NaN, Mathf.Acos(1.5f), "Acos outside its domain");
            Assert.Exactly(8f, Mathf.Pow(2f, 3f), "Pow");
        }
    }
}
