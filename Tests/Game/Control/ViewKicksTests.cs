using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The view kick's offsets over game time: the out and back phases, replacing kicks, the locked
    // shudder and its alternating sign.
    public static class ViewKicksTests
    {
        static ViewKick Started()
        {
            HostClock.WarmUp();
            var kick = new ViewKick();
            kick.Start();
            kick.Update();
            return kick;
        }

        // One frame of seconds, then the kick's update.
        static void Step(ViewKick kick, float seconds)
        {
            HostClock.Frames(1, seconds);
            kick.Update();
        }

        public static void APitchKickPushesOutQuicklyAndReturnsSlowly()
        {
            ViewKick kick = Started();
            Assert.True(kick.Play(0), "kind 0 starts");
            float outTime = 0.3f / 11f;
            Step(kick, outTime);
            Assert.Near(new Vector3(-2f, 0f, 0f), kick.offset, 0.01f, "at the end of the out phase: the kick angle");
            Step(kick, 0.3f * 10f / 11f / 2f);
            Assert.Near(new Vector3(-1f, 0f, 0f), kick.offset, 0.01f, "half-way back");
            Step(kick, 0.2f);
            Assert.Equal(Vector3.zero, kick.offset, "at rest after 0.3 s");
            Assert.True(!kick.Play(4) && !kick.Play(-1), "unknown kinds start nothing");
        }

        public static void ASecondPlayInOneFrameReplacesTheFirstFromTheLastOffset()
        {
            ViewKick kick = Started();
            kick.Play(1);
            Step(kick, 0.3f / 11f);
            Vector3 reached = kick.offset;
            Assert.Near(new Vector3(0f, -3f, 3f), reached, 0.01f, "the left turn at its full angle");
            kick.Play(0);
            kick.Play(2);
            Assert.True(kick.profile is TurnRightKick, "the second kick of the frame replaced the first");
            Assert.Near(reached, kick.profile.startOffset, 1e-5f, "from the offset the last update gave");
            Step(kick, 0.3f / 22f);
            Assert.Near((reached + new Vector3(0f, 3f, -3f)) / 2f, kick.offset, 0.02f, "half-way out from where the view was");
        }

        public static void ALockedShudderAlternatesAndBlocksOtherKicksUntilItEnds()
        {
            ViewKick kick = Started();
            Assert.True(kick.PlayLocked(3), "the shudder starts");
            Assert.True(!kick.Play(0) && !kick.PlayLocked(1), "locked: nothing else starts");
            Step(kick, 0.05f);
            Assert.Near(new Vector3(0f, -1f, 0f), kick.offset, 0.01f, "the first update already negated: -2 x 0.05 / 0.1");
            Step(kick, 0.025f);
            Assert.Near(new Vector3(0f, 1.5f, 0f), kick.offset, 0.01f, "the next frame positive");
            Step(kick, 0.05f);
            Assert.True(kick.offset.y < 0f, "and negative again: " + kick.offset);
            Step(kick, 0.07f);
            Assert.True(!kick.Play(0), "still locked at 0.195 s");
            Step(kick, 0.05f);
            Assert.True(kick.idle && kick.Play(0), "the update after the shudder ended unlocks");
        }
    }
}
