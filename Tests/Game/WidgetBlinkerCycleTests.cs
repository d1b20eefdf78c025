using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A blinker started by a frame, then stepped by hand.
    public static class WidgetBlinkerCycleTests
    {
        public static void BlinksCountedCyclesAndStopsWhereItIs()
        {
            var go = new GameObject("Hint");
            try
            {
                UiSprite sprite = go.AddComponent<UiSprite>();
                sprite.color = new Color(0.5f, 0.25f, 1f, 0.3f);
                WidgetBlinker blinker = go.AddComponent<WidgetBlinker>();
                blinker.widget = sprite;
                blinker.loopForever = false;
                EngineHost.RunFrame(0.1f);
                Assert.Exactly(1f, sprite.alpha, "opaque after start");
                Assert.True(blinker.remaining == 0 && blinker.step == -0.01f, "still, stepping down next");
                for (int i = 0; i < 50; ++i)
                    blinker.Step();
                Assert.Exactly(1f, sprite.alpha, "not looping and no Blink: never changes");
                blinker.Blink(0);
                blinker.Blink(-3);
                Assert.Equal(0, blinker.remaining, "Blink of 0 or less keeps the state");

                blinker.Blink(2);
                int steps = 0;
                bool reachedZero = false;
                while (blinker.remaining != 0 && steps < 10000)
                {
                    blinker.Step();
                    reachedZero |= sprite.alpha == 0f;
                    ++steps;
                }
                Assert.True(reachedZero && sprite.alpha == 1f, "two cycles through 0, ending opaque");
                Assert.True(steps > 380 && steps < 420, "about 200 frames a cycle: " + steps);
                Assert.Near(0.25f, sprite.color.g, 1e-6f, "the colour kept");

                blinker.BlinkForever();
                for (int i = 0; i < 50; ++i)
                    blinker.Step();
                blinker.Stop();
                float half = sprite.alpha;
                blinker.Step();
                Assert.True(half < 0.6f && half > 0.4f && sprite.alpha == half, "stopped half way: stays there");
                blinker.ShowSolid();
                blinker.Step();
                Assert.True(sprite.alpha == 1f && blinker.remaining == 0, "ShowSolid: opaque, not blinking");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }
    }
}
