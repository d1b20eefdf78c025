using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The shop's side blockers beside its 750-wide panel, and its offers' yield.
    [PureManaged]
    public static class ShopLayoutTests
    {
        public static void SideBlockersCoverTheRoomBesideThePanel()
        {
            int[][] cases = {
                // width, offset, blocker width
                new[] { 1000, 437, 125 }, new[] { 750, 375, 0 }, new[] { 600, 375, 0 }, new[] { 1334, 521, 292 },
            };
            foreach (int[] c in cases)
            {
                int offset, width;
                ShopPanel.SideLayout(c[0], out offset, out width);
                Assert.Equal(c[1] + " " + c[2], offset + " " + width, c[0] + " wide");
            }
        }

        public static void OffersYieldPriceTimesFactorTimesLevel()
        {
            int[] at10 = { 12000, 75000, 160000, 850000, 1800000, 20000000 };
            for (int i = 0; i < at10.Length; ++i)
                Assert.Equal(at10[i], ExchangeOffer.Offers[i].Amount(10), "offer " + i);
        }
    }
}
