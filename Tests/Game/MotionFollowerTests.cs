using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The follower playing a remote figure back along its samples, on one bare figure.
    public static class MotionFollowerTests
    {
        const int Delay = 100;

        static void WithFigure(System.Action<RemotePlayer, NetworkMotionFollower> body)
        {
            var go = new GameObject("Follower");
            try
            {
                var figure = new RemotePlayer();
                figure.Bind(go);
                NetworkMotionFollower follower = figure.MotionFollower;
                follower.Transform = go.transform;
                body(figure, follower);
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        static PoseSample Sample(float x, float z, float yaw, int stamp)
        {
            return new PoseSample(new Vector3(x, 0f, z), yaw, stamp, true);
        }

        static void Near(Vector3 expected, Vector3 actual, string what)
        {
            Assert.True(Vector3.Distance(expected, actual) < 1e-3f, what + ": expected " + expected + ", got " + actual);
        }

        public static void TheFiftyFirstSampleDropsTheOldest()
        {
            WithFigure((figure, follower) =>
            {
                for (int i = 0; i < 51; ++i)
                    follower.Push(Sample(i, 0f, 0f, i));
                Assert.Equal(50, follower.Count, "the count stops at 50");
                Assert.Equal(50, follower.samples[0].stamp, "newest first");
                Assert.Equal(1, follower.samples[49].stamp, "the first sample fell out");
            });
        }

        public static void BetweenTwoSamplesTheFigureStandsOnTheirBlend()
        {
            WithFigure((figure, follower) =>
            {
                follower.Push(Sample(0f, 0f, 0f, 1000));
                follower.Push(Sample(0.8f, 0f, 90f, 1200));
                // Playback at 1100: halfway.
                follower.Update(1100 + Delay, Delay, 0.02f);
                Near(new Vector3(0.4f, 0f, 0f), figure.transform.position, "the blended position");
                Assert.True(Mathf.Abs(Mathf.DeltaAngle(45f, figure.transform.eulerAngles.y)) < 0.01f, "the blended heading");
                Assert.Equal(3, figure.controller.command.moveDirection, "corrected to the right");
                Near(new Vector3(1f, 0f, 1f), figure.controller.command.moveInput, "the figure counts as moving");
            });
        }

        public static void TheGapDecidesWhetherTheFigureIsPlaced()
        {
            // Offset of the figure from a target at the origin, whether it is placed there, and the
            // direction code the correction gives (the figure faces +z).
            var cases = new[]
            {
                new object[] { new Vector3(0.5f, 0f, 0f), true, 2 },
                new object[] { new Vector3(0f, 0f, -0.5f), true, 0 },
                new object[] { new Vector3(0f, 0f, 6f), true, 1 },
                new object[] { new Vector3(-6f, 0f, 0f), true, 3 },
                new object[] { new Vector3(3f, 0f, 0f), false, 1 },
            };
            foreach (object[] c in cases)
                WithFigure((figure, follower) =>
                {
                    var offset = (Vector3)c[0];
                    figure.transform.position = offset;
                    follower.Push(Sample(0f, 0f, 0f, 1000));
                    follower.Push(Sample(0f, 0f, 0f, 2000));
                    follower.Update(1500 + Delay, Delay, 0.02f);
                    Near((bool)c[1] ? Vector3.zero : offset, figure.transform.position, "offset " + offset);
                    Assert.Equal((int)c[2], figure.controller.command.moveDirection, "direction code at offset " + offset);
                });
        }

        public static void EqualStampsTakeTheOlderSample()
        {
            WithFigure((figure, follower) =>
            {
                // The playback time lies before both: the oldest pair, with a zero span.
                follower.Push(Sample(0.2f, 0f, 10f, 1000));
                follower.Push(Sample(0.6f, 0f, 30f, 1000));
                follower.Update(900 + Delay, Delay, 0.02f);
                Vector3 position = figure.transform.position;
                Assert.True(!float.IsNaN(position.x), "no division by the zero span");
                Near(new Vector3(0.2f, 0f, 0f), position, "t stays 0");
            });
        }

        public static void PastTheNewestSampleTheFigureStops()
        {
            WithFigure((figure, follower) =>
            {
                follower.Push(Sample(0f, 0f, 0f, 1000));
                follower.Push(Sample(2f, 0f, 60f, 1500));
                follower.Update(3000 + Delay, Delay, 0.02f);
                Near(new Vector3(2f, 0f, 0f), figure.transform.position, "at the newest sample");
                Near(Vector3.zero, figure.controller.command.moveInput, "standing");
                Assert.True(Mathf.Abs(Mathf.DeltaAngle(60f, figure.transform.eulerAngles.y)) < 0.01f, "turned to the newest heading");
            });
        }

        public static void WithinTheLimitTheFigureIsCarriedOn()
        {
            WithFigure((figure, follower) =>
            {
                follower.extrapolationLimit = 1f;
                // 2 units in 1 s; at 0.5 s past the newest the carried point is x = 3.
                follower.Push(Sample(0f, 0f, 0f, 1000));
                follower.Push(Sample(2f, 0f, 0f, 2000));
                figure.transform.position = new Vector3(2f, 0f, 0f);
                follower.Update(2500, Delay, 0.25f);
                // Lerp by dt x speed = 0.5 from x = 2 towards 3.
                Near(new Vector3(2.5f, 0f, 0f), figure.transform.position, "half way to the carried point");
                Near(new Vector3(1f, 0f, 1f), figure.controller.command.moveInput, "still moving");
            });
        }

        public static void WithoutSamplesNothingMoves()
        {
            WithFigure((figure, follower) =>
            {
                figure.transform.position = new Vector3(4f, 0f, 4f);
                follower.Update(1000, Delay, 0.02f);
                Near(new Vector3(4f, 0f, 4f), figure.transform.position, "unmoved");
            });
        }
    }
}
