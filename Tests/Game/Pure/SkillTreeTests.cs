using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The skill tree's rules without a player: slot caps, tier opening, the planning checks,
    // learning, refunds and the save record, including a damaged save.
    [PureManaged]
    public static class SkillTreeTests
    {
        const short A = 1035, B = 1042, C = 1046;

        // The tree's log lines, in place of the engine's log.
        sealed class Lines : IDisposable
        {
            readonly Action<string, bool> previous = SkillTree.Log;
            public readonly List<string> errors = new List<string>();

            public Lines()
            {
                SkillTree.Log = (text, error) => { if (error) errors.Add(text); };
            }

            public void Dispose()
            {
                SkillTree.Log = previous;
            }
        }

        static SkillTree TreeWith(int points)
        {
            var tree = new SkillTree(null);
            tree.AvailablePoints = points;
            return tree;
        }

        public static void SlotLevelsStopAtTheirCap()
        {
            foreach (int kind in new[] { SkillSlot.kUltimateKind, SkillSlot.kBasicKind })
            {
                var slot = new SkillSlot(3, kind);
                Assert.Equal(1, slot.AddLevel(A), "kind " + kind + ": first level");
                Assert.Equal(1, slot.AddLevel(A), "kind " + kind + ": no second level");
                Assert.Equal(1, slot.level, "kind " + kind + " stays at 1");
            }
            var normal = new SkillSlot(0, 1);
            for (int i = 1; i <= 5; ++i)
                Assert.Equal(i, normal.AddLevel(A), "level " + i);
            Assert.Equal(5, normal.AddLevel(A), "a sixth call keeps 5");
            Assert.Equal((int)A, normal.AddLevel(B), "another skill answers the slot's own id");
            Assert.Equal(A, normal.skillId, "and leaves the slot alone");
            Assert.Equal(5, normal.level, "at its level");
        }

        public static void TiersOpenBySpentAndPlannedPoints()
        {
            SkillTree tree = TreeWith(0);
            tree.tiers[0].slots[0].skillId = A;
            tree.tiers[0].slots[0].level = 5;
            tree.tiers[1].slots[0].skillId = B;
            tree.tiers[1].slots[0].level = 4;
            Assert.True(!tree.IsTierOpen(2), "9 of 10 points");
            tree.pendingSkillIds[1, 1] = C;
            tree.pendingPoints[1, 1] = 1;
            Assert.True(tree.IsTierOpen(2), "9 learned and 1 planned: 10 >= 10");
            Assert.True(tree.IsTierOpen(0), "tier 0 needs only the level");
            Assert.True(!tree.IsTierOpen(3), "tier 3 needs 15");

            var data = new PlayerData();
            data.record.level = 5;
            data.skillTree.tiers[0].slots[0].level = 5;
            data.skillTree.tiers[1].slots[0].level = 5;
            Assert.True(data.skillTree.IsTierOpen(1), "level 5 opens tier 1 (level 3)");
            Assert.True(!data.skillTree.IsTierOpen(2), "level 5 is below tier 2's 6");
        }

        public static void PlanningChecksThePlace()
        {
            SkillTree tree = TreeWith(3);
            Assert.True(!tree.CanLearn(0, 0, 0), "skill id 0 on an empty place");
            Assert.True(tree.CanLearn(0, 0, A), "an empty place takes a skill");
            tree.tiers[0].slots[0].skillId = 5;
            tree.tiers[0].slots[0].level = 4;
            tree.pendingSkillIds[0, 0] = 5;
            tree.pendingPoints[0, 0] = 1;
            Assert.True(!tree.CanLearn(0, 0, 5), "4 learned + 1 planned is full");
            tree.pendingPoints[0, 0] = 0;
            tree.pendingSkillIds[0, 0] = 0;
            Assert.True(tree.CanLearn(0, 0, 5), "the learned skill, one more level");
            Assert.True(!tree.CanLearn(0, 0, A), "another skill than the learned one");
            Assert.True(!tree.CanLearn(0, 1, 5), "skill 5 stands in slot 0 of the tier");
            tree.pendingSkillIds[0, 1] = B;
            tree.pendingPoints[0, 1] = 1;
            Assert.True(!tree.CanLearn(0, 2, B), "B is planned in slot 1 of the tier");
            Assert.True(tree.CanLearn(0, 1, B), "its own place takes it again");
            Assert.True(tree.CanLearn(1, 0, B) || !tree.IsTierOpen(1), "another tier has no conflict");
            Assert.True(!tree.CanLearn(3, 0, C), "the ultimate's tier is closed");
        }

        public static void TheUltimateTakesOnePoint()
        {
            SkillTree tree = TreeWith(20);
            for (int t = 0; t < 3; ++t)
                tree.tiers[t].slots[0].level = 5;
            Assert.True(tree.CanLearn(3, 0, C), "an empty ultimate");
            tree.pendingUltimate = true;
            tree.pendingUltimateId = C;
            Assert.True(!tree.CanLearn(3, 0, C), "its one point is planned");
            tree.ClearPending();
            using (new Lines())
                tree.Learn(3, 0, C);
            Assert.Equal(1, tree.ultimateSlot.level, "learned");
            Assert.Equal(19, tree.AvailablePoints, "one point spent");
            Assert.True(!tree.CanLearn(3, 0, C), "full");
        }

        public static void LearningSpendsOnlyWhatThePlaceTakes()
        {
            using (var lines = new Lines())
            {
                SkillTree tree = TreeWith(7);
                for (int i = 0; i < 5; ++i)
                    tree.Learn(0, 0, A);
                Assert.Equal(5, tree.tiers[0].slots[0].level, "five levels");
                Assert.Equal(2, tree.AvailablePoints, "five points spent");
                Assert.Equal(0, lines.errors.Count, "no refusal yet");
                tree.Learn(0, 0, A);
                Assert.Equal(2, tree.AvailablePoints, "the capped place keeps the point");
                tree.Learn(0, 0, B);
                Assert.Equal(2, tree.AvailablePoints, "another skill's place keeps the point");
                Assert.Equal(A, tree.tiers[0].slots[0].skillId, "and keeps its skill");
                Assert.Equal(2, lines.errors.Count, "each refusal logged");
                tree.Learn(0, 1, 0);
                Assert.Equal(2, tree.AvailablePoints, "skill id 0 learns nothing");
                tree.AvailablePoints = 0;
                tree.Learn(0, 1, B);
                Assert.Equal(0, tree.tiers[0].slots[1].level, "no point, no level");
            }
        }

        public static void RefundReturnsEveryLevelButKeepsTheBasicSkill()
        {
            SkillTree tree = TreeWith(0);
            tree.basicSkillId = 7;
            tree.basicSlot.skillId = 7;
            tree.basicSlot.level = 1;
            tree.tiers[0].slots[0].skillId = A;
            tree.tiers[0].slots[0].level = 5;
            tree.tiers[1].slots[1].skillId = B;
            tree.tiers[1].slots[1].level = 2;
            tree.tiers[3].slots[0].skillId = 9;
            tree.tiers[3].slots[0].level = 1;
            tree.ultimateSlot.skillId = C;
            tree.ultimateSlot.level = 1;
            tree.AvailablePoints = 1;
            tree.RefundAll();
            Assert.Equal(10, tree.AvailablePoints, "1 + 5 + 2 + 1 of the fourth tier + 1 ultimate");
            Assert.Equal(0, tree.TotalLearned(), "nothing learned");
            Assert.Equal((short)7, tree.basicSlot.skillId, "the basic skill stays");
            Assert.Equal(1, tree.basicSlot.level, "at level 1");
        }

        static byte[] Save(SkillTree tree)
        {
            var stream = new MemoryStream();
            using (var writer = new BinaryWriter(stream))
                tree.WriteTo(writer);
            return stream.ToArray();
        }

        static SkillTree Load(byte[] bytes)
        {
            var tree = new SkillTree(null);
            using (var reader = new BinaryReader(new MemoryStream(bytes)))
                tree.ReadFrom(reader);
            return tree;
        }

        public static void TheSaveRecordRoundTrips()
        {
            SkillTree tree = TreeWith(4);
            tree.PointsBought = 3;
            tree.tiers[0].slots[1].skillId = A;
            tree.tiers[0].slots[1].level = 3;
            tree.tiers[1].slots[2].unlocked = true;
            tree.tiers[2].slots[0].skillId = B;
            tree.tiers[2].slots[0].level = 5;
            tree.ultimateSlot.skillId = C;
            tree.ultimateSlot.level = 1;
            tree.pendingSkillIds[0, 0] = B;
            tree.pendingPoints[0, 0] = 2;
            tree.pendingUltimate = true;
            byte[] bytes = Save(tree);
            Assert.Equal(4 + 4 + 13 * (2 + 4 + 1), bytes.Length, "points, bought, 13 slots of 7 bytes");
            SkillTree back = Load(bytes);
            Assert.Equal(4, back.AvailablePoints, "points");
            Assert.Equal(3, back.PointsBought, "bought");
            for (int t = 0; t < 4; ++t)
                for (int s = 0; s < 3; ++s)
                {
                    SkillSlot a = tree.tiers[t].slots[s], b = back.tiers[t].slots[s];
                    string where = "tier " + t + " slot " + s;
                    Assert.Equal(a.skillId, b.skillId, where + " id");
                    Assert.Equal(a.level, b.level, where + " level");
                    Assert.Equal(a.unlocked, b.unlocked, where + " lock");
                }
            Assert.Equal(C, back.ultimateSlot.skillId, "ultimate id");
            Assert.Equal(1, back.ultimateSlot.level, "ultimate level");
            Assert.Equal(0, back.TotalPending(), "the pending layer comes back empty");
        }

        public static void ADamagedSaveIsMendedAndLogged()
        {
            SkillTree tree = TreeWith(0);
            tree.tiers[0].slots[0].skillId = A;
            tree.tiers[0].slots[0].level = 9;
            tree.tiers[0].slots[1].skillId = B;
            tree.tiers[0].slots[1].level = -2;
            tree.ultimateSlot.skillId = C;
            tree.ultimateSlot.level = 9;
            tree.AvailablePoints = -3;
            tree.PointsBought = -1;
            using (var lines = new Lines())
            {
                SkillTree back = Load(Save(tree));
                Assert.Equal(5, back.tiers[0].slots[0].level, "level 9 clamped to the cap 5");
                Assert.Equal(0, back.tiers[0].slots[1].level, "a negative level read as 0");
                Assert.Equal(1, back.ultimateSlot.level, "the ultimate's cap is 1");
                Assert.Equal(0, back.AvailablePoints, "points -3 read as 0");
                Assert.Equal(0, back.PointsBought, "purchases -1 read as 0");
                Assert.Equal(5, lines.errors.Count, "each mend logged");
            }
        }

        public static void TheLayoutTableFillsTheTreeAndSkipsBadRows()
        {
            // class, unused, tier (signed byte), column + 1, option, skill
            PackedRecordTable table = SkillLayoutFixture.Table(
                new[] { 1, 0, 255, 1, 0, 1001 },
                new[] { 1, 0, 0, 1, 0, 1035 },
                new[] { 1, 0, 0, 2, 2, 2000 },
                new[] { 2, 0, 0, 1, 0, 7777 },
                new[] { 1, 0, 4, 1, 0, 3000 },
                new[] { 1, 0, 1, 5, 0, 3001 },
                new[] { 1, 0, 1, 1, 3, 3002 },
                new[] { 1, 0, 3, 4, 1, 1046 });
            using (var lines = new Lines())
            {
                var tree = new SkillTree(null);
                tree.LoadTable(table, 1);
                Assert.Equal((short)1001, tree.GetSkillId(-1, 0, 0), "the basic row");
                Assert.Equal(1, tree.basicSlot.level, "the basic slot learned");
                Assert.Equal((short)1035, tree.GetSkillId(0, 0, 0), "tier 0 column 0");
                Assert.Equal((short)2000, tree.GetSkillId(0, 1, 2), "column 2 - 1, option 2");
                Assert.Equal((short)1046, tree.GetSkillId(3, 3, 1), "the ultimate's column");
                Assert.Equal(3, lines.errors.Count, "tier 4, column 4 and option 3 refused");
                Assert.True(lines.errors[0].Contains("SkillTree: table 42 row 4 out of range"), lines.errors[0]);
            }
        }
    }
}
