using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The HUD's target and party frames over the content's display: the level colour ladder, the
    // danger marker only more than two levels above, a hidden second gauge, party frames beyond the
    // members hidden, and one notice per fall.
    public static class TargetFramesTests
    {
        public static void TheLevelColourLadder()
        {
            // difference, colour index
            int[][] cases = { new[] { -5, 0 }, new[] { -2, 0 }, new[] { -1, 1 }, new[] { 0, 2 }, new[] { 1, 3 }, new[] { 2, 4 }, new[] { 7, 4 } };
            foreach (int[] c in cases)
                Assert.True(LevelColours.GetLevelColour(c[0]).Equals(LevelColours.colours[c[1]]), "difference " + c[0]);
            Assert.True(LevelColours.colours[4].Equals(new Color(1f, 0f, 0f, 1f)), "red at the top");
        }

        // The HUD's target frame, then the content's enemy frame, which offline play shows in its place.
        public static void AnEnemyMoreThanTwoLevelsAboveShowsTheDangerMarker()
        {
            PlayerData data = GameApp.Instance.playerData;
            short before = data.record.Level;
            data.record.Level = 10;
            try
            {
                using (var stage = new HudStage())
                {
                    TargetFrame frame = stage.root.TeamFrame;
                    DangerChecks(stage, frame.root, frame.levelLabel, frame.nameLabel, frame.dangerMarker, frame.healthFill, frame.secondFill);
                    EnemyTargetFrame enemyFrame = stage.root.EnemyFrame;
                    Assert.True(enemyFrame != null && !enemyFrame.gameObject.activeSelf, "the enemy frame, off until a mode shows it");
                    stage.root.ShowTargetFrame(true);
                    Assert.True(!frame.gameObject.activeSelf && enemyFrame.gameObject.activeSelf, "one frame at a time");
                    Assert.True(enemyFrame.levelLabel != null && enemyFrame.nameLabel != null && enemyFrame.healthFill != null && enemyFrame.secondFill != null
                                && enemyFrame.secondBack != null && enemyFrame.dangerMarker != null && enemyFrame.root != null, "its widgets wired");
                    DangerChecks(stage, enemyFrame.root, enemyFrame.levelLabel, enemyFrame.nameLabel, enemyFrame.dangerMarker, enemyFrame.healthFill, enemyFrame.secondFill);
                    UserStateHUD.Instance.CurrentTarget = new HudTarget(new Player { playerId = 9 }, HudTarget.KindUser);
                    stage.Frames(1);
                    Assert.True(!enemyFrame.root.activeSelf, "a user is not the enemy frame's");
                }
            }
            finally
            {
                data.record.Level = before;
            }
        }

        static void DangerChecks(HudStage stage, GameObject root, UiLabel levelLabel, UiLabel nameLabel, UiWidget dangerMarker,
                                 UiSprite healthFill, UiSprite secondFill)
        {
            stage.Frames(1);
            Assert.True(!root.activeSelf, "hidden without a target");
            var enemy = new Enemy { level = 13, maxHealth = 40, health = 10, displayName = "enemy.trooper" };
            UserStateHUD.Instance.CurrentTarget = new HudTarget(enemy, HudTarget.KindEnemy);
            stage.Frames(1);
            Color red = LevelColours.colours[4];
            Assert.True(root.activeSelf && levelLabel.color.Equals(red) && nameLabel.color.Equals(red), "three above: red labels");
            Assert.True(dangerMarker.gameObject.activeSelf, "and the danger marker");
            Assert.Near(0.25f, healthFill.fillAmount, 1e-6f, "a quarter of its health");
            Assert.True(!secondFill.gameObject.activeSelf, "no second value: no second gauge");
            enemy.level = 12;
            stage.Frames(1);
            Assert.True(levelLabel.color.Equals(red) && !dangerMarker.gameObject.activeSelf, "two above: red, no marker");
            UserStateHUD.Instance.ClearCurrentTarget();
            stage.Frames(1);
            Assert.True(!root.activeSelf, "hidden again");
        }

        public static void PartyFramesFollowTheMembersAndNoticeEachFallOnce()
        {
            using (var stage = new HudStage())
            {
                // The notices stay queued where the test counts them.
                stage.root.GetComponentInChildren<MessagePanel>().enabled = false;
                PartyMemberFrame[] frames = stage.root.GetComponentsInChildren<PartyMemberFrame>(true);
                Assert.Equal(4, frames.Length, "four party frames");
                var members = UserStateHUD.Instance.GetPartyTargets();
                var first = new Player { playerSlot = 0, maxHealth = 10, health = 10 };
                first.Bind(stage.Keep(new GameObject("first")));
                var second = new Player { playerSlot = 1, maxHealth = 10, health = 10 };
                second.Bind(stage.Keep(new GameObject("second")));
                members["1"] = new HudTarget(first, HudTarget.KindUser);
                members["2"] = new HudTarget(second, HudTarget.KindUser);
                stage.Frames(1);
                Assert.True(frames[0].shown && frames[1].shown && !frames[2].shown && !frames[2].healthFill.gameObject.activeSelf, "two members: the third frame stays hidden");
                int queued = UserStateHUD.Instance.MessageQueue.Count();
                second.State = Player.DeadState;
                stage.Frames(5);
                Assert.True(frames[1].downMarker.gameObject.activeSelf, "the fallen member's marker");
                Assert.Equal(queued + 1, UserStateHUD.Instance.MessageQueue.Count(), "one notice over many frames");
                second.State = null;
                stage.Frames(1);
                Assert.True(!frames[1].downMarker.gameObject.activeSelf, "revived: the marker hides");
                second.State = Player.DeadState;
                stage.Frames(1);
                Assert.Equal(queued + 2, UserStateHUD.Instance.MessageQueue.Count(), "a second fall, a second notice");
                members.Remove("1");
                stage.Frames(1);
                Assert.True(frames[0].shown && !frames[1].shown && frames[0].captionLabel.text.Length > 0, "a member left: the later one moves up");
                members.Clear();
            }
        }
    }
}
