using TarneEngine;

namespace TarneGame
{
    public partial class Enemy
    {
        // Raise the reward pickups' amounts: the flag the base range, each level count step by 7.5 %.
        public bool rewardFlag;
        public int rewardLevelCount;

        public int RollRewardAmount(int kind)
        {
            int min, max;
            PickupValues.RewardRange(kind, rewardFlag, out min, out max);
            if (max == 0)
                return 0;
            return PickupValues.RewardAmount(Random.Range(min, max), rewardLevelCount);
        }
    }
}
