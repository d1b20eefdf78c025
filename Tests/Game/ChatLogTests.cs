using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The chat log's blinking markers, its growing help list and the slide toggle.
    public static class ChatLogTests
    {
        public static void ABlinkShowsSecondFirstAndStopsOnSecond()
        {
            HostClock.WarmUp();
            EngineHost.StepFrame(0.25f);
            var go = SceneObjects.Make("Marker");
            try
            {
                var item = go.AddComponent<BlinkItem>();
                item.Sprite = go.AddComponent<UiSprite>();
                item.FirstName = "first";
                item.SecondName = "second";
                var blink = new BlinkingSprite(item);
                blink.Start();
                float started = Time.time;
                // The name at 0.25, 0.75, 2.25 and 2.75 s after the start, in exact quarter steps.
                float[] at = { 0.25f, 0.75f, 2.25f, 2.75f };
                string[] names = { "second", "first", "second", "second" };
                for (int i = 0; i < at.Length; ++i)
                {
                    while (Time.time - started < at[i])
                        EngineHost.StepFrame(0.25f);
                    blink.Advance();
                    Assert.Equal(names[i], item.Sprite.spriteName, "at " + at[i] + " s");
                    Assert.Equal(i < 3, blink.IsRunning(), "running at " + at[i] + " s");
                }
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        public static void HelpLinesGrowTheBackgroundAndAClearTakesThemAway()
        {
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeOnline);
                stage.Frames(1);
                GrowingLineList help = stage.root.ChatToggle.Panel.HelpLines;
                Assert.Equal(GameLiterals.Hud.HelpLinesCoop, help.LineCount, "five help lines in co-operative play");
                help.Clear();
                stage.Frames(1);
                Assert.True(help.LineCount == 0 && help.CopyCount == 0 && help.Grid.transform.childCount == 1 && !help.Template.gameObject.activeSelf,
                    "the copies destroyed, the template hidden");
                help.Grid.cellHeight = 30f;
                for (int i = 0; i < 3; ++i)
                    help.AddLine("line " + i);
                Assert.Exactly(100f, help.Background.transform.localScale.y, "three lines of 30: 100 high");
                Assert.True(help.Grid.repositionNow && help.CopyCount == 3, "the grid repositions three copies");
            }
        }

        public static void NewLogLinesFillTheListAndStartTheMarkers()
        {
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeOnline);
                stage.Frames(1);
                ChatLogPanel chat = stage.root.ChatToggle.Panel;
                Assert.True(chat.BlinkItems.Length == 2 && chat.Blinkers.Count == 0, "two markers, quiet");
                UserStateHUD.Instance.MessageLog.AddLine("hello");
                stage.Frames(1);
                Assert.True(chat.TextList.paragraphCount >= 1 && UserStateHUD.Instance.MessageLog.IsRead(), "the line is in the list, read");
                Assert.Equal(2, chat.Blinkers.Count, "a blink per marker");
                stage.Frames(30);
                Assert.Equal(0, chat.Blinkers.Count, "cleared once the first stops");
            }
        }

        public static void ASlideToggleClosesOnce()
        {
            var go = SceneObjects.Make("Slide");
            try
            {
                var toggle = go.AddComponent<SlidePanelToggle>();
                var arrow = SceneObjects.Make("Arrow");
                arrow.transform.parent = go.transform;
                toggle.Arrow = arrow.transform;
                toggle.Close();
                Assert.True(!toggle.Open && Mathf.Abs(Mathf.DeltaAngle(180f, arrow.transform.localEulerAngles.z)) < 0.01f, "closed, the arrow turned");
                arrow.transform.localEulerAngles = new Vector3(0, 0, 45);
                toggle.Close();
                Assert.True(!toggle.Open && Mathf.Abs(Mathf.DeltaAngle(45f, arrow.transform.localEulerAngles.z)) < 0.01f, "a second close does nothing");
                toggle.Toggle();
                Assert.True(toggle.Open && Mathf.Abs(Mathf.DeltaAngle(0f, arrow.transform.localEulerAngles.z)) < 0.01f, "a toggle opens it");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }
    }
}
