using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The lever between its marks (top 100, bottom -100): full only at the bottom, springing back by
    // a fifth a frame once released.
    public static class LotteryLeverTests
    {
        static LotteryLever Make(out GameObject root)
        {
            HostClock.WarmUp();
            root = new GameObject("Lever");
            root.SetActive(false);
            LotteryLever lever = root.AddComponent<LotteryLever>();
            lever.handle = LotteryFixture.Child(root, "Handle", 0f);
            lever.topMark = LotteryFixture.Child(root, "Top", 100f).transform;
            lever.bottomMark = LotteryFixture.Child(root, "Bottom", -100f).transform;
            lever.handle.transform.localPosition = new Vector3(3f, -40f, 2f);
            root.SetActive(true);
            EngineHost.RunFrame(0.1f);
            return lever;
        }

        public static void DragsStopAtTheMarks()
        {
            GameObject root;
            LotteryLever lever = Make(out root);
            Assert.Exactly(100f, lever.GetHandleY(), "the handle starts at the top");
            Assert.Exactly(200f, lever.GetRange(), "range");
            lever.Drag(-50f);
            Assert.Exactly(0.25f, lever.progress.GetProgress(), "a quarter down");
            lever.Drag(-1000f);
            Assert.Exactly(-100f, lever.GetHandleY(), "held at the bottom");
            Assert.True(lever.IsFullyPulled(), "full without releasing");
            Assert.Exactly(1f, lever.progress.GetProgress(), "exactly 1 past the bottom");
            Assert.True(lever.IsPulled(), "pulled");
            lever.MoveTo(500f);
            Assert.Exactly(100f, lever.GetHandleY(), "held at the top");
            Assert.Exactly(0f, lever.progress.GetProgress(), "0 past the top");
            Assert.Exactly(3f, lever.handle.transform.localPosition.x, "x kept");
            Object.DestroyImmediate(root);
        }

        public static void AReleasedLeverSpringsBackByAFifthAFrame()
        {
            GameObject root;
            LotteryLever lever = Make(out root);
            lever.MoveTo(-98f);
            Assert.True(!lever.IsPulled(), "0.99 is not pulled");
            // Each read after the release shrinks the pull: the frame's own read is the only one.
            for (int k = 1; k <= 4; ++k)
            {
                EngineHost.RunFrame(0.1f);
                float p = 0.99f * (float)System.Math.Pow(0.8, k);
                Assert.Near(100f - 200f * p, lever.GetHandleY(), 1e-3f, "0.99 x 0.8^" + k);
            }
            lever.MoveTo(-50f);
            EngineHost.RunFrame(0.1f);
            EngineHost.RunFrame(0.1f);
            Assert.Exactly(-50f, lever.GetHandleY(), "a new drag stops the spring-back");
            Object.DestroyImmediate(root);
        }
    }
}
