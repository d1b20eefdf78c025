using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // A machine whose plays collect points in five tiers; a tier at its maximum level gives a reward
    // of its grade once claimed.
    public class TieredLotteryMachine : LotteryMachine
    {
        public const int kTiers = 5;

        public Dictionary<int, int> TierPoints = NewTable();
        public Dictionary<int, int> PointsPerLevel = NewTable();
        public Dictionary<int, int> TierLevel = NewTable();
        public Dictionary<int, int> MaxTierLevel = NewTable();

        static Dictionary<int, int> NewTable()
        {
            var table = new Dictionary<int, int>();
            for (int tier = 1; tier <= kTiers; ++tier)
                table[tier] = 0;
            return table;
        }

        protected static Dictionary<int, int> Table(int[] values)
        {
            Dictionary<int, int> table = NewTable();
            for (int tier = 1; tier <= kTiers; ++tier)
                table[tier] = values[tier - 1];
            return table;
        }

        public void SetTierTables(Dictionary<int, int> pointsPerLevel, Dictionary<int, int> maxTierLevel)
        {
            PointsPerLevel = pointsPerLevel;
            MaxTierLevel = maxTierLevel;
        }

        public void AddTierPoints(int tier, int amount)
        {
            Debug.Log(kLog + amount + " points for tier " + tier);
            if (TierLevel[tier] >= MaxTierLevel[tier])
                return;
            TierPoints[tier] += amount;
            if (TierPoints[tier] < PointsPerLevel[tier])
                return;
            TierLevel[tier] += 1;
            if (TierLevel[tier] < MaxTierLevel[tier])
                TierPoints[tier] -= PointsPerLevel[tier];
            else
            {
                TierLevel[tier] = MaxTierLevel[tier];
                TierPoints[tier] = 0;
            }
        }

        public bool IsTierFull(int tier)
        {
            return TierLevel[tier] == MaxTierLevel[tier];
        }

        public string LevelText(int tier)
        {
            return TierLevel[tier] + GameLiterals.ScreenTexts.LotteryLevelSeparator + MaxTierLevel[tier];
        }

        // A tier with no points per level shows no progress.
        public float LevelProgress(int tier)
        {
            int per = PointsPerLevel[tier];
            return per == 0 ? 0f : (float)TierPoints[tier] / per;
        }

        // One chance in nine or so of kind 9 (rarity 2); else kinds 1-8, 7 only from level 9, 8 rarity 1.
        public ItemPickup ClaimTierReward(int tier)
        {
            if (!IsTierFull(tier))
                return null;
            TierLevel[tier] = 0;
            byte rarity = (byte)(Random.Range(0, 100) < 11 ? 2 : 0);
            int kind = 9;
            if (rarity == 0)
            {
                kind = Random.Range(1, 9);
                if (kind == 7 && PlayerLevel < 9)
                    kind = Random.Range(1, 7);
                if (kind == 8)
                    rarity = 1;
            }
            return CreateItem(PlayerLevel, kind, KindCount(kind, ref rarity, false), tier);
        }

        // The drop generator's variant for a kind; its model name is not used here.
        internal static int KindCount(int kind, ref byte category, bool alternative)
        {
            DropGenerator drops = GameApp.Instance.DropGenerator;
            string model = "";
            int variant = 0;
            if (drops == null)
                return variant;
            if (alternative)
                drops.MapItemKindAlt(kind, ref model, ref variant, ref category);
            else
                drops.MapItemKind(kind, ref model, ref variant, ref category);
            return variant;
        }

        public override void ResetTiers()
        {
            for (int tier = 1; tier <= kTiers; ++tier)
            {
                TierLevel[tier] = 0;
                TierPoints[tier] = 0;
            }
        }

        public override void SaveExtra(BinaryWriter writer)
        {
            WriteTable(writer, TierPoints);
            WriteTable(writer, TierLevel);
        }

        public override void LoadExtra(BinaryReader reader, List<string> problems)
        {
            ReadTable(reader, TierPoints, "tier points", problems);
            ReadTable(reader, TierLevel, "tier levels", problems);
        }

        static void WriteTable(BinaryWriter writer, Dictionary<int, int> table)
        {
            writer.Write(table.Count);
            foreach (KeyValuePair<int, int> entry in table)
            {
                writer.Write(entry.Key);
                writer.Write(entry.Value);
            }
        }

        static void ReadTable(BinaryReader reader, Dictionary<int, int> table, string what, List<string> problems)
        {
            int count = SaveStream.ReadCount(reader, 8, what);
            if (count > kTiers)
                problems.Add(what + ": " + count + " entries (at most " + kTiers + ")");
            for (int i = 0; i < count; ++i)
            {
                int tier = reader.ReadInt32();
                int value = reader.ReadInt32();
                if (tier < 1 || tier > kTiers)
                    problems.Add(what + ": tier " + tier + " (1 to " + kTiers + ")");
                else
                    table[tier] = value;
            }
        }
    }
}
