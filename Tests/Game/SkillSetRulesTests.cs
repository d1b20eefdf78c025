using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The skill set: which records make which skills, level replacement, threshold triggers and the
    // weapon rating.
    public static class SkillSetRulesTests
    {
        public static void AHigherLevelReplacesALowerOneButNotTheOtherWayRound()
        {
            LocalHero hero = SkillFixture.Hero();
            SkillFixture.Record(7, 1, 5, cooldown: 3f);
            SkillFixture.Record(7, 2, 5, cooldown: 2f);
            PlayerSkillSet set = hero.skillSet;
            set.CreateSkill(7, 1);
            set.CreateSkill(7, 2);
            Assert.Equal("1 2 2", set.passiveSkills.Count + " " + set.passiveSkills[0].level + " " + set.passiveSkills[0].cooldown, "level 2 replaced level 1");
            set.CreateSkill(7, 1);
            Assert.Equal("1 2", set.passiveSkills.Count + " " + set.passiveSkills[0].level, "level 1 over level 2 is refused");
            TriggeredSkill skill = set.passiveSkills[0];
            Assert.True(skill.GetType() == typeof(TriggeredSkill) && skill.effectKind == 0 && skill.lastUseTime == -9999f && skill.IsReady(),
                        "type 5: a plain heal skill, ready at once");
        }

        public static void EachTypeMakesItsClassAndTheOthersNothing()
        {
            var cases = new[] {
                new { type = 2, trigger = 3, made = typeof(TriggeredSkillKind2), list = "passive" },
                new { type = 4, trigger = 8, made = typeof(TriggeredSkillKind3), list = "triggered" },
                new { type = 12, trigger = 1, made = typeof(TriggeredSkillKind6), list = "triggered" },
                new { type = 14, trigger = 0, made = typeof(TriggeredSkillKind9), list = "passive" },
                new { type = 1, trigger = 0, made = typeof(TimedEffect), list = "timed" },
                new { type = 8, trigger = 10, made = typeof(TriggeredSkill), list = "triggered" },
                new { type = 0, trigger = 0, made = (System.Type)null, list = "" },
                new { type = 7, trigger = 0, made = (System.Type)null, list = "" },
                new { type = 18, trigger = 0, made = (System.Type)null, list = "" },
                new { type = -1, trigger = 0, made = (System.Type)null, list = "" },
            };
            foreach (var c in cases)
            {
                LocalHero hero = SkillFixture.Hero();
                SkillFixture.Record(40, 1, c.type, c.trigger);
                hero.skillSet.CreateSkill(40, 1);
                PlayerSkillSet s = hero.skillSet;
                string where = s.passiveSkills.Count == 1 ? "passive" : s.triggeredSkills.Count == 1 ? "triggered" : s.timedEffects.Count == 1 ? "timed" : "";
                Assert.Equal(c.list, where, "type " + c.type + " is kept in");
                Assert.True(s.passiveSkills.Count + s.triggeredSkills.Count + s.timedEffects.Count <= 1, "type " + c.type + ": one skill at most");
                if (c.made != null)
                {
                    SkillBase made = s.passiveSkills.Count == 1 ? s.passiveSkills[0] : s.triggeredSkills.Count == 1 ? (SkillBase)s.triggeredSkills[0] : s.timedEffects[0];
                    Assert.Equal(c.made, made.GetType(), "type " + c.type + "'s class");
                }
            }
        }

        public static void ALevelOutsideZeroToNineIsRefusedAndLogged()
        {
            LocalHero hero = SkillFixture.Hero();
            // Id 8's level 0 has the key that id 7's level 10 would form.
            SkillFixture.Record(8, 0, 5);
            var log = EngineHost.CaptureLog(() => {
                hero.skillSet.CreateSkill(7, 10);
                hero.skillSet.CreateSkill(7, -1);
            });
            Assert.Equal(0, hero.skillSet.passiveSkills.Count, "nothing created");
            int errors = 0;
            foreach (var line in log)
                if (line.Key == LogType.Error && line.Value.Contains("outside 0-9"))
                    ++errors;
            Assert.Equal(2, errors, "each refusal logged as an error");
        }

        public static void AHealthRatioTriggerFiresOncePerDownwardCrossing()
        {
            LocalHero hero = SkillFixture.Hero();
            var skill = new SkillFixture.Counting { id = 3, triggerKind = 1, threshold = 30 };
            var byValue = new SkillFixture.Counting { id = 4, triggerKind = 2, threshold = 30 };
            PlayerSkillSet set = hero.skillSet;
            set.AddSkill(skill);
            set.AddSkill(byValue);
            float[] ratios = { 0.4f, 0.3f, 0.2f, 0.5f, 0.3f };
            string fired = "";
            foreach (float r in ratios)
            {
                int health = (int)(r * 100f + 0.5f);
                set.OnHealthChanged(health, (float)health / 100);
                fired += skill.activations.Count + "" + byValue.activations.Count + " ";
            }
            Assert.Equal("00 11 11 11 22 ", fired, "40 to 30 fires, 30 to 20 not, above and back again fires");
            set.OnValuePoolChanged(10, 0.1f);
            Assert.Equal(2, skill.activations.Count, "the value pool's crossings fire only kinds 3 and 4");
        }

        // Armour is whole until its first report: a first fall straight below a threshold (a blow
        // that takes it all) crosses it, by ratio (kind 3) and by value (kind 4).
        public static void TheFirstArmourReportCrossesFromWhole()
        {
            LocalHero hero = SkillFixture.Hero();
            var byRatio = new SkillFixture.Counting { id = 5, triggerKind = 3, threshold = 25 };
            var byValue = new SkillFixture.Counting { id = 6, triggerKind = 4, threshold = 25 };
            PlayerSkillSet set = hero.skillSet;
            set.AddSkill(byRatio);
            set.AddSkill(byValue);
            set.OnValuePoolChanged(0, 0f);
            Assert.True(byRatio.activations.Count == 1 && byValue.activations.Count == 1, "the first fall to 0 fires both");
            set.OnValuePoolChanged(0, 0f);
            Assert.True(byRatio.activations.Count == 1 && byValue.activations.Count == 1, "staying at 0 fires neither again");
        }

        // Trigger kind 0 is always on: a passive skill with a cooldown fires once ready while it has
        // something to do, then waits its cooldown out; one without a cooldown never fires so.
        public static void AnAlwaysOnSkillFiresWhenReadyAndNeeded()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            var regeneration = new TriggeredSkillKind2 { id = 40, effectKind = 2, amount = 10f, cooldown = 8f };
            var instant = new SkillFixture.Counting { id = 41 };
            PlayerSkillSet set = hero.skillSet;
            set.AddSkill(regeneration);
            set.AddSkill(instant);
            set.TickAlwaysOn();
            Assert.True(regeneration.lastUseTime < 0f && instant.activations.Count == 0, "at full health nothing fires, nor ever without a cooldown");
            hero.Health = 50;
            set.TickAlwaysOn();
            Assert.Equal(60, hero.Health, "hurt: 10 % of 100 healed");
            // The clock takes at most a third of a second a frame.
            HostClock.Frames(79, 0.1f);
            set.TickAlwaysOn();
            Assert.Equal(60, hero.Health, "not again within its 8 s");
            HostClock.Frames(2, 0.1f);
            set.TickAlwaysOn();
            Assert.True(hero.Health == 70 && instant.activations.Count == 0, "again once it has passed: " + hero.Health);
        }

        public static void TheWeaponRatingIsZeroWhereItCannotBeFormed()
        {
            var cases = new[] {
                new { weapon = (Weapon)null, rating = 0, what = "no weapon" },
                new { weapon = (Weapon)new SMG { ClipSize = 10, Damage = 20f, FireInterval = 0.1f, ReloadTime = 2f, ReloadSpeed = 1f }, rating = 67, what = "200 over 3 s" },
                new { weapon = (Weapon)new ShotGun { ClipSize = 10, Damage = 20f, FireInterval = 0.1f, ReloadTime = 2f, ReloadSpeed = 1f }, rating = 268, what = "kind 5 x 4" },
                new { weapon = (Weapon)new SMG { ClipSize = 10, Damage = 20f, FireInterval = 0.1f, ReloadTime = 2f, ReloadSpeed = 0f }, rating = 0, what = "reload speed 0" },
                new { weapon = (Weapon)new SMG { ClipSize = 0, Damage = 20f, FireInterval = 0.1f, ReloadTime = 0f, ReloadSpeed = 1f }, rating = 0, what = "a zero divisor" },
                new { weapon = (Weapon)new SMG { ClipSize = 10, Damage = 20f, FireInterval = float.PositiveInfinity, ReloadTime = 2f, ReloadSpeed = 1f }, rating = 0, what = "an infinite divisor" },
                new { weapon = (Weapon)new SMG { ClipSize = 10, Damage = 20f, FireInterval = float.NaN, ReloadTime = 2f, ReloadSpeed = 1f }, rating = 0, what = "a NaN divisor" },
            };
            foreach (var c in cases)
                Assert.Equal(c.rating, PlayerSkillSet.RateWeapon(c.weapon), c.what);
        }

        public static void TheEquipmentTeachesItsSkillsAndAKeptModifierJoinsTheStats()
        {
            LocalHero hero = SkillFixture.Hero();
            EquipmentSet equipment = hero.data.equipmentSet;
            SkillFixture.Record(50, 1, 5);
            SkillFixture.Record(51, 3, 12, 1);
            SkillFixture.Record(52, 2, 14);
            // Type 1: a kept modifier of kind 1 (mode 0), +10 percent.
            SkillFixture.Record(53, 1, 1, a: 1, b: 10);
            equipment.Reset();
            equipment.baseSkillId = 50;
            equipment.slots[0].skillId = 51;
            equipment.slots[0].level = 3;
            equipment.slots[2].skillId = 53;
            equipment.slots[2].level = 1;
            equipment.extraSkillId = 52;
            equipment.extraSkillLevel = 2;
            hero.skillSet.Bind(hero);
            PlayerSkillSet set = hero.skillSet;
            Assert.Equal("50 52 | 51 | 53", set.passiveSkills[0].id + " " + set.passiveSkills[1].id + " | " + set.triggeredSkills[0].id + " | " +
                         set.timedEffects[0].id, "the base skill at level 1, the slot entries and the extra skill");
            Assert.Equal(1, set.timedEffects[0].keep, "a type-1 modifier survives the transient clear");
            set.ClearTransientEffects();
            Assert.Equal(1, set.timedEffects.Count, "still held");
            hero.RecomputeStats();
            Assert.Near(0.1f, hero.statusEffects.percent1, 0.0001f, "the stat recomputation folds it in");
            equipment.Reset();
        }
    }
}
