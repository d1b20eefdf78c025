using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The countdown overlay over the content's HUD: 10 ... 1 a second apart from the first frame,
    // closed 10 s after the first number with the player paused and every control but 7 locked
    // until then; one overlay at a time, and the end signal belonging to whichever close comes next.
    public static class CountdownTests
    {
        // Each tick comes on the first frame past its second: the count drifts by up to a frame a tick.
        const float kFrame = 1f / 32f;

        static void Run(System.Action<HudStage> test)
        {
            GameApp app = GameApp.Instance;
            LevelContext previous = app.levelContext;
            if (app.levelContext == null)
                app.levelContext = new LevelContext();
            try
            {
                using (var stage = new HudStage())
                    test(stage);
            }
            finally
            {
                CountdownOverlay.Close();
                while (CountdownOverlay.EndSignal)
                {
                    CountdownOverlay.Show(1);
                    CountdownOverlay.Close();
                }
                app.levelContext = previous;
            }
        }

        static UiLabel Number()
        {
            foreach (CountdownOverlay overlay in HudStage.SceneObjectsOfType<CountdownOverlay>())
                return overlay.NumberLabel;
            return null;
        }

        public static void TenCountsDownASecondApartWithThePlayerHeldAndClosesWithTheSignal()
        {
            Run(stage =>
            {
                UserStateHUD state = UserStateHUD.Instance;
                stage.player.team = 1;
                state.CurrentTeam = 0;
                CountdownOverlay.ShowTenWithSignal();
                Assert.True(CountdownOverlay.IsShowing() && CountdownOverlay.EndSignal, "open, with its end signal");
                var shown = new List<string>();
                float firstAt = -1f, closedAt = -1f;
                bool heldThroughout = true;
                for (int frame = 0; frame < 500 && closedAt < 0f; ++frame)
                {
                    EngineHost.RunFrame(kFrame);
                    UiLabel label = Number();
                    if (label != null && (shown.Count == 0 || shown[shown.Count - 1] != label.text) && label.text != "")
                    {
                        if (shown.Count == 0)
                            firstAt = Time.time;
                        shown.Add(label.text);
                    }
                    if (!CountdownOverlay.IsShowing())
                        closedAt = Time.time;
                    else if (shown.Count > 0)
                        heldThroughout &= stage.player.controller.paused && stage.Panel.LockedControls.Count == HudControlPanel.kLockable - 1
                                          && !stage.Panel.LockedControls.Contains(7);
                }
                Assert.Equal("10 9 8 7 6 5 4 3 2 1", string.Join(" ", shown.ToArray()), "one number a second");
                float open = closedAt - firstAt;
                Assert.True(open >= 10f && open <= 10f + 11 * kFrame, "closed 10 s after the first number (to the frame): " + open);
                Assert.True(heldThroughout, "the player paused and every control but 7 locked while it shows");
                EngineHost.RunFrame(kFrame);
                Assert.True(!stage.player.controller.paused && stage.Panel.LockedControls.Count == 0, "both released once it is gone");
                Assert.True(!CountdownOverlay.EndSignal && state.CurrentTeam == 1, "the close used the signal: the local team recorded");
            });
        }

        // Through the round's countdown the versus row's Board is greyed, a tap only says it is
        // locked, and the crawl takes it for locked; after it the Board shows the team boards.
        public static void TheCountdownGreysTheBoardAndTheCrawlKnowsIt()
        {
            Run(stage =>
            {
                stage.root.OpenMode(GameHudRoot.ModeVersus);
                HudControlPanel panel = stage.Panel;
                GameObject board = panel.GetControlObject(VersusModeController.BoardControl);
                UiSprite face = board.GetComponent<UiSprite>();
                Color colour = face.color;
                var control = new Bot.CrawlControl { gameObject = board, name = "Hud/Controls/Online/Board" };
                Assert.True(!Bot.Crawler.Locked(control), "free before the round");
                CountdownOverlay.ShowTenWithSignal();
                EngineHost.RunFrame(kFrame);
                EngineHost.RunFrame(kFrame);
                Assert.True(face.color.Equals(ControlDimmer.Dim(colour)) && Bot.Crawler.Locked(control), "greyed and locked: " + face.color);
                panel.OnControl(new HudControlEvent(VersusModeController.BoardControl, HudControlEvent.Tap));
                Assert.True(VersusResultDialog.Open == null && panel.RefusalShown, "a tap says why and opens nothing");
                CountdownOverlay.Close();
                EngineHost.RunFrame(kFrame);
                Assert.True(face.color.Equals(colour) && !Bot.Crawler.Locked(control), "as it was after the countdown: " + face.color);
                panel.OnControl(new HudControlEvent(VersusModeController.BoardControl, HudControlEvent.Tap));
                Assert.True(VersusResultDialog.Open != null && VersusResultDialog.Mode == VersusResultDialog.LocalEnd, "the team boards");
                VersusResultDialog.Close();
            });
        }

        public static void OneOverlayAtATimeAndTheSignalWaitsForTheNextClose()
        {
            Run(stage =>
            {
                UserStateHUD state = UserStateHUD.Instance;
                Assert.True(!CountdownOverlay.Close() && !CountdownOverlay.EndSignal, "nothing open: Close answers false");
                CountdownOverlay.ShowTenWithSignal();
                Assert.True(!CountdownOverlay.ShowFifteen() && CountdownOverlay.Seconds == 10 && CountdownOverlay.EndSignal,
                            "15 while 10 runs is refused; the 10 goes on with its signal");
                Assert.True(CountdownOverlay.Close() && !CountdownOverlay.EndSignal, "closed, the signal used");

                stage.player.team = 1;
                state.CurrentTeam = 0;
                Assert.True(CountdownOverlay.ShowFifteen(), "15 alone");
                CountdownOverlay.ShowTenWithSignal();
                Assert.True(CountdownOverlay.Seconds == 15 && CountdownOverlay.EndSignal, "10 while 15 runs still sets the signal");
                Assert.True(CountdownOverlay.Close() && !CountdownOverlay.EndSignal, "closing the 15 uses the signal");
                Assert.Equal(1, state.CurrentTeam, "the 15's close plays the end and records the team");
                CountdownOverlay.ShowTenWithSignal();
                foreach (CountdownOverlay overlay in HudStage.SceneObjectsOfType<CountdownOverlay>())
                    Object.DestroyImmediate(overlay.gameObject);
                Assert.True(!CountdownOverlay.IsShowing() && !CountdownOverlay.Close() && CountdownOverlay.EndSignal,
                            "an overlay gone with its scene: Close answers false and keeps the signal for the next");
            });
        }
    }
}
