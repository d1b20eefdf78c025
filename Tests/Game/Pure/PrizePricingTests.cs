using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The prize board's stage prices at a level, and the stage tables' reach.
    [PureManaged]
    public static class PrizePricingTests
    {
        public static void StagesGetDearerInTheirCurrency()
        {
            // stage, balance, Mithril at level 10
            int[][] cases = {
                new[] { 0, 0, 0 }, new[] { 1, 2000, 0 }, new[] { 2, 4000, 0 }, new[] { 3, 0, 10 },
                new[] { 4, 0, 20 }, new[] { 5, 0, 30 }, new[] { 7, 0, 30 }, new[] { 40, 0, 30 },
            };
            foreach (int[] c in cases)
                Assert.Equal(c[1] + " " + c[2], PrizeBoardPricing.BalanceCostAt(c[0], 10) + " " + PrizeBoardPricing.MithrilCostAt(c[0], 10), "stage " + c[0]);
        }

        public static void StagesFromNineShareTheLastTable()
        {
            int[][] tables = GameLiterals.Lottery.BoardStageWeights;
            Assert.Equal(10, tables.Length, "ten tables");
            Assert.True(PrizeBoardPricing.StageWeights(9) == tables[9] && PrizeBoardPricing.StageWeights(250) == tables[9], "9 and on: the tenth");
            Assert.True(PrizeBoardPricing.StageWeights(4) == tables[4], "stage 4 its own");
            foreach (int[] t in tables)
                Assert.Equal(6, t.Length, "six weights");
        }
    }
}
