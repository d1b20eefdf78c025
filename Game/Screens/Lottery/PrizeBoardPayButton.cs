using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Pays the prize board's round at its stage price; shows the price, or the paid mark once armed.
    public class PrizeBoardPayButton : TouchHandlerBase, IMessageBoxHandler
    {
        const double kCheckMs = 200.0;
        const int kPlayAchievement = 6;

        public GameObject PayButton;
        public GameObject PaidMark;
        public UiLabel PriceLabel;

        DateTime LastCheck = DateTime.MinValue;

        void Start()
        {
            AddListeners(PayButton);
        }

        void Update()
        {
            DateTime now = LotteryClock.Now();
            if ((now - LastCheck).TotalMilliseconds < kCheckMs)
                return;
            LastCheck = now;
            PrizeBoard board = PrizeBoard.Instance;
            if (PriceLabel != null)
                PriceLabel.text = board.PriceText();
            SetActive(PayButton, !board.Armed);
            SetActive(PaidMark, board.Armed);
        }

        static void SetActive(GameObject go, bool on)
        {
            if (go != null && go.activeSelf != on)
                go.SetActiveRecursively(on);
        }

        public override void OnButtonClick(GameObject button)
        {
            PrizeBoard board = PrizeBoard.Instance;
            if (board.TryPay())
            {
                FlowLog.Write("prize board: stage " + board.Stage + " paid");
                AchievementManager.AddProgress(kPlayAchievement, 1, 0);
            }
            else
                LotteryState.ShowBox(this, board.CurrencyText(), 2, LotteryIdleState.kPaymentBox);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null || panel.MessageId != LotteryIdleState.kPaymentBox || value != 0)
                return;
            LotteryState.HideBox();
            ShopPanel.Refresh(0);
        }
    }
}
