using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The hero's stats rebuilt from the level and the modifier record.
    public static class LocalStatsTests
    {
        // A hero at level 1 whose skills keep adding the given modifiers at each recomputation.
        class Hero : LocalHero
        {
            public float healthPercent;
            public float speedPercent;
            public float evadePercent;
            public int reports;

            public override void ApplyEquipmentStats()
            {
                statusEffects.maxHealthPercent = healthPercent;
                statusEffects.moveSpeedPercent = speedPercent;
                statusEffects.percent24 = evadePercent;
            }

            public override void ReportStat(int index)
            {
                ++reports;
                base.ReportStat(index);
            }
        }

        static Hero Fresh()
        {
            var hero = new Hero { controller = new PlayerInputController(), aimAssist = new AimAssist(), viewKick = new ViewKick() };
            hero.actionGuard = new PlayerReviveWindow(hero);
            hero.data.record.ResetForNewGame();
            hero.state = Player.IdleState;
            return hero;
        }

        public static void LevelOneWithoutModifiers()
        {
            Hero hero = Fresh();
            hero.Update(0f);
            Assert.Equal("240 240 60 7.5", hero.baseMaxHealth + " " + hero.maxHealth + " " + hero.baseStat3 + " " + hero.moveSpeed, "the level's bases");
        }

        public static void HealthPercentRoundsUpFromDouble()
        {
            Hero hero = Fresh();
            hero.healthPercent = 0.5f;
            hero.Health = 400;
            hero.Update(0f);
            Assert.Equal("360 360", hero.maxHealth + " " + hero.Health, "240 x 1.5, a higher health cut to it");
            hero.healthPercent = 0.1f;
            hero.Update(0f);
            Assert.Equal(265, hero.maxHealth, "0.1f widened makes 264.0000004: 265");
        }

        // The bag's flag picks the content table's factor at its index for the level's base health;
        // cleared, or at an index the table lacks, the base stays as it is.
        public static void TheItemBagsHealthFactorScalesTheBaseHealth()
        {
            float[] kept = HealthFactorTable.factors;
            try
            {
                SaveFixture.LoadTables(HealthFactorTable.kTable);
                HealthFactorTable.Load();
                RecordTableStore.Instance.ReleaseSlot(HealthFactorTable.kTable);
                Assert.Equal("1 1.25 1.5 2", string.Join(" ", System.Array.ConvertAll(HealthFactorTable.factors, f => f.ToString(System.Globalization.CultureInfo.InvariantCulture))),
                             "the content's factors");
                var cases = new[] {
                    new { Set = true, Index = 1, Percent = 0f, Max = 300, What = "240 x 1.25" },
                    new { Set = true, Index = 1, Percent = 0.5f, Max = 450, What = "the factor first, then the percent: 300 x 1.5" },
                    new { Set = true, Index = 4, Percent = 0f, Max = 240, What = "an index past the table: 1.0" },
                    new { Set = false, Index = 3, Percent = 0f, Max = 240, What = "the flag clear: 1.0" },
                };
                foreach (var c in cases)
                {
                    Hero hero = Fresh();
                    hero.data.itemBag.healthFactorSet = c.Set;
                    hero.data.itemBag.healthFactorIndex = (byte)c.Index;
                    hero.healthPercent = c.Percent;
                    hero.Update(0f);
                    Assert.Equal(c.Max, hero.maxHealth, c.What);
                }
            }
            finally
            {
                HealthFactorTable.factors = kept;
            }
        }

        public static void TheSpeedFloorAndTheSlowStates()
        {
            Hero hero = Fresh();
            hero.speedPercent = -0.9f;
            hero.Update(0f);
            Assert.Near(3.5f, hero.moveSpeed, 1e-6f, "the floor");
            hero.ChangeState(Player.SpecialWeaponState);
            hero.Update(0f);
            Assert.Near(2.45f, hero.moveSpeed, 1e-6f, "the floor of a special-weapon state");
        }

        public static void ReportsOnlyOnChange()
        {
            Hero hero = Fresh();
            hero.Update(0f);
            int first = hero.reports;
            hero.Update(0f);
            Assert.Equal(first, hero.reports, "a second recomputation without change reports nothing");
            var remote = new Player { maxHealth = 7 };
            remote.Update(0f);
            Assert.Equal(7, remote.maxHealth, "another player's stats are not touched");
        }

        // A changed evade chance goes out in hundredths rounded up, as the full report sends it.
        public static void AChangedEvadeChanceIsReportedRoundedUp()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            GameApp.Instance.netSession.playMode = 3;
            try
            {
                Hero hero = Fresh();
                hero.Update(0f);
                connection.sent.Clear();
                hero.evadePercent = 0.123f;
                hero.Update(0f);
                var values = new System.Collections.Generic.List<string>();
                foreach (NetMessage m in connection.sent)
                {
                    var stat = m as PlayerStatRequest;
                    if (stat != null)
                        values.Add(stat.Kind + ":" + stat.Value);
                }
                Assert.Equal("0:13", string.Join(" ", values.ToArray()), "0.123 is 13 hundredths, not 12");
            }
            finally
            {
                RecordingConnection.Uninstall();
                GameApp.Instance.netSession.playMode = 0;
            }
        }
    }
}
