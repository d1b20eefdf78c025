using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TarneEngine;

namespace TarneGame
{
    // Every item's record: stats, prefixes, scrambled price, name keys, icon, level, quality, kind
    // and discount, with the texts the item screens show. A chip (kind 10) holds its stats 0-25 at
    // positions 0-25; the stat list is read by position.
    public class ItemData
    {
        public const int kChipKind = 10;
        public const int kSupplyKind = 11;
        public const int kNamedByModelKind = 14;
        public const int kChipStats = 26;
        const string kPriceKey = "Ip3rc";
        const string kSeparator = " ";
        const string kLineEnd = "\n";
        const string kLog = "item: ";
        const string kSupplyLabel = "item.stat.supply";
        const string kSupplyOpen = " +";
        const string kSupplyClose = "";
        static readonly string[] s_QualityFrames = { "frame_green", "frame_blue", "frame_purple", "frame_orange", "frame_white" };
        static readonly string[] s_QualityTextsA = { "item.quality.2", "item.quality.3", "item.quality.4", "item.quality.5", "item.quality.1" };
        static readonly string[] s_QualityTextsB = { "item.grade.2", "item.grade.3", "item.grade.4", "item.grade.5", "item.grade.1" };
        // Chip stats shown as percents (x 100); the others as they are.
        static readonly bool[] s_PercentStats = {
            true, true, true, true, true, true, false, true, true, true, true, true, true,
            false, false, false, true, false, true, false, false, false, false, true, true, true,
        };

        public List<ItemStat> stats = new List<ItemStat>();
        // The stat groups beside the item's own stats.
        public List<ItemGroup> extras = new List<ItemGroup>();
        // Rows of the equipment-prefix table, or the chip-prefix table for a chip.
        public List<short> prefixIds = new List<short>();
        public string price;
        // The name of quality 5.
        public string uniqueNameKey = "";
        public string iconName = "";
        public string modelName;
        public object iconAtlas;
        public string spriteName = "";
        // 1 places 0-3, 2 place 4, 3 place 5, 4 places 6-9, 5 and 0 none.
        public int bagSection;
        public byte level = 1;
        // 1 to 5.
        public int quality = 1;
        public int subKind;
        public int reserved;
        public int kind;
        public bool marked;
        // Percent.
        public int discount;

        public ItemData()
        {
            SetPrice(0);
        }

        public int Kind { get { return kind; } set { kind = value; } }
        public bool Marked { get { return marked; } set { marked = value; } }
        public int Discount { get { return discount; } set { discount = value; } }

        public int GetPrice()
        {
            return TextScrambler.Unscramble(price, kPriceKey);
        }

        public void SetPrice(int value)
        {
            price = TextScrambler.Scramble(value, kPriceKey);
        }

        static string Text(string key)
        {
            return LocalizationManager.Instance.GetText(key);
        }

        // A prefix id the table lacks is left out, logged.
        public string GetDisplayName()
        {
            var name = new StringBuilder();
            foreach (short id in prefixIds)
            {
                PrefixConfig prefix = null;
                if (kind == kChipKind)
                {
                    ChipPrefixConfig chip;
                    if (GameConfig.Instance.chipPrefixes.TryGetValue(id, out chip))
                        prefix = chip;
                }
                else
                {
                    EquipPrefixConfig equip;
                    if (GameConfig.Instance.equipPrefixes.TryGetValue(id, out equip))
                        prefix = equip;
                }
                if (prefix == null)
                {
                    Debug.LogError(kLog + "no " + (kind == kChipKind ? "chip" : "equipment") + " prefix " + id + ", left out of the name");
                    continue;
                }
                name.Append(Text(prefix.name)).Append(kSeparator);
            }
            if (kind == kNamedByModelKind)
                name.Append(Text(modelName));
            else if (quality == 5 && kind != kChipKind)
                name.Append(Text(uniqueNameKey));
            else
                name.Append(ItemPickup.GetKindText(kind));
            return name.ToString();
        }

        public static string StatLabelKey(int stat)
        {
            return "item.stat." + stat.ToString(CultureInfo.InvariantCulture);
        }

        public string GetStatText()
        {
            if (kind == kChipKind)
            {
                var text = new StringBuilder();
                for (int i = 0; i < kChipStats && i < stats.Count; ++i)
                {
                    float value = stats[i].value;
                    if (value == 0f)
                        continue;
                    int shown = Mathf.RoundToInt(s_PercentStats[i] ? value * 100f : value);
                    text.Append(Text(StatLabelKey(i))).Append(kSeparator).Append(shown.ToString(CultureInfo.InvariantCulture));
                    if (i != 17)
                        text.Append(kLineEnd);
                }
                return text.ToString();
            }
            // A supply item whose stats a save lost shows none rather than failing its popup.
            if (kind == kSupplyKind && stats.Count > 0)
                return Text(kSupplyLabel) + kSupplyOpen + stats[0].value.ToString(CultureInfo.InvariantCulture) + kSupplyClose;
            return "";
        }

        public Color GetQualityColor()
        {
            switch (quality)
            {
                case 2: return new Color(0.16f, 0.93f, 0.45f, 0.75f);
                case 3: return new Color(0.16f, 0.72f, 0.93f, 0.75f);
                case 4: return new Color(0.78f, 0.16f, 0.93f, 0.75f);
                case 5: return new Color(0.91f, 0.47f, 0.16f, 0.75f);
            }
            return new Color(1f, 1f, 1f, 0.75f);
        }

        // Qualities 2-5, then the fifth text for any other.
        static string ByQuality(string[] texts, int quality)
        {
            return quality >= 2 && quality <= 5 ? texts[quality - 2] : texts[4];
        }

        public string GetQualityFrame()
        {
            return ByQuality(s_QualityFrames, quality);
        }

        public string GetQualityTextA()
        {
            return ByQuality(s_QualityTextsA, quality);
        }

        public string GetQualityTextB()
        {
            return ByQuality(s_QualityTextsB, quality);
        }

        // Chips by quality (100 x quality squared), other items by price over level x 15; a level below
        // 1 (a record before its reset) counts as 1.
        public int GetMithrilPrice()
        {
            double keep = 1.0 - discount / 100.0;
            if (kind == kChipKind && quality >= 1 && quality <= 5)
                return Mathf.CeilToInt((float)(100 * quality * quality * keep));
            int playerLevel = Math.Max(1, (int)GameApp.Instance.playerData.record.level);
            return Mathf.CeilToInt((float)(GetPrice() * keep / (playerLevel * 15.0)));
        }
    }
}
