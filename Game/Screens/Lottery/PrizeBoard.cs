using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The prize carousel's data: five cards of grades 5 down to 1 in shuffled order, a stage that
    // makes each round dearer and whether the round is paid for. Kept in memory only.
    public class PrizeBoard
    {
        public const int kCards = 5;
        const string kLog = "prize board: ";

        static PrizeBoard s_Instance;

        public List<BoardPrize> Prizes = new List<BoardPrize>();
        public List<int> GeneratedIndex = new List<int>();
        public PrizeBoardPricing Pricing = new PrizeBoardPricing();
        public bool Armed;
        public int Stage;

        public static PrizeBoard Instance
        {
            get
            {
                if (s_Instance == null)
                    s_Instance = new PrizeBoard();
                return s_Instance;
            }
        }

        public bool IsDealt
        {
            get { return Prizes.Count > 0; }
        }

        public bool TryPay()
        {
            if (Armed || !Pricing.Pay(Stage))
                return false;
            Armed = true;
            GameApp.Instance.SaveAll();
            return true;
        }

        public void NextStage()
        {
            Armed = false;
            Stage += 1;
            GameApp.Instance.SaveAll();
        }

        public void RestartAtStageOne()
        {
            Stage = 1;
            GameApp.Instance.SaveAll();
        }

        public string PriceText() { return Pricing.PriceText(Stage); }
        public string CurrencyText() { return Pricing.CurrencyText(Stage); }

        public int PickWinningPosition()
        {
            int picked = Pricing.PickGeneratedIndex(Stage);
            Debug.Log(kLog + "stage " + Stage + " picks generated position " + picked);
            int position = GeneratedIndex.IndexOf(picked);
            if (position < 0)
                position = picked;
            Debug.Log(kLog + "board position " + position + " wins");
            return position;
        }

        public void Deal()
        {
            var generated = new List<BoardPrize>(kCards);
            for (int i = 0; i < kCards; ++i)
            {
                var prize = new BoardPrize { Grade = kCards - i, Index = i };
                int kind = RollBoardKind();
                byte category = 0;
                prize.Kinds.Add(kind);
                prize.Counts.Add((byte)TieredLotteryMachine.KindCount(kind, ref category, false));
                generated.Add(prize);
            }
            Prizes.Clear();
            GeneratedIndex.Clear();
            while (generated.Count > 0)
            {
                int k = Random.Range(0, generated.Count);
                Prizes.Add(generated[k]);
                GeneratedIndex.Add(generated[k].Index);
                Debug.Log(kLog + "card " + (Prizes.Count - 1) + ": generated position " + generated[k].Index);
                generated.RemoveAt(k);
            }
        }

        // Kinds 1-6 with 9 in place of 0; kind 7 from level 9.
        static int RollBoardKind()
        {
            int a = LotteryMachine.PlayerLevel < 9 ? Random.Range(0, 7) : Random.Range(0, 8);
            return a == 0 ? 9 : a;
        }

        // A board never dealt has no card to give.
        public ItemPickup CreatePrizeItem(int position)
        {
            if (Prizes.Count == 0)
            {
                Debug.LogError(kLog + "no prize: the board is not dealt");
                return null;
            }
            BoardPrize prize = Prizes[((position % Prizes.Count) + Prizes.Count) % Prizes.Count];
            return LotteryMachine.CreateCardItem(prize.Kinds, prize.Counts, prize.Grade);
        }
    }
}
