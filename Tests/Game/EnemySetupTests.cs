using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The enemy's set-up from its table record: level scaling, rewards by rank and against the
    // player's level, the co-op health factor, a missing record, and the clip keys of the kinds.
    public static class EnemySetupTests
    {
        static Enemy Made(int type, int level, int health)
        {
            EnemyConfig record = EnemyFixture.Record(EnemyFixture.kRecord);
            record.baseHealth = health;
            Enemy e = null;
            EnemyFixture.With(() => {
                e = WorldState.CreateEnemy(type);
                e.enemyType = type;
                e.configId = record.id;
                e.level = (byte)level;
                e.InitCombatDefaults();
            }, record);
            return e;
        }

        static void AtPlayerLevel(int level, System.Action body)
        {
            CharacterRecord record = GameApp.Instance.playerData.record;
            short saved = record.level;
            record.level = (short)level;
            try
            {
                body();
            }
            finally
            {
                record.level = saved;
            }
        }

        public static void HealthScalesWithTheLevel()
        {
            var cases = new[] {
                new { health = 300, level = 1, max = 310 },
                new { health = 300, level = 3, max = 990 },
                new { health = 300, level = 10, max = 4000 },
                new { health = 1000, level = 5, max = 5833 },
            };
            foreach (var c in cases)
            {
                Enemy e = Made(0, c.level, c.health);
                Assert.Equal(c.max + " " + c.max, e.maxHealth + " " + e.Health, c.health + " at level " + c.level);
                Assert.Equal(10 * c.level, e.attackPower, "attack power x level at " + c.level);
            }
        }

        public static void TheRecordNamesTheEnemy()
        {
            Enemy e = Made(0, 1, 300);
            Assert.Equal(EnemyLiterals.NameTextPrefix + "test" + EnemyFixture.kRecord, e.displayName, "the text key of its record's name");
        }

        public static void RewardsFollowTheLevelsAndTheRank()
        {
            AtPlayerLevel(9, () => {
                var cases = new[] {
                    new { type = 0, level = 12, exp = 110, gold = 60, what = "two or more above the player: (9 + 2) x 10" },
                    new { type = 0, level = 10, exp = 100, gold = 50, what = "one above: level x 10" },
                    new { type = 27, level = 5, exp = 500, gold = 125, what = "a boss: x 10 and x 5" },
                    new { type = 13, level = 5, exp = 150, gold = 75, what = "a champion: x 3 and x 3" },
                    new { type = 26, level = 5, exp = 150, gold = 75, what = "26 is still a champion" },
                };
                foreach (var c in cases)
                {
                    Enemy e = Made(c.type, c.level, 300);
                    Assert.Equal(c.exp + " " + c.gold, e.expReward + " " + e.goldReward, c.what);
                }
            });
        }

        public static void CoopKeepsTheHealthShareAcrossRescales()
        {
            RecordingConnection.Install(true);
            WorldState world = GameApp.Instance.GetWorldState();
            var saved = new List<Player>(world.players);
            try
            {
                // 968 at level 1 scales to 1000.
                Enemy e = Made(0, 1, 968);
                e.worldState = world;
                e.Health = 600;
                world.players.Clear();
                world.players.Add(new Player());
                world.players.Add(new Player());
                e.ApplyLevelScaling();
                Assert.Equal("1500 of 2500", e.Health + " of " + e.maxHealth, "three players: x 2.5, health keeps its share");
                e.ApplyLevelScaling();
                Assert.Equal("1500 of 2500", e.Health + " of " + e.maxHealth, "a second rescale changes nothing");
                for (int i = 0; i < 3; ++i)
                    world.players.Add(new Player());
                e.ApplyLevelScaling();
                Assert.Equal("600 of 1000", e.Health + " of " + e.maxHealth, "six players: factor 1");
            }
            finally
            {
                world.players.Clear();
                world.players.AddRange(saved);
                RecordingConnection.Uninstall();
            }
        }

        public static void TheCoopFactorsByPlayers()
        {
            float[] factors = { 1f, 1f, 1.75f, 2.5f, 3.25f, 1f };
            for (int n = 0; n < factors.Length; ++n)
                Assert.Equal(factors[n], Enemy.CoopHealthFactor(n), n + " players");
        }

        public static void AMissingRecordMakesNoEnemyAndIsLoggedOnce()
        {
            var world = new WorldState();
            world.SetCurrentLevel(1, 3);
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => {
                world.CreateSceneEnemy(4, 0, 0, 0, 1, 961, Vector3.zero);
                world.CreateSceneEnemy(4, 1, 0, 0, 1, 961, Vector3.zero);
            });
            Assert.True(world.GetCurrentSceneEntry(4, 0) == null && world.GetCurrentSceneEntry(4, 1) == null, "neither is made");
            int lines = 0;
            foreach (var line in log)
                if (line.Value.Contains("enemy config 961 missing"))
                    ++lines;
            Assert.Equal(1, lines, "one line for the id");
        }

        public static void AnAnimationKeyFiresOncePerPass()
        {
            var key = new Enemy.AnimationKey(0.5f);
            float[] times = { 0.2f, 0.4f, 0.6f, 0.7f, 0.1f };
            bool[] fired = { false, false, true, false, true };
            for (int i = 0; i < times.Length; ++i)
                Assert.Equal(fired[i], key.Passed(times[i]), "at " + times[i]);
            key.Disarm();
            Assert.True(!key.Passed(0.6f), "disarmed: quiet past the key");
        }
    }
}
