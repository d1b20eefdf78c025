using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The item screens' numbers and texts that need no engine: prices, the restock clock, the
    // compared values, the grid's bounds and the stat lines per category.
    [PureManaged]
    public static class ShopTextsTests
    {
        public static void EarlyRefreshPriceFollowsTheRemainingShare()
        {
            // remaining, period, price
            float[,] cases = {
                { 900f, 1800f, 38f },   // half: ceil(37.5)
                { 540f, 1800f, 23f },   // 30 %: ceil(22.5)
                { 1800f, 1800f, 75f },
                { 0f, 1800f, 0f },
                { 600f, 0f, 0f },       // no period yet (new or older save)
                { 600f, -5f, 0f },
                { -30f, 1800f, 0f },    // the cooldown has passed
                { 5000f, 1800f, 75f },  // a longer remainder than the period
            };
            for (int i = 0; i < cases.GetLength(0); ++i)
                Assert.Equal((int)cases[i, 2], OffersCooldownBadge.EarlyRefreshPrice(cases[i, 0], cases[i, 1]),
                             "price at " + cases[i, 0] + " of " + cases[i, 1]);
            Assert.Near(0.5f, OffersCooldownBadge.Fill(900f, 1800f), 1e-6f, "half the period shows half the fill");
            Assert.Equal(0f, OffersCooldownBadge.Fill(900f, 0f), "no period, no fill");
        }

        public static void CooldownLabelWritesMinutesAndSeconds()
        {
            Assert.Equal("02:05", CooldownLabel.Format(125f), "125 s: minutes 2 and seconds 5, both below 10");
            Assert.Equal("10:00", CooldownLabel.Format(600f), "600 s: only the seconds do");
            Assert.Equal("00:00", CooldownLabel.Format(0f), "no timer: both do");
            Assert.Equal("01:59", CooldownLabel.Format(119.9f), "cut toward zero");
        }

        public static void ComparedValuesCutToHundredthsAndPickTheColour()
        {
            string equal = GameLiterals.ItemScreens.EqualOpen, better = GameLiterals.ItemScreens.BetterOpen, worse = GameLiterals.ItemScreens.WorseOpen;
            string close = GameLiterals.ItemScreens.OutcomeClose;
            Assert.Equal(equal + "0.45" + close, ItemStatList.FormatComparedValue(0.456f, 0.459f, false, true, ""), "0.456 and 0.459 are both 0.45");
            Assert.Equal(worse + "0.456" + close, ItemStatList.FormatComparedValue(0.456f, 0.459f, false, false, ""), "uncut, the lower is worse");
            Assert.Equal(better + "3%" + close, ItemStatList.FormatComparedValue(3f, 5f, true, false, "%"), "lower is better, with the suffix");
            Assert.Equal(worse + "7" + close, ItemStatList.FormatComparedValue(7f, 5f, true, false, ""), "higher is worse when lower is better");
            Assert.Equal("Line07 Line10", ItemStatList.RowName(7) + " " + ItemStatList.RowName(10), "one-digit rows get the leading literal");
        }

        public static void GridBoundsSpanTheBuiltCells()
        {
            Assert.Near(new Vector3(532f, 276f, 0f), ItemGridLayout.BoundsSize(4, 4, 8, 128, 10), 1e-4f, "4 x 4, count 8: the first two rows");
            Assert.Near(new Vector3(532f, 532f, 0f), ItemGridLayout.BoundsSize(4, 4, 16, 128, 10), 1e-4f, "all 16");
            Assert.Near(new Vector3(404f, 148f, 0f), ItemGridLayout.BoundsSize(4, 4, 3, 128, 10), 1e-4f, "three cells in the first row");
            Assert.Near(Vector3.zero, ItemGridLayout.BoundsSize(4, 4, 0, 128, 10), 1e-4f, "none");
            Assert.Near(new Vector3(74f, -202f, 0f), ItemGridLayout.CellPosition(0, 1, 128, 10), 1e-4f, "a cell's centre");
        }

        static ItemData Item(int section, int kind, params float[] stats)
        {
            var d = new ItemData { bagSection = section, kind = kind };
            for (int i = 0; i < stats.Length; ++i)
                d.stats.Add(new ItemStat(i, stats[i]));
            return d;
        }

        static string Keys(List<ItemStatList.Line> lines)
        {
            var keys = new List<string>();
            foreach (ItemStatList.Line line in lines)
                keys.Add(line.key.Substring(GameLiterals.ItemScreens.StatName.Length));
            return string.Join(" ", keys.ToArray());
        }

        static float[] Stats(int n, params float[] pairs)
        {
            var s = new float[n];
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                s[(int)pairs[i]] = pairs[i + 1];
            return s;
        }

        public static void StatLinesByCategory()
        {
            var lines = new List<ItemStatList.Line>();
            ItemStatList.BuildLines(Item(1, 1, Stats(18, 0, 40f)), null, lines);
            Assert.Equal("base rate reload spread recoil s7", Keys(lines), "a weapon without elements: the base line once, then the fixed lines");
            ItemStatList.BuildLines(Item(1, 7, Stats(18, 0, 40f, 11, 2f, 13, 1f, 8, 1.8f, 6, 1.2f, 14, 5f)), null, lines);
            Assert.Equal("base elementA base elementC rate reload spread recoil s10 s7 s8 s6 s14", Keys(lines),
                         "two elements: the base line before each; kind 7 adds stat 10; the bonus lines when above their floors");
            Assert.Equal(Mathf.FloorToInt(40f * ElementFactorTables.FactorsA[2]), (int)lines[1].value, "the element line's value");
            Assert.Equal(0f, lines[6].compared, "a rate of 0 compares as 0, not infinity");

            ItemStatList.BuildLines(Item(2, 6, Stats(18, 0, 10.2f, 6, 1.5f)), null, lines);
            Assert.Equal("base s7 s10 s6", Keys(lines), "gear");
            Assert.Equal(11f, lines[0].value, "gear rounds its base up");
            Assert.Equal(0f, lines[3].compared, "no worn gear: the capacity line compares with ceil(1.0 x 100 - 100) = 0");

            ItemStatList.BuildLines(Item(3, 8, Stats(8, 0, 5f, 1, 2f, 2, 0.5f, 4, 0.2f, 6, 0.1f, 7, 3f)), null, lines);
            Assert.Equal("third0 third1 third2 third4 share6 share7", Keys(lines), "category 3");
            foreach (ItemStatList.Line line in lines)
                Assert.Equal(0f, line.compared, "an empty place 5 compares with 0: " + line.key);

            ItemStatList.BuildLines(Item(4, 10, Stats(3, 0, 1f)), null, lines);
            Assert.Equal("", Keys(lines), "other categories add no line");
            ItemStatList.BuildLines(null, null, lines);
            Assert.Equal(0, lines.Count, "no item, no lines");
        }

        public static void UnlockPricesByGroup()
        {
            // extra group, open places, expected price, Mithril
            object[,] cases = {
                { false, 0, 15000, false }, { false, 1, 1000, true },
                { true, 0, 15000, false }, { true, 1, 200, true }, { true, 2, 1000, true },
            };
            for (int i = 0; i < cases.GetLength(0); ++i)
            {
                int price;
                bool mithril;
                Assert.True(EquipmentScreen.NextPrice((bool)cases[i, 0], (int)cases[i, 1], out price, out mithril), "a price at case " + i);
                Assert.Equal(cases[i, 2] + " " + cases[i, 3], price + " " + mithril, "case " + i);
            }
            int none;
            bool m;
            Assert.True(!EquipmentScreen.NextPrice(false, 2, out none, out m) && !EquipmentScreen.NextPrice(true, 3, out none, out m), "a full group has no price");
        }

        public static void DiscountedOfferPriceNeverDividesByZero()
        {
            Assert.Equal(1000, ItemShopCell.UndiscountedPrice(800, 20), "20 % off 1000");
            Assert.Equal(800, ItemShopCell.UndiscountedPrice(800, 0), "no discount");
            Assert.Equal(80000, ItemShopCell.UndiscountedPrice(800, 100), "100 % reads as 99 %");
            Assert.Equal(800, ItemShopCell.UndiscountedPrice(800, -4), "a negative percent reads as 0");
        }
    }
}
