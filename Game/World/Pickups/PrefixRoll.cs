using System;

namespace TarneGame
{
    // The prefix levels of a rolled item: draw by quality and category, order, cut at the first
    // running sum inside the quality's budget. The draws come from the caller so that the rule can be
    // checked without the engine's generator.
    public static class PrefixRoll
    {
        public const int kLevels = 4;
        // A budget no running sum of the drawn levels reaches would draw for ever.
        public const int kMaxDraws = 100;
        public const int kTopCandidate = 99;

        // An integer in [min, max), as Random.Range.
        public delegate int Draw(int min, int max);

        static int Odd(Draw draw) { return 2 * draw(1, 5) - 1; }
        static int Even(Draw draw) { return 4 * draw(1, 5) - 2; }

        // False for a combination that draws nothing.
        public static bool DrawLevels(int quality, int category, int subKind, Draw draw, int[] levels)
        {
            Array.Clear(levels, 0, kLevels);
            bool special = subKind == 3;
            if (quality == 5 && (category == 0 || category == 1))
            {
                for (int i = 0; i < 3; ++i)
                    levels[i] = Odd(draw);
                if (category == 0)
                    levels[3] = draw(30, special ? 34 : 35);
                else
                    levels[3] = draw(30, special ? 33 : 32);
                return true;
            }
            if (quality == 5 && category == 2)
            {
                levels[0] = Even(draw);
                levels[1] = draw(30, special ? 33 : 36);
                return true;
            }
            if (category == 0 || category == 1)
            {
                for (int i = 0; i < kLevels; ++i)
                    levels[i] = Odd(draw);
                return true;
            }
            if (category == 2)
            {
                levels[0] = Even(draw);
                levels[1] = Even(draw);
                return true;
            }
            return false;
        }

        public static void Order(int category, int[] levels)
        {
            if (category == 0 || category == 1)
            {
                for (int pass = 0; pass < kLevels - 1; ++pass)
                    for (int i = 0; i < kLevels - 1 - pass; ++i)
                        if (levels[i] > levels[i + 1])
                        {
                            int t = levels[i];
                            levels[i] = levels[i + 1];
                            levels[i + 1] = t;
                        }
            }
            else if (category == 2 && levels[1] < levels[0])
            {
                int t = levels[0];
                levels[0] = levels[1];
                levels[1] = t;
            }
        }

        // The first count 1-4 whose running sum lies in [min, max], with the later levels zeroed; 0 when none.
        public static int Cut(int[] levels, int min, int max)
        {
            int sum = 0;
            for (int n = 1; n <= kLevels; ++n)
            {
                sum += levels[n - 1];
                if (sum >= min && sum <= max)
                {
                    for (int i = n; i < kLevels; ++i)
                        levels[i] = 0;
                    return n;
                }
            }
            return 0;
        }

        // The taken levels (zeros after them) and their count; 0 when no draw within kMaxDraws fits
        // or the combination draws nothing. `special` is the position of the special prefix or -1.
        // The smallest level a first prefix of the category can have: odd levels start at 1, the
        // even levels of category 2 at 2.
        public static int SmallestLevel(int category)
        {
            return category == 2 ? 2 : 1;
        }

        // False when no draw can fit: a budget whose top is below the category's smallest level (a
        // quality-1 budget of 1 to 1 for the even levels of category 2) leaves the item without
        // prefixes, which is its due, not a failed roll.
        public static bool CanFit(int category, int max)
        {
            return max >= SmallestLevel(category);
        }

        public static int Roll(int quality, int category, int subKind, int min, int max, Draw draw, int[] levels, out int special)
        {
            special = -1;
            if (!CanFit(category, max))
            {
                Array.Clear(levels, 0, kLevels);
                return 0;
            }
            for (int attempt = 0; attempt < kMaxDraws; ++attempt)
            {
                if (!DrawLevels(quality, category, subKind, draw, levels))
                    return 0;
                Order(category, levels);
                int n = Cut(levels, min, max);
                if (n == 0)
                    continue;
                if (quality == 5)
                    special = n - 1;
                else if (subKind == 3)
                    special = draw(0, n);
                return n;
            }
            Array.Clear(levels, 0, kLevels);
            return 0;
        }

        // Category 1 doubles the level of candidates 14 to 21.
        public static short Key(int category, int level, int candidate)
        {
            if (category == 1 && candidate >= 14 && candidate <= 21)
                level *= 2;
            return (short)(level * 100 + candidate);
        }
    }
}
