using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The experience table and the limits the player data keeps.
    [PureManaged]
    public static class GameLimitsTests
    {
        public static void TheExperienceTableEndsEachLevel()
        {
            ExperienceTable.Build();
            int[] table = ExperienceTable.entries;
            Assert.Equal(21, table.Length, "21 entries, maxLevel + 1");
            Assert.Equal("0 450 1650 3900", table[0] + " " + table[1] + " " + table[2] + " " + table[3], "the first entries");
            Assert.Equal(183750, table[14], "entry 14");
            Assert.Equal(493500, table[20], "entry 20");
            for (int i = 1; i < table.Length; ++i)
                Assert.True(table[i] > table[i - 1], "rising at " + i);
            ExperienceTable.Build();
            Assert.Equal(493500, table[20], "building again gives the same");
        }

        public static void LimitsAndLengths()
        {
            Assert.Equal((short)20, GameLimits.maxLevel, "maxLevel");
            Assert.Equal("999999999 999999999 999999999", GameLimits.maxGold + " " + GameLimits.maxPoints + " " + GameLimits.maxBalance, "the caps");
            Assert.Equal("4 17 3 2 11 11 11 4", GameLimits.areaCount + " " + GameLimits.levelCount + " " + GameLimits.recordByteCount + " "
                + GameLimits.markerCount + " " + GameLimits.slotCountA + " " + GameLimits.slotCountB + " " + GameLimits.slotCountC + " "
                + GameLimits.statusListLength, "the lengths");
            Assert.Equal("5 5", GameLimits.teamPatterns.GetLength(0) + " " + GameLimits.teamPatterns.GetLength(1), "team patterns 5 x 5");
            Assert.Equal("8 9 9 11 12 13 15 17 18 19 20 21 25", LayerNumbers.playerBodyLayer + " " + LayerNumbers.obstacleLayer + " "
                + LayerNumbers.blockingLayer + " " + LayerNumbers.enemyBodyLayer + " " + LayerNumbers.groundLayer + " "
                + LayerNumbers.worldObjectLayer + " " + LayerNumbers.layer15 + " " + LayerNumbers.unitLayer + " "
                + LayerNumbers.weakPointLayer + " " + LayerNumbers.remotePlayerLayer + " " + LayerNumbers.pickupLayer + " "
                + LayerNumbers.layer21 + " " + LayerNumbers.layer25, "the layer numbers");
        }
    }
}
