using System;
using System.IO;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The character's learned skills: the basic skill, four tiers of three slots, the ultimate, the
    // unspent and the bought points, and the pending layer the skill tree screen fills while the
    // player plans. Owned by the player data and saved with it; which skill sits at which place
    // comes from record table 42 per character class.
    public class SkillTree
    {
        const string kLog = "skill tree: ";
        const string kPointsKey = "Sk7tr";
        public const int kLayoutTable = 42;
        public const int kTierCount = 4;
        public const int kSlotCount = 3;
        public const int kUltimateTier = 3;
        public const int kBasicTier = -1;
        public const int kPointsPerTier = 5;
        const int kLearnAchievement = 7;
        const int kLearnedForAchievement = 6;
        // The class's skill icon atlas: the first literal, the class, the second, the class again.
        public const string kAtlasPathA = "Ui/SkillIcons";
        public const string kAtlasPathB = "/SkillIcons";

        // The engine's log; plain-mono tests, which have no engine, put their own in its place.
        public static Action<string, bool> Log = (text, error) =>
        {
            if (error)
                Debug.LogError(text);
            else
                Debug.Log(text);
        };

        public static UiAtlas skillIconAtlas;
        // The minimum character level of each tier.
        public static readonly int[] tierLevelRequirements = { 1, 3, 6, 10 };
        // [tier, column, option]: the skill id at each place of the tree for the loaded class.
        public static readonly short[,,] skillIdTable = new short[kTierCount, 4, kSlotCount];

        // The character whose level opens the tiers; none for a tree tested alone (every tier's
        // level check then holds).
        public readonly PlayerData owner;
        // Where learned levels go: the local hero's skill bar while he is in a level, else none.
        public PlayerUi skillBar;

        protected string availablePoints;
        protected string pointsBought;
        public readonly SkillSlot basicSlot = new SkillSlot(kBasicTier, SkillSlot.kBasicKind);
        public readonly SkillTier[] tiers = new SkillTier[kTierCount];
        public readonly SkillSlot ultimateSlot = new SkillSlot(kUltimateTier, SkillSlot.kUltimateKind);
        public readonly short[,] pendingSkillIds = new short[kTierCount, kSlotCount];
        public readonly int[,] pendingPoints = new int[kTierCount, kSlotCount];
        public short pendingUltimateId;
        public bool pendingUltimate;
        public short basicSkillId;

        public SkillTree(PlayerData owner)
        {
            this.owner = owner;
            Reset();
        }

        public void Reset()
        {
            AvailablePoints = 0;
            PointsBought = 0;
            ClearPending();
            for (int t = 0; t < kTierCount; ++t)
            {
                tiers[t] = new SkillTier();
                tiers[t].Init(t);
            }
            ultimateSlot.Clear();
        }

        public int AvailablePoints
        {
            get { return TextScrambler.Unscramble(availablePoints, kPointsKey); }
            set { availablePoints = TextScrambler.Scramble(value, kPointsKey); }
        }

        public int PointsBought
        {
            get { return TextScrambler.Unscramble(pointsBought, kPointsKey); }
            set { pointsBought = TextScrambler.Scramble(value, kPointsKey); }
        }

        public short BasicSkillId { get { return basicSkillId; } set { basicSkillId = value; } }

        public void AddPoint() { AvailablePoints = AvailablePoints + 1; }
        public void RemovePoint() { AvailablePoints = AvailablePoints - 1; }
        public void AddPointBought() { PointsBought = PointsBought + 1; }

        public short GetSkillId(int tier, int column, int option)
        {
            if (tier == kBasicTier)
                return basicSkillId;
            return skillIdTable[tier, column, option];
        }

        public SkillSlot SlotAt(int tier, int slot)
        {
            return tier == kUltimateTier ? ultimateSlot : tier == kBasicTier ? basicSlot : tiers[tier].slots[slot];
        }

        public int TotalLearned()
        {
            int sum = ultimateSlot.level;
            foreach (SkillTier tier in tiers)
                sum += tier.SumLevels();
            return sum;
        }

        public int TotalPending()
        {
            int sum = pendingUltimate ? 1 : 0;
            foreach (int points in pendingPoints)
                sum += points;
            return sum;
        }

        public int PendingInTier(int tier)
        {
            if (tier == kUltimateTier)
                return pendingUltimate ? 1 : 0;
            int sum = 0;
            for (int s = 0; s < kSlotCount; ++s)
                sum += pendingPoints[tier, s];
            return sum;
        }

        public bool PendingContains(int tier, short skillId)
        {
            for (int s = 0; s < kSlotCount; ++s)
                if (pendingSkillIds[tier, s] == skillId)
                    return true;
            return false;
        }

        int CharacterLevel
        {
            get { return owner == null ? int.MaxValue : owner.record.level; }
        }

        // The character's level alone, without the points the lower tiers want.
        public bool ReachesTierLevel(int tier)
        {
            return tier >= 0 && tier < kTierCount && CharacterLevel >= tierLevelRequirements[tier];
        }

        public bool IsTierOpen(int tier)
        {
            if (tier < 0 || tier >= kTierCount)
                return false;
            bool levelHolds = ReachesTierLevel(tier);
            int spent = 0;
            for (int t = 0; t < tier; ++t)
                spent += tiers[t].SumLevels() + PendingInTier(t);
            return levelHolds && spent >= kPointsPerTier * tier;
        }

        // Whether one more point of skill c may be planned at (tier, slot): the tier open, the place
        // not full, the choice agreeing with what is learned and planned there, and in tiers 0-2 no
        // other slot of the tier holding or planning c.
        public bool CanLearn(int tier, int slot, short c)
        {
            if (tier < 0 || tier >= kTierCount || slot < 0 || slot >= kSlotCount)
                return false;
            short a, b;
            bool full;
            bool conflict = false;
            if (tier == kUltimateTier)
            {
                full = ultimateSlot.level + (pendingUltimate ? 1 : 0) >= 1;
                a = ultimateSlot.skillId;
                b = pendingUltimateId;
            }
            else
            {
                SkillSlot s = tiers[tier].slots[slot];
                full = s.level + pendingPoints[tier, slot] >= SkillSlot.CapOf(s.kind);
                a = s.skillId;
                b = pendingSkillIds[tier, slot];
                if ((tiers[tier].Contains(c) || PendingContains(tier, c)) && a != c && b != c)
                    conflict = true;
            }
            bool agrees = a == 0 && b == 0 && c != 0 || a != 0 && b == 0 && c == a || a == 0 && b != 0 && c == b
                || tier != kUltimateTier && a != 0 && b != 0 && c == a && c == b;
            return IsTierOpen(tier) && !full && agrees && !conflict;
        }

        // One point into the place. A point is spent only when the place took it: another skill in
        // the place, or a full one, keeps the point and is logged.
        public void Learn(int tier, int slot, short skillId)
        {
            if (skillId == 0 || AvailablePoints <= 0)
                return;
            if (tier < 0 || tier >= kTierCount || slot < 0 || slot >= kSlotCount)
            {
                Log(kLog + "no place " + tier + "/" + slot + " to learn " + skillId, true);
                return;
            }
            SkillSlot place = tier == kUltimateTier ? ultimateSlot : tiers[tier].slots[slot];
            int before = place.level;
            short holder = place.skillId;
            place.AddLevel(skillId);
            if (place.level == before && place.skillId == holder)
            {
                Log(kLog + "skill " + skillId + " refused at " + tier + "/" + slot + ": holds " + holder + " level " + before, true);
                return;
            }
            RemovePoint();
            Log(kLog + "skill learned " + skillId + " level " + place.level, false);
            if (skillBar != null)
                skillBar.AddSkill(skillId, tier == kUltimateTier ? 1 : place.level);
        }

        public void ClearPending()
        {
            Array.Clear(pendingSkillIds, 0, pendingSkillIds.Length);
            Array.Clear(pendingPoints, 0, pendingPoints.Length);
            pendingUltimateId = 0;
            pendingUltimate = false;
            SkillNode.current = null;
        }

        public void CancelPending()
        {
            ClearPending();
        }

        public void RefundAll()
        {
            int total = TotalLearned();
            foreach (SkillTier tier in tiers)
                tier.ClearAll();
            ultimateSlot.Clear();
            AvailablePoints = AvailablePoints + total;
        }

        // The count of the learned places of tiers 0-2.
        public int CheckLearnAchievement()
        {
            int learned = 0;
            for (int t = 0; t < kUltimateTier; ++t)
                learned += tiers[t].CountLearned();
            Log(kLog + learned + " places learned", false);
            if (learned >= kLearnedForAchievement)
                AchievementManager.Instance.AddProgress(AchievementProgress.Create(kLearnAchievement, AchievementProgress.kApply));
            return learned;
        }

        // The basic skill, every tier and the ultimate onto a skill bar: a loaded save's levels.
        public void ApplyTo(PlayerUi bar)
        {
            if (basicSlot.IsLearned())
                bar.AddSkill(basicSlot.skillId, 1);
            foreach (SkillTier tier in tiers)
                tier.ApplyTo(bar);
            if (ultimateSlot.IsLearned())
                bar.AddSkill(ultimateSlot.skillId, 1);
        }

        // --- Table 42

        public void LoadLocal()
        {
            LoadFor(owner == null ? null : owner.record);
        }

        // Both loaders read one row layout: class (column 0), tier as a signed byte (2; -1 the
        // basic skill), column + 1 (3), option (4), skill id (5).
        public void LoadFor(CharacterRecord character)
        {
            int classNumber = character == null ? 0 : character.job;
            string path = kAtlasPathA + classNumber + kAtlasPathB + classNumber;
            Log(kLog + "icons " + path, false);
            var prefab = Resources.Load(path) as GameObject;
            skillIconAtlas = prefab == null ? null : prefab.GetComponent<UiAtlas>();
            PackedRecordTable[] tables = RecordTableStore.Instance.tables;
            LoadTable(tables != null && tables.Length > kLayoutTable ? tables[kLayoutTable] : null, classNumber);
        }

        // A row out of range is logged and skipped.
        public void LoadTable(PackedRecordTable table, int classNumber)
        {
            Array.Clear(skillIdTable, 0, skillIdTable.Length);
            if (table == null)
            {
                Log(kLog + "no table " + kLayoutTable, true);
                return;
            }
            for (int r = 0; r < table.rowCount; ++r)
            {
                if (table.AccessInt(r, 0, 0, false) != classNumber)
                    continue;
                int tier = (sbyte)table.AccessInt(r, 2, 0, false);
                int column = table.AccessInt(r, 3, 0, false) - 1;
                int option = table.AccessInt(r, 4, 0, false);
                short skill = (short)table.AccessInt(r, 5, 0, false);
                if (tier == kBasicTier)
                {
                    basicSkillId = skill;
                    basicSlot.skillId = skill;
                    basicSlot.level = 1;
                    continue;
                }
                if (tier < 0 || tier >= kTierCount || column < 0 || column > 3 || option < 0 || option >= kSlotCount)
                {
                    Log("SkillTree: table 42 row " + r + " out of range", true);
                    continue;
                }
                skillIdTable[tier, column, option] = skill;
            }
        }

        // --- Save record

        public void WriteTo(BinaryWriter writer)
        {
            writer.Write(AvailablePoints);
            writer.Write(PointsBought);
            foreach (SkillTier tier in tiers)
                tier.WriteTo(writer);
            ultimateSlot.WriteTo(writer);
        }

        // A damaged save is mended as it is read: a level outside 0..the slot's cap is clamped,
        // negative points or purchases are 0, each logged.
        public void ReadFrom(BinaryReader reader)
        {
            AvailablePoints = NotNegative(reader.ReadInt32(), "available points");
            PointsBought = NotNegative(reader.ReadInt32(), "points bought");
            foreach (SkillTier tier in tiers)
            {
                tier.ReadFrom(reader);
                foreach (SkillSlot slot in tier.slots)
                    ClampLevel(slot);
            }
            ultimateSlot.ReadFrom(reader);
            ClampLevel(ultimateSlot);
            ClearPending();
        }

        static int NotNegative(int value, string what)
        {
            if (value >= 0)
                return value;
            Log(kLog + "saved " + what + " " + value + " read as 0", true);
            return 0;
        }

        static void ClampLevel(SkillSlot slot)
        {
            int cap = slot.Cap;
            if (slot.level >= 0 && slot.level <= cap)
                return;
            int level = Mathf.Clamp(slot.level, 0, cap);
            Log(kLog + "saved level " + slot.level + " of skill " + slot.skillId + " in tier " + slot.tier + " read as " + level, true);
            slot.level = level;
        }
    }
}
