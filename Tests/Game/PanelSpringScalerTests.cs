using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The spring stepped by hand (no frames run, so its own update stays out of it) and the
    // scaler's size rule.
    public static class PanelSpringScalerTests
    {
        public static void TheSpringMovesTheClipInStepAndStopsNearItsTarget()
        {
            var go = new GameObject("Panel");
            try
            {
                UiPanel panel = go.AddComponent<UiPanel>();
                panel.clipping = UiPanel.Clipping.HardClip;
                panel.clipRange = new Vector4(0, 0, 100, 100);
                PanelSpring spring = PanelSpring.Begin(go, new Vector3(100, 0, 0), 10f);
                Assert.True(spring == go.GetComponent<PanelSpring>() && spring.enabled, "added and running");
                Assert.Exactly(0f, spring.stopDistance, "not measured before its first update");
                spring.Step(0.05f);
                Assert.Near(0.5f, spring.stopDistance, 1e-5f, "a two-hundredth of the distance at the first update");
                Assert.Near(-go.transform.localPosition.x, panel.clipRange.x, 1e-4f, "the clip moves the other way");
                Assert.True(PanelSpring.Begin(go, new Vector3(200, 0, 0), 10f) == spring, "the same spring again");
                spring.Step(0.05f);
                Assert.Near(0.5f, spring.stopDistance, 1e-5f, "a second Begin while running keeps the stop distance");
                int steps = 0;
                while (spring.enabled && steps < 1000)
                {
                    spring.Step(0.05f);
                    ++steps;
                }
                Assert.True(!spring.enabled, "stopped");
                Assert.True((new Vector3(200, 0, 0) - go.transform.localPosition).magnitude <= 0.5f, "within the stop distance");
                Assert.Near(-go.transform.localPosition.x, panel.clipRange.x, 1e-3f, "the view stayed put");

                PanelSpring.Begin(go, go.transform.localPosition, 10f);
                Assert.Exactly(0f, spring.stopDistance, "restarted from rest: measured again");
                spring.Step(0.05f);
                Assert.True(!spring.enabled, "a spring at its target stops on its first update");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        public static void TheScalerFillsTheScreenAndTheFixedSizeDeviceGets960By640()
        {
            Assert.Equal(new Vector3(960, 640, 2), ScreenSizeScaler.ScaleFor(3, 320, 480, 2), "generation 3 whatever the screen");
            Assert.Equal(new Vector3(320, 480, 1), ScreenSizeScaler.ScaleFor(4, 320, 480, 1), "others: the screen in pixels");
        }
    }
}
