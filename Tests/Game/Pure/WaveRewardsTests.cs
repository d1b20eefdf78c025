using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The end of a wave battle in numbers: the reward factor by waves survived, the drop's quality
    // ladder and level reduction, and the refill before a later wave.
    [PureManaged]
    public static class WaveRewardsTests
    {
        public static void TheFactorGrowsWithTheWavesAndNothingIsPaidBeforeTheFirstClear()
        {
            var cases = new[] {
                new { first = 1, wave = 11, f = 1.52f },
                new { first = 1, wave = 1, f = 0f },
                new { first = 1, wave = 4, f = 0.16f },
                new { first = 3, wave = 2, f = 0.08f },
                new { first = 1, wave = 2, f = 0.02f },
            };
            foreach (var c in cases)
                Assert.Near(c.f, WaveRewards.Factor(c.first, c.wave), 1e-6f, "F " + c.first + ", W " + c.wave);
            float none = WaveRewards.Factor(1, 1);
            Assert.True(WaveRewards.Amount(none, 400) == 0 && WaveRewards.DropQuality(0f, none) == 1, "f 0: zero rewards and no drop even at r 0");
            Assert.Equal(608, WaveRewards.Amount(1.52f, 400), "amounts truncate: 1.52 x 400");
            Assert.Equal(15, WaveRewards.Amount(1.52f, 10), "1.52 x 10 = 15.2");
        }

        public static void TheDropLadderAtOnePointFiveTwo()
        {
            var ladder = new[] {
                new { r = 0f, q = 5 }, new { r = 0.75f, q = 5 }, new { r = 0.76f, q = 3 }, new { r = 1.51f, q = 3 },
                new { r = 1.52f, q = 2 }, new { r = 4.55f, q = 2 }, new { r = 4.56f, q = 1 }, new { r = 99.9f, q = 1 },
            };
            foreach (var c in ladder)
                Assert.Equal(c.q, WaveRewards.DropQuality(c.r, 1.52f), "r " + c.r);
        }

        public static void TheLevelReductionNeverReachesTheCharactersLevel()
        {
            var cases = new[] {
                new { s = 9, level = 10, d = 0 }, new { s = 10, level = 10, d = 1 }, new { s = 24, level = 10, d = 1 },
                new { s = 25, level = 10, d = 2 }, new { s = 54, level = 10, d = 2 }, new { s = 55, level = 10, d = 3 },
                new { s = 99, level = 10, d = 3 }, new { s = 99, level = 3, d = 2 }, new { s = 30, level = 2, d = 1 },
            };
            foreach (var c in cases)
                Assert.Equal(c.d, WaveRewards.LevelReduction(c.s, c.level), "s " + c.s + " at level " + c.level);
            for (int s = 0; s < 100; ++s)
                Assert.Equal(0, WaveRewards.LevelReduction(s, 1), "level 1, s " + s);
        }

        public static void TheRefillIsAFifthRoundedUpAndNoneBeforeTheFirstWave()
        {
            Assert.True(!WaveRewards.RefillsBefore(0, 1) && WaveRewards.RefillsBefore(1, 1) && WaveRewards.RefillsBefore(2, 1),
                        "first wave number 1: none before index 0, before every later one");
            Assert.True(!WaveRewards.RefillsBefore(2, 3) && WaveRewards.RefillsBefore(0, 3), "a table starting at wave 3: none before index 2");
            int[] counts = { 0, 1, 5, 6, 36, 12, 3 };
            short[] amounts = { 0, 1, 1, 2, 8, 3, 1 };
            for (int i = 0; i < counts.Length; ++i)
                Assert.Equal(amounts[i], WaveRewards.RefillAmount(counts[i]), "count " + counts[i]);
        }
    }
}
