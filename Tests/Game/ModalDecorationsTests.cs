using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The modal state's guards, the close-all button, the status bar and its experience rule.
    public static class ModalDecorationsTests
    {
        public static void NoHudModeChangesNothingAndAMissingCameraSkipsOnlyTheBlocker()
        {
            using (var stage = new ModalStage(0))
            {
                GameScreenManager.Instance.EnterModal();
                Assert.True(Time.timeScale == 1f && stage.hud.gameObject.activeSelf && !stage.blocker.enabled && !stage.player.controlPaused, "no heads-up mode: nothing changes");
                stage.hud.ModeKind = 1;
                GameScreenManager.Instance.EnterModal(false);
                Assert.True(Time.timeScale == 1f && !stage.hud.gameObject.activeSelf && stage.blocker.enabled && stage.player.controlPaused, "EnterModal (false): time runs, input blocked, display hidden");
                GameScreenManager.Instance.LeaveModal();
            }
            using (var stage = new ModalStage(1, false))
            {
                var log = EngineHost.CaptureLog(() =>
                {
                    GameScreenManager.Instance.EnterModal();
                    GameScreenManager.Instance.LeaveModal();
                    GameScreenManager.Instance.EnterModal();
                });
                Assert.True(Time.timeScale == 0f && !stage.hud.gameObject.activeSelf && stage.player.controlPaused, "without a camera the rest runs");
                Assert.True(log.FindAll(m => m.Value.Contains(GameLiterals.InputBlocker) || m.Value.Contains("no main camera")).Count <= 1, "said at most once");
                GameScreenManager.Instance.LeaveModal();
            }
        }

        public static void CloseAllButtonHonoursTheInputLock()
        {
            using (var stage = new ModalStage())
            using (var record = new SceneRecord())
            {
                GameScreenManager screens = GameScreenManager.Instance;
                screens.EnsureCloseButton();
                stage.Frames(1);
                CloseAllButton button = CloseAllButton.Instance;
                Assert.True(button != null && button.Button != null, "the prefab's button started");
                var element = new CountingElement();
                screens.AddElement(element);
                screens.ArmReturn();
                screens.InputLocked = true;
                button.OnButtonClick(button.Button);
                Assert.True(element.requests == 0 && record.Take() == "", "locked: nothing");
                screens.InputLocked = false;
                button.OnButtonClick(button.Button);
                Assert.Equal(1, element.requests, "every element asked to close");
                Assert.Equal("6,False,False,True", record.Take(), "the armed return requested");
                screens.HideCloseButton();
                Assert.True(!button.Button.activeSelf, "hidden");
                screens.ShowCloseButton();
                Assert.True(button.Button.activeSelf, "shown");
                screens.DestroyCloseButton();
                stage.Frames(1);
                Assert.True(CloseAllButton.Instance == null, "gone with its object");
            }
        }

        public static void StatusBarHidesAndShowsAndTheExperienceRule()
        {
            ExperienceTable.Build();
            using (var stage = new ModalStage())
            {
                GameScreenManager screens = GameScreenManager.Instance;
                screens.EnsureStatusBar();
                stage.Frames(1);
                PlayerStatusBar bar = PlayerStatusBar.Instance;
                Assert.True(bar != null && bar.Content != null && !bar.HiddenButton.activeSelf, "started, its hidden button off");
                screens.HideStatusBar();
                Assert.True(!bar.Content.activeSelf, "hidden");
                screens.ShowStatusBar();
                Assert.True(bar.Content.activeSelf, "shown");

                // The counter is the skill points waiting, not the gold beside it.
                PlayerData data = GameApp.Instance.playerData;
                int pointsBefore = data.skillTree.AvailablePoints, goldBefore = data.GetGold();
                try
                {
                    data.skillTree.AvailablePoints = 3;
                    data.record.SetGold(250);
                    stage.Frames(30);
                    Assert.True(bar.CounterLabel != null && bar.CounterLabel.text == "3" && bar.BalanceLabel.text == "250",
                                "the counter shows the points: " + (bar.CounterLabel != null ? bar.CounterLabel.text : "no label"));
                }
                finally
                {
                    data.skillTree.AvailablePoints = pointsBefore;
                    data.record.SetGold(goldBefore);
                }
            }
            int[] t = ExperienceTable.entries;
            var cases = new[]
            {
                new { current = t[1], level = 2, fill = 0f, label = t[1] + " / " + t[2] },
                new { current = (t[1] + t[2]) / 2, level = 2, fill = 0.5f, label = (t[1] + t[2]) / 2 + " / " + t[2] },
                new { current = 77, level = 0, fill = 1f, label = "77" },
                new { current = 77, level = t.Length, fill = 1f, label = "77" },
            };
            foreach (var c in cases)
            {
                float fill;
                string label;
                PlayerStatusBar.ExperienceText(c.current, c.level, " / ", out fill, out label);
                Assert.Near(c.fill, fill, 1e-3f, "fill at level " + c.level);
                Assert.Equal(c.label, label, "label at level " + c.level);
            }
            int saved = t[3];
            t[3] = t[2];
            try
            {
                float fill;
                string label;
                PlayerStatusBar.ExperienceText(t[2], 3, " / ", out fill, out label);
                Assert.True(fill == 1f && label == t[2].ToString(), "equal thresholds: full, no division by zero");
            }
            finally
            {
                t[3] = saved;
            }
        }
    }
}
