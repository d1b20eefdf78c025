using System;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The controls' arithmetic that needs no engine: easing, slider steps and tween wrapping.
    [PureManaged]
    public static class ControlPureLogicTests
    {
        public static void EachMethodEasesItsFactor()
        {
            object[][] cases =
            {
                new object[] { UiTween.Method.Linear, new[] { 0f, 0.25f, 0.5f, 1f } },
                new object[] { UiTween.Method.EaseIn, new[] { 0f, 0.07612f, 0.29289f, 1f } },
                new object[] { UiTween.Method.EaseOut, new[] { 0f, 0.38268f, 0.70711f, 1f } },
                new object[] { UiTween.Method.EaseInOut, new[] { 0f, 0.14645f, 0.5f, 1f } },
                new object[] { UiTween.Method.BounceIn, new[] { 0f, 0.02734f, 0.23438f, 1f } },
                new object[] { UiTween.Method.BounceOut, new[] { 0f, 0.47266f, 0.76563f, 1f } },
            };
            float[] at = { 0f, 0.25f, 0.5f, 1f };
            foreach (object[] c in cases)
            {
                var method = (UiTween.Method)c[0];
                var expected = (float[])c[1];
                for (int i = 0; i < at.Length; ++i)
                    Assert.Near(expected[i], UiTween.Ease(method, at[i]), 1e-4f, method + " at " + at[i]);
            }
            Assert.Exactly(1f, UiTween.Ease(UiTween.Method.EaseIn, 3f), "clamped above");
            Assert.Exactly(0f, UiTween.Ease(UiTween.Method.BounceOut, -1f), "clamped below");
        }

        public static void LoopWrapsPingPongTurnsAndOnceStopsExactlyAtItsEnd()
        {
            object[][] cases =
            {
                // style, factor, signed amount, step, factor after, amount after, finished
                new object[] { UiTween.Style.Once, 0.9f, 1f, 0.3f, 1f, 1f, true },
                new object[] { UiTween.Style.Once, 0.2f, -1f, -0.3f, 0f, -1f, true },
                new object[] { UiTween.Style.Once, 0f, 1f, 0f, 0f, 1f, false },
                new object[] { UiTween.Style.Loop, 0.9f, 1f, 0.35f, 0.25f, 1f, false },
                new object[] { UiTween.Style.Loop, 0.1f, -1f, -0.35f, 0.75f, -1f, false },
                new object[] { UiTween.Style.PingPong, 0.9f, 1f, 0.35f, 0.75f, -1f, false },
                new object[] { UiTween.Style.PingPong, 0.1f, -1f, -0.35f, 0.25f, 1f, false },
                new object[] { UiTween.Style.PingPong, 0.5f, 1f, 0.25f, 0.75f, 1f, false },
            };
            foreach (object[] c in cases)
            {
                string what = c[0] + " from " + c[1] + " by " + c[3];
                float amount = (float)c[2];
                bool finished;
                float after = UiTween.Advance((UiTween.Style)c[0], (float)c[1], ref amount, (float)c[3], out finished);
                Assert.Near((float)c[4], after, 1e-5f, what + ": the factor");
                Assert.Exactly((float)c[5], amount, what + ": the direction");
                Assert.Equal((bool)c[6], finished, what + ": finished");
            }
        }

        public static void SliderStepsSnapToEvenStops()
        {
            object[][] cases =
            {
                new object[] { 0.37f, 0, 0.37f }, new object[] { 0.37f, 1, 0.37f }, new object[] { 0.37f, 5, 0.25f },
                new object[] { 0.38f, 5, 0.5f }, new object[] { 0.9f, 2, 1f }, new object[] { 0.49f, 2, 0f },
                new object[] { 1.5f, 0, 1f }, new object[] { -2f, 5, 0f }, new object[] { float.NaN, 0, 0f },
                new object[] { float.NaN, 5, 0f }, new object[] { 0.5f, 3, 0.5f },
            };
            foreach (object[] c in cases)
                Assert.Exactly((float)c[2], UiSlider.Snap((float)c[0], (int)c[1]), c[0] + " in " + c[1] + " steps");
        }
    }
}
