using TarneEngine;

namespace TarneGame
{
    // The prize board's prices and odds by stage: stage 0 free, 1 and 2 in the character's balance,
    // 3 and on in Mithril.
    public class PrizeBoardPricing
    {
        // The card a first pick at a low level wins.
        public const int kFirstPick = 3;

        static readonly ValueBarChart s_Chart = new ValueBarChart();

        static int Level
        {
            get { return LotteryMachine.PlayerLevel; }
        }

        public static int MithrilCostAt(int stage, int level)
        {
            return stage <= 2 ? 0 : stage == 3 ? level : stage == 4 ? 2 * level : 3 * level;
        }

        // 0 for the stages paid otherwise.
        public static int BalanceCostAt(int stage, int level)
        {
            return stage == 1 ? 200 * level : stage == 2 ? 400 * level : 0;
        }

        public static int[] StageWeights(int stage)
        {
            int[][] tables = GameLiterals.Lottery.BoardStageWeights;
            return tables[Mathf.Clamp(stage, 0, tables.Length - 1)];
        }

        public int MithrilCost(int stage)
        {
            return MithrilCostAt(stage, Level);
        }

        public int PickGeneratedIndex(int stage)
        {
            CharacterRecord record = GameApp.Instance.playerData.record;
            if (record.firstLotteryDone == 0 && Level <= BalanceLotteryMachine.kFirstPlayMaxLevel)
            {
                record.firstLotteryDone = 1;
                Debug.Log("prize board: the first pick wins card " + kFirstPick);
                return kFirstPick;
            }
            s_Chart.SetValues(StageWeights(stage));
            return s_Chart.PickWeightedIndex();
        }

        public bool Pay(int stage)
        {
            if (stage <= 0)
                return true;
            if (stage <= 2)
                return GameApp.Instance.playerData.TrySpendGold(BalanceCostAt(stage, Level));
            return GameApp.Instance.profile.TrySpend(MithrilCost(stage));
        }

        public string PriceText(int stage)
        {
            if (stage <= 0)
                return GameLiterals.ScreenTexts.BoardFreePrice;
            if (stage <= 2)
                return GameLiterals.ScreenTexts.BoardBalancePrefix + BalanceCostAt(stage, Level);
            return MithrilCost(stage) + GameLiterals.ScreenTexts.BoardMithrilSuffix;
        }

        public string CurrencyText(int stage)
        {
            if (stage <= 0)
                return GameLiterals.ScreenTexts.BoardFreePrice;
            return LocalizationManager.Instance.GetText(stage <= 2 ? GameLiterals.TextKeys.LotteryNoBalance : GameLiterals.TextKeys.LotteryNoMithril);
        }
    }
}
