using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The pickups' arithmetic: potions, chip prices, coins, gear stats, reward amounts and the
    // reward kind's weighted pick, and the merchant's category and quality rolls.
    [PureManaged]
    public static class PickupValuesTests
    {
        public static void PotionsStepInFivesAndChipsHaveFixedPrices()
        {
            var potions = new[] {
                new { level = 12, rounded = 10, amount = 900, price = 24, dataLevel = 3 },
                new { level = 3, rounded = 1, amount = 300, price = 8, dataLevel = 1 },
                new { level = 25, rounded = 25, amount = 1800, price = 48, dataLevel = 6 },
            };
            foreach (var c in potions)
            {
                int rounded = PickupValues.PotionLevel(c.level);
                Assert.Equal(c.rounded, rounded, "level " + c.level);
                Assert.Equal(c.amount, PickupValues.PotionAmount(rounded), "amount at " + c.level);
                Assert.Equal(c.price, PickupValues.PotionPrice(rounded), "price at " + c.level);
                Assert.Equal(c.dataLevel, PickupValues.PotionDataLevel(rounded), "shown level at " + c.level);
            }
            int[] prices = { 250, 1500, 5000, 25000, 50000 };
            for (int q = 1; q <= 5; ++q)
                foreach (int sum in new[] { 0, 9, 40 })
                    Assert.Equal(prices[q - 1], PickupValues.ChipPrice(q, sum), "chip quality " + q + ", levels " + sum);
            Assert.Equal((9 * 9 + 1) * 120, PickupValues.ChipPrice(0, 9), "outside 1-5 the level sum prices it");
        }

        public static void CoinsVaryByTenPercentAndEveryDropValueMoves()
        {
            Assert.Equal(90, PickupValues.CurrencyAmount(100, 0.9f), "the lowest factor");
            Assert.Equal(110, PickupValues.CurrencyAmount(100, 1.1f), "the highest factor");
            for (int r = -10; r <= 10; ++r)
            {
                int fifty = PickupValues.DropCurrency(50, r);
                Assert.True(fifty >= 45 && fifty <= 55, "drop value 50, r " + r + ": " + fifty);
                int five = PickupValues.DropCurrency(5, r);
                Assert.Equal(r > 0 ? 6 : r < 0 ? 4 : 5, five, "drop value 5, r " + r);
            }
        }

        public static void GearStatsFollowTheirPrefixSums()
        {
            Assert.Near(140f, PickupValues.GearBase(5, 1f, 100), 1e-3f, "(5 x 20 + 40) x 1 x 100 %");
            Assert.Near(70f * 1.2f, PickupValues.GearBase(5, 1.2f, 50), 1e-3f, "kind factor 1.2 at 50 %");
            Assert.Near(86.6667f, PickupValues.GearStat1(80f, 0.5f), 1e-3f, "100 - 20 / 1.5");
            Assert.Equal((short)4, PickupValues.GearDivide(7, 0.5f), "7 / 1.5 truncated");
            Assert.Equal((short)8, PickupValues.GearCeil(7, 0.1f), "7.7 rounded up");
            Assert.Equal((short)7, PickupValues.GearCeil(7, 0f), "no prefix: unchanged");
            Assert.Equal((short)-4, PickupValues.GearDivide(-7, 0.5f), "towards zero");
        }

        public static void RewardAmountsAndTheWeightedKind()
        {
            int min, max;
            PickupValues.RewardRange(1, true, out min, out max);
            Assert.True(min == 150 && max == 200, "kind 1 with the flag: 150-199");
            PickupValues.RewardRange(0, false, out min, out max);
            Assert.True(min == 50 && max == 80, "kind 0 without: 50-79");
            PickupValues.RewardRange(2, true, out min, out max);
            Assert.Equal(0, max, "another kind: nothing");
            Assert.Equal(199, PickupValues.RewardAmount(199, 0), "level count 0");
            Assert.Equal((int)(150 * 1.155625), PickupValues.RewardAmount(150, 2), "1.075 twice");
            Assert.Equal(229, PickupValues.RewardAmount(199, 2), "229.97 truncated");
            float[] weights = { 0.3f, 0.7f, 0f };
            var picks = new[] { new { r = 0.25f, index = 0 }, new { r = 0.3f, index = 0 }, new { r = 0.31f, index = 1 }, new { r = 1f, index = 1 } };
            foreach (var c in picks)
                Assert.Equal(c.index, PickupValues.PickWeighted(weights, 3, c.r), "r " + c.r);
            Assert.Equal(-1, PickupValues.PickWeighted(new[] { 0.2f, 0.2f }, 2, 0.9f), "weights short of r: nothing");
            Assert.Equal(-1, PickupValues.PickWeighted(new[] { 0f, 0f }, 2, 0f), "a weight of 0 is never chosen");
            Assert.Equal(-1, PickupValues.PickWeighted(new[] { 0.6f }, 2, 0.9f), "only the common length is read");
        }

        public static void TheMerchantsCategoriesAndQualities()
        {
            int two = 0, three = 0, threeEarly = 0;
            for (int r = 0; r < 100; ++r)
            {
                int category, kind;
                ItemBag.ShopCategoryAndKind(r, 3, out category, out kind);
                if (category == 2) { ++two; Assert.Equal(9, kind, "category 2 is kind 9"); }
                if (category == 3) { ++three; Assert.Equal(10, kind, "category 3 is kind 10"); }
                ItemBag.ShopCategoryAndKind(r, 2, out category, out kind);
                if (category == 3)
                    ++threeEarly;
            }
            Assert.Equal(13, two, "13 of 100 draws are category 2");
            Assert.Equal(9, three, "draws 13 to 21 are category 3 from level 3");
            Assert.Equal(0, threeEarly, "none below level 3");
            var qualities = new[] {
                new { section = 2, q = 4, quality = 5 }, new { section = 2, q = 14, quality = 4 }, new { section = 2, q = 89, quality = 2 }, new { section = 2, q = 90, quality = 1 },
                new { section = 4, q = 14, quality = 5 }, new { section = 4, q = 64, quality = 4 }, new { section = 4, q = 99, quality = 3 },
                new { section = 0, q = 2, quality = 4 }, new { section = 0, q = 17, quality = 3 }, new { section = 3, q = 18, quality = 2 },
            };
            foreach (var c in qualities)
                Assert.Equal(c.quality, ItemBag.ShopQuality(c.section, c.q), "section " + c.section + " draw " + c.q);
        }
    }
}
