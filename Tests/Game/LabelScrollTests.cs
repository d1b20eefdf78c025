using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A label of the fixture font (10 pixels a character) in a 100-pixel window, at time scale 0.
    public static class LabelScrollTests
    {
        public static void AWideLabelSlidesToItsEndAndResets()
        {
            HostClock.WarmUp();
            Time.timeScale = 0;
            using (var scene = new KitScene())
            {
                UiLabel label = scene.Label("Name", scene.MakeFont("F"), "abcdefghijklmnop", 1, new Vector3(5, 0, 0));
                UiLabelScroll scroll = label.gameObject.AddComponent<UiLabelScroll>();
                scroll.width = 100;
                scroll.speed = 40;
                scroll.pause = 0.5f;
                TarneEngine.Tests.EngineHost.RunFrame(0.1f);
                for (int i = 0; i < 5; ++i)
                    TarneEngine.Tests.EngineHost.RunFrame(0.1f);
                Assert.Exactly(5f, label.transform.localPosition.x, "it waits at the start");
                for (int i = 0; i < 10; ++i)
                    TarneEngine.Tests.EngineHost.RunFrame(0.1f);
                Assert.Near(5f - 40f, label.transform.localPosition.x, 0.5f, "then slides 40 pixels a second");
                for (int i = 0; i < 10; ++i)
                    TarneEngine.Tests.EngineHost.RunFrame(0.1f);
                Assert.Near(5f - 60f, label.transform.localPosition.x, 1e-3f, "no further than its end (160 - 100)");
                scroll.ResetPosition();
                Assert.Exactly(5f, label.transform.localPosition.x, "reset to where it was placed");

                label.text = "short";
                for (int i = 0; i < 20; ++i)
                    TarneEngine.Tests.EngineHost.RunFrame(0.1f);
                Assert.Exactly(5f, label.transform.localPosition.x, "a label that fits stays put");
            }
            Time.timeScale = 1;
        }
    }
}
