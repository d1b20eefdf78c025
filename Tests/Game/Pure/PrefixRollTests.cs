using System.Collections.Generic;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The prefix levels an item rolls: the cut at the first running sum inside the budget, the redraw
    // when none fits, its bound, and the key of a prefix.
    [PureManaged]
    public static class PrefixRollTests
    {
        // Plays back the given draws in order and counts the calls.
        sealed class Script
        {
            readonly Queue<int> values;
            public int calls;

            public Script(params int[] values) { this.values = new Queue<int>(values); }

            public int Draw(int min, int max)
            {
                ++calls;
                int v = values.Count > 0 ? values.Dequeue() : min;
                Assert.True(v >= min && v < max, "draw " + v + " in [" + min + ", " + max + ")");
                return v;
            }
        }

        public static void ABudgetOfOneToThreeAlwaysTakesOnePrefixOfLevelOneOrThree()
        {
            var random = new System.Random(99);
            var levels = new int[PrefixRoll.kLevels];
            var seen = new HashSet<int>();
            for (int category = 0; category <= 1; ++category)
                for (int i = 0; i < 2000; ++i)
                {
                    int special;
                    int n = PrefixRoll.Roll(3, category, 0, 1, 3, random.Next, levels, out special);
                    Assert.Equal(1, n, "one prefix");
                    Assert.True(levels[0] == 1 || levels[0] == 3, "level " + levels[0]);
                    Assert.True(levels[1] == 0 && levels[2] == 0 && levels[3] == 0, "the rest zeroed");
                    Assert.Equal(-1, special, "no special position below quality 5 without sub-kind 3");
                    seen.Add(levels[0]);
                }
            Assert.Equal(2, seen.Count, "both levels occur");
        }

        public static void TheFirstRunningSumInTheBudgetIsTakenAndANoFitDrawIsRedrawn()
        {
            var levels = new int[PrefixRoll.kLevels];
            int special;
            // r = 4, 3, 2, 1 sort to 1, 3, 5, 7: running sums 1, 4.
            var once = new Script(4, 3, 2, 1);
            Assert.Equal(2, PrefixRoll.Roll(2, 0, 0, 4, 6, once.Draw, levels, out special), "two prefixes");
            Assert.Equal("1 3 0 0", string.Join(" ", levels), "levels");
            Assert.Equal(4, once.calls, "one draw of four");
            // 1, 1, 1, 7 sum 1, 2, 3, 10: drawn again, then 1, 3, 5, 7.
            var again = new Script(1, 1, 1, 4, 1, 2, 3, 4);
            Assert.Equal(2, PrefixRoll.Roll(2, 1, 0, 4, 6, again.Draw, levels, out special), "taken from the second draw");
            Assert.Equal(8, again.calls, "two draws of four");
            // Quality 5 marks the last taken level; sub-kind 3 below it draws the position.
            var top = new Script(1, 1, 1, 30);
            Assert.Equal(4, PrefixRoll.Roll(5, 0, 0, 31, 40, top.Draw, levels, out special), "1, 1, 1, 30: sums 1, 2, 3, 33");
            Assert.Equal(3, special, "the unique level's position");
            var marked = new Script(1, 2, 3, 4, 0);
            Assert.Equal(2, PrefixRoll.Roll(2, 0, 3, 4, 6, marked.Draw, levels, out special), "sub-kind 3");
            Assert.Equal(0, special, "the drawn position");
            Assert.Equal(5, marked.calls, "four levels and the position");
        }

        public static void AnUnreachableBudgetEndsAfterAHundredDrawsWithoutPrefix()
        {
            var levels = new int[PrefixRoll.kLevels];
            int special;
            // Levels of 1 sum to 4 at most, short of a budget from 20.
            var never = new Script();
            Assert.Equal(0, PrefixRoll.Roll(3, 0, 0, 20, 30, never.Draw, levels, out special), "no prefix");
            Assert.Equal(PrefixRoll.kMaxDraws * PrefixRoll.kLevels, never.calls, "a hundred draws of four levels");
            Assert.Equal("0 0 0 0", string.Join(" ", levels), "nothing left");
            Assert.Equal(-1, special, "no special position");
            // Category 3 and up draw nothing at all.
            var none = new Script();
            Assert.Equal(0, PrefixRoll.Roll(3, 3, 0, 1, 3, none.Draw, levels, out special), "category 3");
            Assert.Equal(0, none.calls, "no draw");
            // A budget below the category's smallest level cannot fit: no draw, no prefix (the even
            // levels of category 2 against quality 1's budget of 1, a missing budget row's 0).
            foreach (int[] c in new[] { new[] { 2, 1, 1 }, new[] { 0, 0, 0 }, new[] { 1, 0, 0 } })
            {
                var unfit = new Script();
                Assert.True(!PrefixRoll.CanFit(c[0], c[2]), "category " + c[0] + ", budget to " + c[2] + ": cannot fit");
                Assert.Equal(0, PrefixRoll.Roll(1, c[0], 0, c[1], c[2], unfit.Draw, levels, out special), "category " + c[0] + ": no prefix");
                Assert.Equal(0, unfit.calls, "category " + c[0] + ": no draw");
            }
            Assert.True(PrefixRoll.CanFit(2, 2) && PrefixRoll.CanFit(0, 1), "a budget reaching the smallest level can fit");
        }

        public static void QualityFiveDrawsItsUniqueLevelLastAndCategoryTwoEvenLevels()
        {
            var random = new System.Random(7);
            var levels = new int[PrefixRoll.kLevels];
            for (int i = 0; i < 500; ++i)
            {
                int special;
                Assert.True(PrefixRoll.DrawLevels(5, 0, 3, random.Next, levels), "drawn");
                Assert.True(levels[3] >= 30 && levels[3] <= 33, "sub-kind 3's unique level " + levels[3]);
                PrefixRoll.DrawLevels(2, 2, 0, random.Next, levels);
                Assert.True(levels[0] % 4 == 2 && levels[1] % 4 == 2 && levels[2] == 0 && levels[3] == 0, "category 2: 2, 6, 10 or 14");
                int n = PrefixRoll.Roll(5, 0, 0, 31, 60, random.Next, levels, out special);
                Assert.Equal(n - 1, special, "quality 5: the last taken level is special");
            }
        }

        public static void CategoryOneDoublesTheLevelOfCandidatesFourteenToTwentyOne()
        {
            var cases = new[] {
                new { category = 1, level = 5, candidate = 15, key = 1015 },
                new { category = 1, level = 5, candidate = 13, key = 513 },
                new { category = 1, level = 3, candidate = 21, key = 621 },
                new { category = 0, level = 5, candidate = 15, key = 515 },
                new { category = 0, level = 7, candidate = 99, key = 799 },
            };
            foreach (var c in cases)
                Assert.Equal(c.key, (int)PrefixRoll.Key(c.category, c.level, c.candidate), "category " + c.category + " level " + c.level + " candidate " + c.candidate);
        }
    }
}
