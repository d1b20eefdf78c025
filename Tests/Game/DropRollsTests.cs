using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // What a killed enemy drops: the drop level, the slot chances under the drop rate, a match's
    // single drop, the quality row by co-op units, the weapon type of a kind-15 drop, and the
    // drop vocabulary's paths and models.
    public static class DropRollsTests
    {
        const short kTable = 90;

        // Keeps what each kill queued instead of spawning it.
        sealed class Capturing : DropGenerator
        {
            public readonly List<PreSpawnBuffer> drops = new List<PreSpawnBuffer>();
            public override void SpawnPendingDrops(Enemy enemy) { drops.AddRange(enemy.pendingDrops); }
        }

        // Every slot at the chance given, slot 13 at its fixed 100, no item pairs.
        static DropConfig Table(byte chance)
        {
            var config = new DropConfig { id = kTable, extraValue = chance };
            for (int i = 0; i < config.dropValues.Length; ++i)
                config.dropValues[i] = chance;
            return config;
        }

        static List<PreSpawnBuffer> Kill(Capturing drops, int level, DropConfig table)
        {
            drops.drops.Clear();
            GameObject body = SceneObjects.Make("Body", new Vector3(1f, 3f, 2f));
            var enemy = new Enemy { level = (byte)level, kindCode = kTable, unitName = "enemy_drop" };
            enemy.Bind(body);
            GameConfig.Instance.drops.Remove(kTable);
            if (table != null)
                GameConfig.Instance.drops[kTable] = table;
            try
            {
                drops.GenerateDrops(enemy);
            }
            finally
            {
                GameConfig.Instance.drops.Remove(kTable);
            }
            Assert.Equal(0, enemy.pendingDrops.Count, "the queue is emptied");
            return drops.drops;
        }

        static Capturing Generator(float rate)
        {
            var drops = new Capturing { dropRateFactor = rate };
            drops.Init();
            return drops;
        }

        public static void TheDropLevelIsOneOrTwoBelowAndNeverBelowOne()
        {
            SceneObjects.Run(() => {
                Capturing drops = Generator(0f);
                var cases = new[] { new { level = 1, lowest = 1, highest = 1 }, new { level = 2, lowest = 1, highest = 1 }, new { level = 10, lowest = 8, highest = 9 } };
                foreach (var c in cases)
                    for (int i = 0; i < 40; ++i)
                        foreach (PreSpawnBuffer d in Kill(drops, c.level, Table(0)))
                            Assert.True(d.level >= c.lowest && d.level <= c.highest, "level " + c.level + " drops at " + d.level);
            });
        }

        public static void TheDropRateScalesEveryChance()
        {
            SceneObjects.Run(() => {
                Assert.Equal(0, Kill(Generator(0f), 5, Table(100)).Count, "rate 0: nothing, not even slot 13");
                for (int i = 0; i < 20; ++i)
                {
                    List<PreSpawnBuffer> one = Kill(Generator(1f), 5, Table(0));
                    Assert.True(one.Count == 1 && (one[0].kind == 12 || one[0].kind == 15), "rate 1, chances 0: slot 13 alone, kind 12 or 15");
                    // Slot 8 (kind 7) never drops below level 9; every other of the 12 kind slots does at 50 x 2.
                    List<PreSpawnBuffer> all = Kill(Generator(2f), 5, Table(50));
                    Assert.Equal(12, all.Count, "rate 2: every chance of 50 succeeds but slot 8's");
                    foreach (PreSpawnBuffer d in all)
                        Assert.True(d.kind != 7, "no kind 7 below level 9");
                    Assert.Equal(13, Kill(Generator(2f), 9, Table(50)).Count, "at level 9 slot 8 drops too");
                }
            });
        }

        public static void AMatchDropsOneEntryAndAMissingTableNone()
        {
            NetSessionState session = GameApp.Instance.netSession;
            int saved = session.matchState;
            session.matchState = 2;
            try
            {
                SceneObjects.Run(() => {
                    List<PreSpawnBuffer> one = Kill(Generator(2f), 5, Table(100));
                    Assert.True(one.Count == 1 && one[0].quality == 1 && (one[0].kind == 12 || one[0].kind == 15), "one entry of quality 1");
                    Assert.Equal(0, Kill(Generator(2f), 5, null).Count, "no table: not even the match's drop");
                });
            }
            finally
            {
                session.matchState = saved;
            }
        }

        public static void TheQualityRowFollowsTheCoopUnitsUpToRowThree()
        {
            Assert.Equal(0, DropGenerator.QualityRow(), "offline: row 0");
            RecordingConnection.Install(true);
            WorldState world = GameApp.Instance.GetWorldState();
            var saved = new List<Player>(world.players);
            try
            {
                world.players.Clear();
                world.players.Add(new Player());
                world.players.Add(new Player());
                Assert.Equal(2, DropGenerator.QualityRow(), "two units: row 2");
                for (int i = 0; i < 3; ++i)
                    world.players.Add(new Player());
                Assert.Equal(3, DropGenerator.QualityRow(), "five units: the last row, 3");
                var drops = new DropGenerator();
                for (int i = 0; i < 50; ++i)
                {
                    int q = drops.RollQuality(null);
                    Assert.True(q >= 1 && q <= 5, "a quality from row 3");
                }
            }
            finally
            {
                world.players.Clear();
                world.players.AddRange(saved);
                RecordingConnection.Uninstall();
            }
            float[,] table = { { 0f, 40f, 20f, float.NaN, 5f } };
            var cases = new[] { new { r = 4f, q = 5 }, new { r = 10f, q = 3 }, new { r = 30f, q = 2 }, new { r = 50f, q = 1 } };
            foreach (var c in cases)
                Assert.Equal(c.q, DropGenerator.QualityOf(c.r, table, 0), "roll " + c.r + ", a not-a-number threshold not below");
        }

        sealed class TypeTwelve : Weapon
        {
            public override int WeaponType { get { return 12; } }
        }

        public static void AWeaponDropNamesOnlyTypesWithStock()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero saved = world.LocalPlayer;
            LocalHero hero = SkillFixture.Hero();
            hero.currentWeapon = new TypeTwelve();
            world.LocalPlayer = hero;
            try
            {
                var drops = new DropGenerator();
                for (int i = 0; i < 100; ++i)
                {
                    string model = "";
                    int variant = 1;
                    byte category = 0;
                    drops.MapItemKind(15, ref model, ref variant, ref category);
                    Assert.True(model.StartsWith("Weapon_") && model.Length > 7 && category == 8, "a type 1-8 for a current type 12: " + model);
                }
            }
            finally
            {
                world.LocalPlayer = saved;
            }
        }

        public static void PathsAndModelsOfTheDropKinds()
        {
            var drops = new DropGenerator();
            Assert.Equal("", drops.GetPrefabPath(10, "Pistol1"), "category 10: empty");
            Assert.Equal(drops.GetPrefabPath(0, "x"), drops.GetPrefabPath(1, "x"), "0 and 1 share a folder");
            string model = "kept";
            int variant = 7;
            byte category = 9;
            drops.MapItemKind(17, ref model, ref variant, ref category);
            Assert.Equal("kept 7 9", model + " " + variant + " " + category, "a kind outside 1-16 changes nothing");
        }

        // The drop kinds' item codes: the kind's prefix and two digits at least; kinds 10 and 11
        // always number 1, kind 16 its fixed name, unknown kinds no prefix.
        public static void ItemCodesOfTheDropKinds()
        {
            string pistol = DropGenerator.KindCode(3);
            object[,] cases = {
                { 3, 7, pistol + "07" }, { 3, 12, pistol + "12" }, { 10, 5, DropGenerator.KindCode(10) + "01" },
                { 11, 3, DropGenerator.KindCode(11) + "01" }, { 12, 4, DropGenerator.KindCode(12) + "04" }, { 15, 21, DropGenerator.KindCode(15) + "21" }, { 16, 9, "Ticket" },
                { 0, 2, "02" }, { 17, 2, "02" },
            };
            for (int i = 0; i < cases.GetLength(0); ++i)
                Assert.Equal((string)cases[i, 2], DropGenerator.GetDropKindName((int)cases[i, 0], (int)cases[i, 1]),
                             "kind " + cases[i, 0] + " number " + cases[i, 1]);
            Assert.Equal(pistol + "07", DropGenerator.WeaponItemCode(3, 7), "a weapon type's code keeps its grade");
            Assert.Equal(DropGenerator.KindCode(1) + "02", DropGenerator.WeaponItemCode(40, 2), "an unknown type takes type 1's code");
        }
    }
}
