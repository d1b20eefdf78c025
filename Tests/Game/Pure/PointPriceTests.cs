using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The price of the next bought skill point, over the number already bought.
    [PureManaged]
    public static class PointPriceTests
    {
        public static void PricesFollowTheIntegerForm()
        {
            int[][] cases = {
                new[] { 0, 100 }, new[] { 1, 105 },
                new[] { 2, 300 }, new[] { 3, 305 }, new[] { 4, 310 }, new[] { 5, 315 }, new[] { 6, 320 },
                new[] { 7, 600 }, new[] { 8, 605 }, new[] { 12, 1500 }, new[] { 26, 5120 },
                new[] { 27, 10000 }, new[] { 40, 10000 },
            };
            foreach (int[] c in cases)
                Assert.Equal(c[1], SkillTreePanel.NextPointPrice(c[0]), "n = " + c[0]);
        }
    }
}
