using System.Collections.Generic;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Decoding a passive record into its effect groups and description texts, and the shield
    // condition, over records put into the configuration's skill table for the test.
    [PureManaged]
    public static class PassiveSkillTests
    {
        const int kBase = 30000;

        static SkillConfig Record(int key, byte category, params int[] values)
        {
            var record = new SkillConfig { id = (short)(key / 10), level = (byte)(key % 10), category = category, name = "r" + key };
            for (int i = 0; i < values.Length; ++i)
                record.values[i] = values[i];
            return record;
        }

        // Runs the check with the records in the table, then takes them out again.
        static void With(IEnumerable<SkillConfig> records, System.Action check)
        {
            Dictionary<int, SkillConfig> skills = GameConfig.Instance.skills;
            var keys = new List<int>();
            foreach (SkillConfig r in records)
            {
                int key = SkillConfig.Key(r.id, r.level);
                skills[key] = r;
                keys.Add(key);
            }
            try
            {
                check();
            }
            finally
            {
                foreach (int key in keys)
                    skills.Remove(key);
            }
        }

        public static void AStatModifierIsDecodedAndDescribed()
        {
            With(new[] { Record(kBase + 1, 2, 1, 104, 12), Record(kBase + 2, 2, 1, 104, 15) }, () =>
            {
                var skill = new PassiveSkill(kBase + 1);
                Assert.Equal(4, skill.effectStat, "104 mod 100");
                Assert.Equal(1, skill.effectMode, "104 div 100: a percentage");
                Assert.Exactly(12f, skill.effectValue, "the second value");
                SkillConfig record = GameConfig.Instance.skills[kBase + 1];
                Assert.Equal(PassiveSkill.kNowPrefix + "-12" + PassiveSkill.kPercent + PassiveSkill.kClosing, record.description, "stat 4 is negated");
                Assert.Equal(PassiveSkill.kNextPrefix + "-15" + PassiveSkill.kPercent + PassiveSkill.kClosing, record.nextDescription, "the next level's value");
                Assert.True(!skill.IsActive(), "a passive skill");
            });
        }

        public static void PackedValuesSplitIntoWholeAndAmount()
        {
            int[][] cases = { new[] { 200075, 2, 75 }, new[] { 200000, 2, 0 }, new[] { 99, 0, 99 } };
            foreach (int[] c in cases)
                With(new[] { Record(kBase + 1, 2, 4, c[0], 100007) }, () =>
                {
                    var skill = new PassiveSkill(kBase + 1);
                    Assert.Equal(c[1], skill.effectWhole, c[0] + ": whole");
                    Assert.Near(c[2] * 0.01f, skill.effectAmount, 1e-6f, c[0] + ": amount");
                    Assert.Exactly(7f, skill.effectValue, c[0] + ": value mod 100000");
                });
        }

        public static void TheNextTextNeedsANextLevelOfTheSameCategory()
        {
            string bare = PassiveSkill.kNextPrefix + PassiveSkill.kClosing;
            With(new[] { Record(kBase + 1, 2, 6, 0, 30) }, () =>
            {
                new PassiveSkill(kBase + 1);
                Assert.Equal(bare, GameConfig.Instance.skills[kBase + 1].nextDescription, "no next record");
            });
            With(new[] { Record(kBase + 1, 2, 6, 0, 30), Record(kBase + 2, 3, 6, 0, 40) }, () =>
            {
                var skill = new PassiveSkill(kBase + 1);
                Assert.Equal(bare, GameConfig.Instance.skills[kBase + 1].nextDescription, "a next record of another category");
                Assert.Near(0.3f, skill.effectValue, 1e-6f, "type 6 in hundredths");
            });
            With(new[] { Record(kBase + 1, 2, 0, 0, 30) }, () =>
            {
                new PassiveSkill(kBase + 1);
                Assert.Equal(PassiveSkill.kNextPrefix, GameConfig.Instance.skills[kBase + 1].nextDescription, "effect type 0: no closing literal");
            });
        }

        public static void LaterGroupsAreDecodedWithoutText()
        {
            With(new[] { Record(kBase + 1, 5, 8, 25, 3, 1, 219, 40, 5, 7, 9) }, () =>
            {
                var skill = new PassiveSkill(kBase + 1);
                Assert.Equal(PassiveSkill.kNowPrefix + "25" + PassiveSkill.kClosing, GameConfig.Instance.skills[kBase + 1].description,
                    "category 5 describes a slow by its first value");
                Assert.Equal(19, skill.groups[1].effectStat, "group 2 stat");
                Assert.Equal(2, skill.groups[1].effectMode, "group 2 mode");
                Assert.Exactly(40f, skill.groups[1].effectValue, "group 2 value");
                Assert.Near(0.07f, skill.groups[2].effectAmount, 1e-6f, "group 3 of type 5");
                Assert.Exactly(9f, skill.groups[2].effectValue, "group 3 value");
            });
        }

        public static void TheShieldConditionWantsStrictlyBelow()
        {
            var skill = new PassiveSkill { conditionType = 3, conditionThreshold = 30 };
            var unit = new GameUnit { maxValue = 100 };
            unit.ValuePool = 30;
            Assert.True(!skill.CheckCondition(unit), "30 of 100 is not below 30");
            unit.ValuePool = 29;
            Assert.True(skill.CheckCondition(unit), "29 is");
            unit.maxValue = 0;
            Assert.True(!skill.CheckCondition(unit), "no shield at all");
            skill.conditionType = 10;
            Assert.True(!skill.CheckCondition(unit), "condition 10 never holds");
            skill.conditionType = 0;
            Assert.True(skill.CheckCondition(null), "other conditions always hold");
        }
    }
}
