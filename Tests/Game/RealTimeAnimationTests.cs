using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The real-time components: a clip looping to its start past its length, the effect player
    // resting at normal time, the alpha pulse, and the blinker on game time.
    public static class RealTimeAnimationTests
    {
        public static void TheAlphaPulsePingPongs()
        {
            // factor, alpha
            float[][] cases = { new[] { 0f, 0f }, new[] { 0.25f, 0.5f }, new[] { 0.5f, 1f }, new[] { 1f, 0f } };
            foreach (float[] c in cases)
                Assert.Near(c[1], AlphaPulseTween.AlphaAt(c[0], 0f, 1f, true), 1e-6f, "ping-pong at " + c[0]);
            Assert.Near(0.75f, AlphaPulseTween.AlphaAt(0.75f, 0f, 1f, false), 1e-6f, "straight");
        }

        public static void AClipPastItsEndStartsAgainAtZero()
        {
            var rig = (GameObject)Object.Instantiate(Resources.Load("Rigs/" + GameLiterals.HudWidgets.AnimatedModelName));
            try
            {
                AnimationState state = rig.animation[GameLiterals.HudWidgets.AnimatedModelClip];
                state.speed = 1f;
                state.time = state.length - 0.1f;
                RealTimeAnimator.Advance(state, 0.2f);
                Assert.Exactly(0f, state.time, "0.1 s before the end, 0.2 s on: 0");
                RealTimeAnimator.Advance(state, 0.2f);
                Assert.Near(0.2f, state.time, 1e-5f, "then on from the start");
            }
            finally
            {
                Object.DestroyImmediate(rig);
            }
        }

        public static void TheEffectPlayerRestsAtNormalTimeAndTheBlinkerOnGameTime()
        {
            HostClock.WarmUp();
            var holder = new GameObject("menu");
            var rig = (GameObject)Object.Instantiate(Resources.Load("Rigs/" + GameLiterals.HudWidgets.AnimatedModelName));
            try
            {
                var player = holder.AddComponent<RealTimeEffectPlayer>();
                player.AnimatedObject = rig;
                player.ClipName = GameLiterals.HudWidgets.AnimatedModelClip;
                var blinker = holder.AddComponent<ObjectBlinker>();
                var blinked = new GameObject("blinked");
                blinked.transform.parent = holder.transform;
                blinker.Target = blinked;
                blinker.Interval = 0.25f;
                HostClock.Frames(1, 0.1f);
                AnimationState state = player.State;
                state.speed = 1f;
                state.time = 0f;
                HostClock.Frames(3, 0.1f);
                Assert.True(state.time < 0.05f || player.realTime == 0f, "time scale 1: the player does not advance it");
                Assert.True(!blinked.activeSelf, "0.3 s of game time: blinked off");
                Time.timeScale = 0f;
                try
                {
                    float before = state.time;
                    HostClock.Frames(3, 0.1f);
                    Assert.Near(before + 0.3f, state.time, 0.011f, "time scale 0: 0.3 s of real time");
                    Assert.True(!blinked.activeSelf, "the blinker rests while the game time stands");
                }
                finally
                {
                    Time.timeScale = 1f;
                }
            }
            finally
            {
                Object.DestroyImmediate(holder);
                Object.DestroyImmediate(rig);
            }
        }
    }
}
