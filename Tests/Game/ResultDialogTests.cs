using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The versus result dialog from its prefab: one at a time, the buttons of each mode, the badges
    // and score row refreshed from the results every frame with the badge's sound due once, and
    // the match-end message setting the outcomes from the winner.
    public static class ResultDialogTests
    {
        static void Run(System.Action<HudStage> test)
        {
            try
            {
                using (var stage = new HudStage())
                    test(stage);
            }
            finally
            {
                VersusResultDialog.Close();
                CountdownOverlay.Close();
            }
        }

        static VersusResultDialog Dialog()
        {
            return VersusResultDialog.Open != null ? VersusResultDialog.Open.GetComponent<VersusResultDialog>() : null;
        }

        public static void OneDialogAtATimeKeepsItsResultsAndMode()
        {
            Run(stage =>
            {
                var a = new TeamResult();
                var b = new TeamResult();
                VersusResultDialog.Show(a, b, VersusResultDialog.LocalEnd);
                VersusResultDialog.Close();
                VersusResultDialog.Show(new TeamResult(), null, VersusResultDialog.OnlineEnd);
                Assert.True(VersusResultDialog.Open == null && VersusResultDialog.Mode == VersusResultDialog.LocalEnd, "a null result B opens nothing and keeps the mode");
                VersusResultDialog.Show(a, b, VersusResultDialog.OnlineEnd);
                GameObject first = VersusResultDialog.Open;
                VersusResultDialog.Show(new TeamResult(), new TeamResult(), VersusResultDialog.LocalEnd);
                Assert.True(VersusResultDialog.Open == first && VersusResultDialog.ResultA == a && VersusResultDialog.ResultB == b
                            && VersusResultDialog.Mode == VersusResultDialog.OnlineEnd, "a second Show changes nothing");
                stage.Frames(1);
                VersusResultDialog dialog = Dialog();
                Assert.True(!dialog.CloseButton.activeSelf && dialog.ContinueButton.activeSelf && dialog.LocalHidden.activeSelf, "mode 1: continue only");
                Assert.True(!dialog.Query(), "a query answers false");
                VersusResultDialog.Close();
                stage.Frames(1);
                Assert.True(VersusResultDialog.Open == null && HudStage.SceneObjectsOfType<VersusResultDialog>().Length == 0, "closed and gone");

                VersusResultDialog.Show(a, b, VersusResultDialog.LocalEnd);
                stage.Frames(1);
                dialog = Dialog();
                Assert.True(dialog.CloseButton.activeSelf && !dialog.ContinueButton.activeSelf && !dialog.LocalHidden.activeSelf, "mode 0: close only");
                dialog.OnButtonClick(dialog.CloseButton);
                Assert.True(VersusResultDialog.Open == null, "its close button closes it");
            });
        }

        public static void TheCardsFollowTheirResultsAndTheBadgeSoundIsDueOnce()
        {
            Run(stage =>
            {
                var a = new TeamResult { kind = 0, value1 = 7, value2 = 3 };
                var b = new TeamResult { kind = 2 };
                VersusResultDialog.Show(a, b, VersusResultDialog.OnlineEnd);
                stage.Frames(1);
                VersusResultDialog dialog = Dialog();
                TeamResultCard cardA = dialog.CardA, cardB = dialog.CardB;
                stage.Frames(1);
                Assert.True(!cardA.WinBadge.activeSelf && !cardA.LoseBadge.activeSelf && cardA.SoundPending, "outcome 0: no badge, the sound still due");
                Assert.True(cardA.ScoreRow.activeSelf && cardA.Value1Label.text == "7" && cardA.Value2Label.text == "3", "kind 0: the score row");
                Assert.True(!cardB.ScoreRow.activeSelf, "kind 2 hides the score row");
                a.outcome = TeamResult.Won;
                stage.Frames(1);
                Assert.True(cardA.WinBadge.activeSelf && !cardA.LoseBadge.activeSelf && !cardA.SoundPending, "won: the win badge, its sound played");
                a.outcome = TeamResult.Lost;
                stage.Frames(1);
                Assert.True(!cardA.WinBadge.activeSelf && cardA.LoseBadge.activeSelf && !cardA.SoundPending, "then lost: the badges switch, no second sound");
            });
        }

        public static void TheMatchEndClosesTheCountdownAndOpensModeOneWithTheWinnersBadge()
        {
            var cases = new[] { new { result = (byte)2, a = TeamResult.Lost, b = TeamResult.Won }, new { result = (byte)0, a = TeamResult.Won, b = TeamResult.Lost },
                                new { result = (byte)1, a = TeamResult.Won, b = TeamResult.Lost } };
            foreach (var c in cases)
                Run(stage =>
                {
                    CountdownOverlay.ShowFifteen();
                    // No player data: the reward's credit is the player data's own test.
                    PlayerData data = GameApp.Instance.playerData;
                    GameApp.Instance.playerData = null;
                    try
                    {
                        new MatchResultResponse { result = c.result, reward = 0 }.Handle();
                    }
                    finally
                    {
                        GameApp.Instance.playerData = data;
                    }
                    Assert.True(!CountdownOverlay.IsShowing(), "result " + c.result + ": the countdown closed");
                    Assert.True(VersusResultDialog.Open != null && VersusResultDialog.Mode == VersusResultDialog.OnlineEnd, "the dialog in mode 1");
                    Assert.True(VersusResultDialog.ResultA.outcome == c.a && VersusResultDialog.ResultB.outcome == c.b, "result " + c.result + ": the outcomes");
                    new MatchStartResponse { round = 1 }.Handle();
                    Assert.True(VersusResultDialog.Open == null && CountdownOverlay.IsShowing() && CountdownOverlay.Seconds == 10 && CountdownOverlay.EndSignal,
                                "the next round closes the dialog and counts 10 with the signal");
                });
        }
    }
}
