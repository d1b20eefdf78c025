namespace TarneGame
{
    // The arithmetic of the pickup kinds, apart from their components so that it runs without the engine.
    public static class PickupValues
    {
        static readonly int[] s_ChipPrices = { 0, 250, 1500, 5000, 25000, 50000 };

        // Rounded down to a multiple of 5, never 0.
        public static int PotionLevel(int level)
        {
            int rounded = level / 5 * 5;
            return rounded == 0 ? 1 : rounded;
        }

        public static int PotionAmount(int potionLevel) { return 300 * (potionLevel / 5) + 300; }
        public static int PotionPrice(int potionLevel) { return 8 * (potionLevel / 5 + 1); }
        public static int PotionDataLevel(int potionLevel) { return potionLevel / 5 + 1; }

        // The fixed price of qualities 1-5, else (S x S + 1) x 120 by the prefix level sum.
        public static int ChipPrice(int quality, int prefixLevelSum)
        {
            if (quality >= 1 && quality <= 5)
                return s_ChipPrices[quality];
            return (prefixLevelSum * prefixLevelSum + 1) * 120;
        }

        // factor in [0.9, 1.1].
        public static int CurrencyAmount(int amount, float factor) { return (int)(amount * factor); }

        // price = level^2 (5 S + 50) x quality factor / 20, truncated, + 50.
        public static int ItemPrice(int level, int prefixLevelSum, float qualityFactor)
        {
            float raw = level * level * (5 * prefixLevelSum + 50);
            return (int)(raw * qualityFactor / 20f) + 50;
        }

        // An enemy's drop value b and r in [-10, 10]: b + b r / 100, the change at least 1 away from 0
        // for r other than 0.
        public static int DropCurrency(int dropValue, int r)
        {
            int v = dropValue * r / 100;
            if (v == 0)
                v = r > 0 ? 1 : r < 0 ? -1 : 0;
            return dropValue + v;
        }

        public static float GearBase(int level, float kindFactor, int basePercent)
        {
            return (float)((level * 20 + 40) * (double)kindFactor * basePercent * (double)0.01f);
        }

        // 100 - (100 - stat1) / (1 + p).
        public static float GearStat1(float stat1, float p) { return (float)(100.0 - (100.0 - stat1) / (1.0 + p)); }

        public static short GearCeil(short value, float p) { return unchecked((short)System.Math.Ceiling(value * (1.0 + (double)p))); }
        public static short GearDivide(short value, float p) { return unchecked((short)(int)(value / (1.0 + (double)p))); }
        public static short GearScale(short value, float p) { return unchecked((short)(int)(value * (1.0 + (double)p))); }

        // base x 1.075 ^ levelCount, truncated.
        public static int RewardAmount(int baseAmount, int levelCount)
        {
            double factor = 1.0;
            for (int i = 0; i < levelCount; ++i)
                factor *= 1.075;
            return (int)(baseAmount * factor);
        }

        // The reward amount's base range [min, max) by kind and the enemy's reward flag; (0, 0) for other kinds.
        public static void RewardRange(int kind, bool rewardFlag, out int min, out int max)
        {
            min = max = 0;
            if (kind == 1)
            {
                min = rewardFlag ? 150 : 50;
                max = rewardFlag ? 200 : 150;
            }
            else if (kind == 0)
            {
                min = rewardFlag ? 100 : 50;
                max = rewardFlag ? 150 : 80;
            }
        }

        // The first index over the first `count` entries whose positive weight brings the running sum
        // to r or above; -1 when none.
        public static int PickWeighted(float[] weights, int count, float r)
        {
            float acc = 0f;
            for (int i = 0; i < count && i < weights.Length; ++i)
            {
                float w = weights[i];
                if (w > 0f && acc + w >= r)
                    return i;
                acc += w;
            }
            return -1;
        }
    }
}
