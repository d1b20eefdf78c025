using System.Collections.Generic;
using System.IO;

namespace TarneGame
{
    // Machine 1: paid from the character's balance at level squared times 40, with free plays; every
    // free reshuffle leaves exactly one.
    public class BalanceLotteryMachine : TieredLotteryMachine
    {
        public const int kSpentCounter = 25;
        // The card a first play at a low level wins.
        public const int kFirstPlayPick = 4;
        public const int kFirstPlayMaxLevel = 5;
        static readonly int[] s_Grades = { 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 4 };

        public int FreePlays;

        readonly ValueBarChart mWinChart = new ValueBarChart(GameLiterals.Lottery.BalanceWinWeights);
        readonly ValueBarChart mTierChart = new ValueBarChart(GameLiterals.Lottery.BalanceTierWeights);

        public BalanceLotteryMachine()
        {
            SetTierTables(Table(GameLiterals.Lottery.PointsPerLevel), Table(GameLiterals.Lottery.MaxTierLevels));
        }

        public static int PlayPrice()
        {
            int level = PlayerLevel;
            return level * level * 40;
        }

        public void AddFreePlays(int n) { FreePlays += n; }
        public void AddFiveFreePlays() { FreePlays += 5; }

        public override int PickGeneratedIndex()
        {
            CharacterRecord record = Data.record;
            if (record.firstLotteryDone == 0 && PlayerLevel <= kFirstPlayMaxLevel)
            {
                record.firstLotteryDone = 1;
                TarneEngine.Debug.Log(kLog + "the first play wins card " + kFirstPlayPick);
                return kFirstPlayPick;
            }
            return mWinChart.PickWeightedIndex();
        }

        // A free play still counts its price as spent.
        public override LotteryResult PayPlay()
        {
            int price = PlayPrice();
            if (FreePlays > 0)
                FreePlays -= 1;
            else if (!Data.TrySpendGold(price))
                return Failed(GameLiterals.TextKeys.LotteryNoBalance);
            Data.statList.AddTo(kSpentCounter, price);
            AddTierPoints(mTierChart.PickWeightedIndex() + 1, 1);
            return Succeeded();
        }

        public override LotteryResult PayReroll()
        {
            if (!Data.TrySpendGold(PlayPrice()))
                return Failed(GameLiterals.TextKeys.LotteryNoBalance);
            return Succeeded();
        }

        public override LotteryResult PayFreeReroll()
        {
            FreePlays = 1;
            return Succeeded();
        }

        public override string PlayPriceText()
        {
            return FreePlays > 0 ? LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LotteryFreePlay) : PlayPrice().ToString();
        }

        public override string RerollPriceText() { return PlayPrice().ToString(); }

        // Card 3 is grade 2 on an even draw.
        public override List<LotteryPrize> GeneratePrizes()
        {
            var prizes = new List<LotteryPrize>(s_Grades.Length);
            for (int i = 0; i < s_Grades.Length; ++i)
            {
                int grade = s_Grades[i];
                if (i == 3)
                    grade = TarneEngine.Random.Range(0, 2) == 0 ? 2 : 1;
                prizes.Add(MithrilLotteryMachine.MakePrize(i, grade, false));
            }
            MithrilLotteryMachine.MarkBonus(prizes);
            return prizes;
        }

        public override void ResetTiers()
        {
            base.ResetTiers();
            FreePlays = 1;
        }

        public override void SaveExtra(BinaryWriter writer)
        {
            base.SaveExtra(writer);
            writer.Write(FreePlays);
        }

        public override void LoadExtra(BinaryReader reader, List<string> problems)
        {
            base.LoadExtra(reader, problems);
            FreePlays = reader.ReadInt32();
        }
    }
}
