using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The HUD's view of a unit: the level colour ladder, ratios of empty maxima, titles by kind,
    // and the fallbacks of a missing unit and of party slots and teams outside the tables.
    public static class HudTargetsTests
    {
        static bool Same(Color a, Color b)
        {
            return a.Equals(b);
        }

        static Enemy EnemyOfLevel(int level)
        {
            return new Enemy { level = (byte)level, displayName = "enemy.trooper" };
        }

        public static void EnemyColoursClimbTheLadderByLevelDifference()
        {
            PlayerData data = GameApp.Instance.playerData;
            short before = data.record.Level;
            data.record.Level = 10;
            try
            {
                // difference, colour index, high level
                int[][] cases = { new[] { -3, 0, 0 }, new[] { -2, 0, 0 }, new[] { -1, 1, 0 }, new[] { 0, 2, 0 }, new[] { 1, 3, 0 }, new[] { 2, 4, 0 }, new[] { 3, 4, 1 } };
                foreach (int[] c in cases)
                {
                    var target = new HudTarget(EnemyOfLevel(10 + c[0]), HudTarget.KindEnemy);
                    Assert.True(Same(target.GetTeamColour(), HudTarget.LevelColors[c[1]]), "difference " + c[0] + ": colour " + c[1]);
                    Assert.Equal(c[2] == 1, target.IsHighLevel(), "difference " + c[0] + ": high level");
                }
                Assert.True(Same(HudTarget.LevelColors[0], new Color(191 / 255f, 191 / 255f, 191 / 255f, 1f)) && Same(HudTarget.LevelColors[4], new Color(1f, 0f, 0f, 1f)), "grey to red");
            }
            finally
            {
                data.record.Level = before;
            }
        }

        public static void RatiosOfAnEmptyMaximumAreZero()
        {
            Enemy enemy = EnemyOfLevel(1);
            enemy.maxHealth = 0;
            enemy.health = 5;
            var target = new HudTarget(enemy, HudTarget.KindEnemy);
            Assert.True(target.GetHealthRatio() == 0f && !target.IsAlive() && !target.HasEnergyBar() && target.GetEnergyRatio() == 0f, "maximum health 0: ratio 0, not alive");
            enemy.maxHealth = 20;
            enemy.health = 5;
            Assert.True(target.GetHealthRatio() == 0.25f && target.IsAlive(), "a quarter");
        }

        public static void TitlesAreTextKeysOnlyForKindOne()
        {
            Enemy enemy = EnemyOfLevel(1);
            enemy.displayName = "hud.caption";
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            string localized = LocalizationManager.Instance.GetText("hud.caption");
            Assert.True(localized != "hud.caption", "the key has a text");
            Assert.Equal(localized, new HudTarget(enemy, HudTarget.KindEnemy).GetTitle(), "kind 1 looks the name up");
            Assert.Equal("hud.caption", new HudTarget(enemy, HudTarget.KindUser).GetTitle(), "another kind shows the stored name");
        }

        public static void AMissingUnitTakesEveryFallback()
        {
            var target = new HudTarget();
            Assert.True(target.GetLevel() == 0 && target.GetName() == GameLiterals.Hud.NoTargetName && Same(target.GetTeamColour(), Color.white), "level 0, the fallback name, white");
            Assert.True(target.GetPosition() == Vector3.zero && target.GetPartySlot() == -1 && target.GetTeam() == 2 && !target.IsPresent() && target.GetPortraitSprite() == "",
                "no position, slot -1, team 2, not present, no portrait");
        }

        // Another player is present in the local area and level only; the local player always.
        // The class shows by its name.
        public static void APlayerIsPresentInTheLocalSceneAndNamedByItsClass()
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            byte areaBefore = app.playerData.currentArea, levelBefore = world.LevelId;
            try
            {
                app.playerData.currentArea = 2;
                world.LevelId = 7;
                var other = new RemotePlayer { teamA = 2, teamB = 7 };
                var target = new HudTarget(other, HudTarget.KindUser);
                // area, level, present
                int[][] cases = { new[] { 2, 7, 1 }, new[] { 3, 7, 0 }, new[] { 2, 8, 0 } };
                foreach (int[] c in cases)
                {
                    other.teamA = (byte)c[0];
                    other.teamB = (byte)c[1];
                    Assert.Equal(c[2] == 1, target.IsPresent(), "area " + c[0] + ", level " + c[1]);
                }
                Assert.True(new HudTarget(new LocalHero(), HudTarget.KindLocal).IsPresent(), "the local player, with no object");

                other.data.record.Job = 2;
                Assert.Equal(GameLiterals.Models.JobNames[2], target.GetClassName(), "class 2 by its name");
                other.data.record.Job = 40;
                Assert.Equal("40", target.GetClassName(), "a class past the names as its number");
            }
            finally
            {
                app.playerData.currentArea = areaBefore;
                world.LevelId = levelBefore;
            }
        }

        public static void PartySlotsAndTeamsFromPeersOutsideTheTablesAreWhite()
        {
            NetSessionState before = GameApp.Instance.netSession;
            try
            {
                GameApp.Instance.netSession = new NetSessionState(1, 1);
                var player = new Player { playerSlot = 3 };
                Assert.True(Same(new HudTarget(player, HudTarget.KindUser).GetTeamColour(), HudTarget.PlayerColors[3]), "slot 3's colour");
                player.playerSlot = 9;
                Assert.True(Same(new HudTarget(player, HudTarget.KindUser).GetTeamColour(), Color.white), "slot 9: white");
                GameApp.Instance.netSession = new NetSessionState(1, 4);
                player.team = 1;
                Assert.True(Same(HudTarget.GetTeamColour(player), GameConstants.PlayerColours[1]), "versus: the team's colour");
                player.team = 200;
                Assert.True(Same(HudTarget.GetTeamColour(player), Color.white), "a team outside the table: white");
            }
            finally
            {
                GameApp.Instance.netSession = before;
            }
        }
    }
}
