using System.Collections.Generic;
using System.IO;

namespace TarneGame
{
    // Machine 0: paid in Mithril from the profile, higher grades, a tier point per play.
    public class MithrilLotteryMachine : TieredLotteryMachine
    {
        public const int kRerollPrice = 10;
        public const int kSpentCounter = 24;
        static readonly int[] s_Grades = { 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5 };

        readonly ValueBarChart mWinChart = new ValueBarChart(GameLiterals.Lottery.MithrilWinWeights);
        readonly ValueBarChart mTierChart = new ValueBarChart(GameLiterals.Lottery.MithrilTierWeights);

        public MithrilLotteryMachine()
        {
            SetTierTables(Table(GameLiterals.Lottery.PointsPerLevel), Table(GameLiterals.Lottery.MaxTierLevels));
        }

        public static int PlayPrice()
        {
            return PlayerLevel * 8 + 20;
        }

        public override int PickGeneratedIndex()
        {
            return mWinChart.PickWeightedIndex();
        }

        public override LotteryResult PayPlay()
        {
            int price = PlayPrice();
            if (!GameApp.Instance.profile.TrySpend(price))
                return Failed(GameLiterals.TextKeys.LotteryNoMithril);
            Data.statList.AddTo(kSpentCounter, price);
            AddTierPoints(mTierChart.PickWeightedIndex() + 1, 1);
            return Succeeded();
        }

        public override LotteryResult PayReroll()
        {
            if (!GameApp.Instance.profile.TrySpend(kRerollPrice))
                return Failed(GameLiterals.TextKeys.LotteryNoMithril);
            return Succeeded();
        }

        public override string PlayPriceText() { return PlayPrice().ToString(); }
        public override string RerollPriceText() { return kRerollPrice.ToString(); }

        // The first six cards take the common variants, the rest the rarer ones.
        public override List<LotteryPrize> GeneratePrizes()
        {
            var prizes = new List<LotteryPrize>(s_Grades.Length);
            for (int i = 0; i < s_Grades.Length; ++i)
                prizes.Add(MakePrize(i, s_Grades[i], i >= 6));
            MarkBonus(prizes);
            return prizes;
        }

        internal static LotteryPrize MakePrize(int index, int grade, bool alternative)
        {
            var prize = new LotteryPrize { Index = index, Grade = grade };
            int kind = RollKind();
            byte category = 0;
            prize.Kinds.Add(kind);
            prize.Counts.Add((byte)KindCount(kind, ref category, alternative));
            return prize;
        }

        internal static void MarkBonus(List<LotteryPrize> prizes)
        {
            prizes[TarneEngine.Random.Range(9, 11)].IsBonus = true;
        }

        public override void SaveExtra(BinaryWriter writer)
        {
            base.SaveExtra(writer);
            writer.Write(0);
        }

        public override void LoadExtra(BinaryReader reader, List<string> problems)
        {
            base.LoadExtra(reader, problems);
            reader.ReadInt32();
        }
    }
}
