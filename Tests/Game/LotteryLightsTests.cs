using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The ring's lights and the tier widget on a lottery clock the test moves, one host frame a step.
    public static class LotteryLightsTests
    {
        static DateTime s_Now;

        static void UseTestClock()
        {
            HostClock.WarmUp();
            s_Now = new DateTime(2026, 1, 1, 12, 0, 0);
            LotteryClock.Now = () => s_Now;
        }

        static void Frame(int ms)
        {
            s_Now = s_Now.AddMilliseconds(ms);
            EngineHost.RunFrame(ms / 1000f);
        }

        static LotteryLightPattern Row(int count, out GameObject root)
        {
            root = new GameObject("Row");
            for (int i = 0; i < count; ++i)
            {
                var light = new GameObject("Light" + i);
                light.transform.parent = root.transform;
                light.AddComponent<LotterySlotHighlight>();
            }
            LotteryLightPattern row = root.AddComponent<LotteryLightPattern>();
            Frame(1);
            return row;
        }

        static string Lit(LotteryLightPattern row)
        {
            var text = new char[row.lights.Length];
            for (int i = 0; i < text.Length; ++i)
                text[i] = row.lights[i].isOn ? '1' : '0';
            return new string(text);
        }

        public static void ModesAlternateAndChase()
        {
            UseTestClock();
            try
            {
                GameObject root;
                LotteryLightPattern row = Row(12, out root);
                Assert.Equal("000000000000", Lit(row), "off at start");
                row.SetMode(1);
                LightPattern first = row.pattern;
                row.SetMode(1);
                Assert.True(row.pattern == first, "mode 1 twice keeps the running pattern");
                row.SetMode(7);
                Assert.True(row.pattern == first && row.mode == 1, "an unknown mode changes nothing");
                Frame(16);
                Assert.Equal("010101010101", Lit(row), "the odd lights first");
                Frame(500);
                Assert.Equal("010101010101", Lit(row), "held for exactly half a second");
                Frame(16);
                Assert.Equal("101010101010", Lit(row), "then the even ones");

                row.SetMode(2);
                Assert.Equal("000000000000", Lit(row), "a new pattern starts with the row off");
                Frame(16);
                Assert.Equal("100000000000", Lit(row), "the first step on the first frame");
                Frame(16);
                Assert.Equal("100000000000", Lit(row), "16 ms is not more than 20");
                Frame(16);
                Assert.Equal("110000000000", Lit(row), "every second frame at 60 a second");
                for (int i = 0; i < 10 * 2; ++i)
                    Frame(16);
                Assert.Equal("111111111111", Lit(row), "all on");
                Frame(16);
                Frame(16);
                Assert.Equal("011111111111", Lit(row), "then off in the same order");
                TarneEngine.Object.DestroyImmediate(root);
            }
            finally
            {
                LotteryClock.UseEngineClock();
            }
        }

        public static void ABlinkingHighlightTogglesOnFramesPastItsInterval()
        {
            UseTestClock();
            try
            {
                var go = new GameObject("Highlight");
                LotterySlotHighlight light = go.AddComponent<LotterySlotHighlight>();
                Frame(1);
                light.SetBlinking(true, 50f);
                bool was = light.isOn;
                for (int i = 0; i < 4; ++i)
                {
                    Frame(51);
                    Assert.True(light.isOn != was, "toggled on frame " + i);
                    was = light.isOn;
                }
                Frame(50);
                Assert.True(light.isOn == was, "not at exactly the interval");
                light.SetBlinking(false);
                Frame(200);
                Assert.True(light.isOn == was, "a light not blinking stays");
                TarneEngine.Object.DestroyImmediate(go);
            }
            finally
            {
                LotteryClock.UseEngineClock();
            }
        }

        public static void TheTierBarEasesWrapsAndTheIconBlinksWhenFull()
        {
            UseTestClock();
            try
            {
                SaveFixture.LoadTables();
                SaveFixture.NewProfile();
                SaveFixture.NewCharacter("Tiers");
                var machine = new MithrilLotteryMachine();
                var go = new GameObject("Tier");
                LotteryTierWidget widget = go.AddComponent<LotteryTierWidget>();
                widget.tier = 2;
                widget.progressBar = go.AddComponent<UiSprite>();
                var iconObject = new GameObject("Icon");
                iconObject.transform.parent = go.transform;
                widget.icon = iconObject.AddComponent<UiSprite>();
                widget.SetMachine(machine);
                Frame(1);
                Assert.Exactly(0f, widget.progressBar.fillAmount, "empty at start");
                machine.TierPoints[2] = 3;
                machine.PointsPerLevel[2] = 6;
                Frame(16);
                Assert.Near(0.04f, widget.progressBar.fillAmount, 1e-5f, "16 ms: 8 % of the way to 0.5");
                Frame(1050);
                Assert.Near(0.04f + 0.46f * 0.25f, widget.progressBar.fillAmount, 1e-5f, "1.05 s moves as 50 ms");
                Assert.Equal(GameLiterals.Lottery.TierIconOff, widget.icon.spriteName, "not full: the second icon");

                machine.TierPoints[2] = 0;
                float last = widget.progressBar.fillAmount;
                bool wrapped = false;
                for (int i = 0; i < 100 && !wrapped; ++i)
                {
                    Frame(16);
                    float now = widget.progressBar.fillAmount;
                    if (now == 0f)
                        wrapped = last >= 0.98f - (1f - last) * 0.08f;
                    else
                        Assert.True(now > last, "the bar runs up after a level-up");
                    last = now;
                }
                Assert.True(wrapped, "up to 0.98, then empty");

                machine.TierLevel[2] = machine.MaxTierLevel[2];
                var switchFrames = new System.Collections.Generic.List<int>();
                string shown = widget.icon.spriteName;
                for (int i = 0; i < 62; ++i)
                {
                    Frame(16);
                    if (widget.icon.spriteName != shown)
                        switchFrames.Add(i);
                    shown = widget.icon.spriteName;
                }
                // A switch after more than 200 ms: every 13th frame of 16 ms, about five a second.
                Assert.True(switchFrames.Count >= 4, "switches in a second at a full tier: " + switchFrames.Count);
                for (int i = 1; i < switchFrames.Count; ++i)
                    Assert.Equal(13, switchFrames[i] - switchFrames[i - 1], "frames between switches " + i);
                Assert.Equal("3/3", widget.levelLabel == null ? machine.LevelText(2) : widget.levelLabel.text, "level text");
                TarneEngine.Object.DestroyImmediate(go);
            }
            finally
            {
                LotteryClock.UseEngineClock();
            }
        }
    }
}
