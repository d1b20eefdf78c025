using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The skill bar's passive list at the holder's stat recomputation: the summons' timed status
    // records act until their time is up and then go, a learned passive of the holder acts for good,
    // a summons' passive is only read.
    public static class SkillBarPassivesTests
    {
        static PassiveSkill Record(float seconds, byte category, int stat, float value)
        {
            var record = new PassiveSkill { cooldown = seconds, category = category, name = "record" };
            record.effectType = 1;
            record.effectStat = stat;
            record.effectMode = 1;
            record.effectValue = value;
            return record;
        }

        public static void RecordsActUntilTheirTimeIsUpAndOnlyTheHoldersPassivesAlways()
        {
            HostClock.WarmUp();
            var cases = new[] {
                new { what = "a running slow record", seconds = 2f, category = (byte)0, stat = 19, value = -40f, later = 1f, speed = -0.4f, health = 0f, kept = true },
                new { what = "a slow record past its time", seconds = 2f, category = (byte)0, stat = 19, value = -40f, later = 2.1f, speed = 0f, health = 0f, kept = false },
                new { what = "a learned passive of the holder", seconds = 0f, category = (byte)PlayerUi.kSelfPassiveCategory, stat = 16, value = 15f, later = 60f,
                      speed = 0f, health = 0.15f, kept = true },
                new { what = "a disabled passive of the holder", seconds = 0f, category = (byte)PlayerUi.kSelfPassiveCategory, stat = 16, value = -15f, later = 60f,
                      speed = 0f, health = 0f, kept = true },
                new { what = "a summons' passive", seconds = 0f, category = (byte)PlayerUi.kSummonPassiveCategory, stat = 16, value = 15f, later = 60f,
                      speed = 0f, health = 0f, kept = true },
            };
            foreach (var c in cases)
            {
                var unit = new GameUnit { unitName = "unit" };
                var bar = new PlayerUi();
                PassiveSkill record = Record(c.seconds, c.category, c.stat, c.value);
                record.disabled = c.what.Contains("disabled");
                bar.AddSkillObject(record);
                record.StampUse();
                record.lastUseTime -= c.later;
                unit.statusEffects.Reset();
                bar.ApplyPassiveSkills(unit);
                Assert.Near(c.speed, unit.statusEffects.moveSpeedPercent, 1e-6f, c.what + ": speed");
                Assert.Near(c.health, unit.statusEffects.maxHealthPercent, 1e-6f, c.what + ": maximum health");
                Assert.Equal(c.kept, bar.passiveSkills.Contains(record), c.what + ": still held");
            }
        }

        // Learned through the skill bar as the tree does: the hero's next recomputation raises her
        // maximum health, a higher level replaces the lower one rather than adding to it, and the
        // flow line tells of the first activation once.
        public static void ALearnedPassiveRaisesTheHerosStatsOnceAtItsLevel()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            foreach (int level in new[] { 1, 2 })
                SkillFixture.Record(60, level, 1, a: 116, b: 25 * level).category = PlayerUi.kSelfPassiveCategory;
            hero.ResetStats();
            hero.ApplyLevelBase(1);
            hero.RecomputeStats();
            float before = hero.statusEffects.maxHealthPercent;
            int health = hero.maxHealth;
            hero.skillBar.AddSkill(60, 1);
            int mark = FlowLog.Written;
            hero.RecomputeStats();
            hero.RecomputeStats();
            Assert.Near(before + 0.25f, hero.statusEffects.maxHealthPercent, 1e-6f, "+25 % at level 1");
            Assert.True(hero.maxHealth > health, "the maximum health rose: " + health + " to " + hero.maxHealth);
            Assert.True(FlowLog.Written - mark == 1 && FlowLog.ContainsSince(mark, "skill bar: skill 60 1 acts on the hero: stat 16 +25 %"),
                        "one line for the first activation");
            hero.skillBar.AddSkill(60, 2);
            hero.RecomputeStats();
            Assert.Near(before + 0.5f, hero.statusEffects.maxHealthPercent, 1e-6f, "level 2 in place of level 1: +50 %");
            Assert.Equal(1, hero.skillBar.passiveSkills.Count, "one passive held");
        }
    }
}
