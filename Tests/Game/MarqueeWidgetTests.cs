using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A label 15 units right of its panel's origin (through a parent) in a clip area 100 wide:
    // what fits stays, what is wider scrolls by wall-clock milliseconds and starts over.
    public static class MarqueeWidgetTests
    {
        public static void AWideTextScrollsByWallClockAndStartsOver()
        {
            using (var scene = new KitScene())
            {
                scene.panel.clipRange = new Vector4(0f, 0f, 100f, 40f);
                GameObject parent = scene.Child("Row", new Vector3(15f, 0f, 0f), Vector3.one);
                UiLabel label = scene.Label("Name", scene.MakeFont("F"), "abc", 1, Vector3.zero);
                label.cachedTransform.parent = parent.transform;
                label.cachedTransform.localPosition = new Vector3(-40f, 0f, 0f);
                MarqueeLabel marquee = label.gameObject.AddComponent<MarqueeLabel>();
                marquee.label = label;
                EngineHost.RunFrame(0.1f);
                Assert.Equal(15f, marquee.offset.x, "the parent's position is the offset");
                Assert.Equal(-50f, marquee.clipMin.x, "the clip area's left edge");
                marquee.lastFrame = DateTime.Now.AddMilliseconds(-500);
                EngineHost.RunFrame(0.1f);
                Assert.True(marquee.state == MarqueeLabel.State.Idle && label.cachedTransform.localPosition.x == -40f, "a text that fits never moves");

                label.text = "a much longer room name";
                int width = marquee.TextWidth();
                Assert.True(width > 100, "wider than the area: " + width);
                EngineHost.RunFrame(0.1f);
                Assert.Equal(MarqueeLabel.State.Idle, marquee.state, "not before the next check");
                marquee.lastCheck = DateTime.Now.AddMilliseconds(-2600);
                EngineHost.RunFrame(0.1f);
                Assert.Equal(MarqueeLabel.State.Scrolling, marquee.state, "at the check, at most 2.5 s later, it scrolls");
                foreach (int ms in new[] { 50, 150 })
                {
                    float x = label.cachedTransform.localPosition.x;
                    marquee.lastFrame = DateTime.Now.AddMilliseconds(-ms);
                    EngineHost.RunFrame(0.1f);
                    float moved = x - label.cachedTransform.localPosition.x;
                    Assert.True(moved >= ms && moved < ms + 50, "a frame of " + ms + " ms moves " + ms + " units: " + moved);
                }
                marquee.lastFrame = DateTime.Now.AddMilliseconds(-(width + 100));
                EngineHost.RunFrame(0.1f);
                Assert.True(marquee.state == MarqueeLabel.State.Idle && label.cachedTransform.localPosition.x == -40f,
                            "past the left edge it is back at its start, idle");
                marquee.lastFrame = DateTime.Now.AddMilliseconds(-200);
                EngineHost.RunFrame(0.1f);
                Assert.True(label.cachedTransform.localPosition.x == -40f, "and waits a check interval before scrolling again");
            }
        }
    }
}
