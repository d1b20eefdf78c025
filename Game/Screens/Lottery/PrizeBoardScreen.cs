using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The prize board's screen: five cards on a carousel, a round paid by the pay button, a card
    // revealed a second after the carousel stops and its award shown 1.5 s later; 5 Mithril deal a
    // new board at stage 1.
    public class PrizeBoardScreen : InteractiveElement, IMessageBoxHandler, IPrizeCarouselOwner, ItemDetailListener
    {
        public const int kNewBoardPrice = 5;
        // Touches this far beyond the carousel's ring still spin it.
        public const float kSpinMargin = 150f;
        public const MessageId kNewBoardBox = (MessageId)8;
        const double kHintMs = 200.0;
        const double kRevealMs = 1000.0;
        const double kAwardMs = 1500.0;

        public Collider ResetButton;
        public UiSprite[] CardSprites = new UiSprite[0];
        public Transform[] CardSlots = new Transform[0];
        public PrizeCarousel Carousel;
        public GameObject RevealMarkA;
        public GameObject RevealMarkB;
        public UiWidget RevealTint;
        public GameObject AwardPanel;
        public GameObject ArmedHint;
        [NonSerialized] public ItemData AwardRecord;
        [NonSerialized] public bool PickPending;
        [NonSerialized] public bool RevealPending;
        [NonSerialized] public bool Spinning;
        [NonSerialized] public bool Hovered;

        DateTime RevealTime;
        DateTime PickTime;
        DateTime LastHintCheck;
        // A drag refused before the round is paid turns the hint to what comes first, for a while.
        const double kPayFirstMs = 2500.0;
        DateTime PayFirstTime;
        bool PayFirstShown;

        public static bool IsOpen;
        public static byte ReturnScene;

        static PrizeBoard Board { get { return PrizeBoard.Instance; } }

        public static void EnterBoard()
        {
            if (IsOpen)
                return;
            ReturnScene = LotteryScreen.kWorldScene;
            GameScreenManager.RequestScene(LotteryScreen.kLotteryScene, false, false, true);
            IsOpen = true;
        }

        public static bool IsBoardOpen()
        {
            return IsOpen;
        }

        public static void LeaveBoard()
        {
            if (!IsOpen)
                return;
            FlowLog.Write("prize board: left");
            LotteryQuestStep.Run();
            GameScreenManager.RequestScene(ReturnScene, false, false, true);
            IsOpen = false;
        }

        public override void RequestClose()
        {
            ClosePending = true;
            LeaveBoard();
        }

        protected override void Open()
        {
            base.Open();
            SetShown(RevealMarkA, false);
            SetShown(RevealMarkB, false);
            SetShown(ArmedHint, false);
            SetShown(AwardPanel, false);
            // A board never dealt has no cards to show.
            if (!Board.IsDealt)
                Board.Deal();
            RefreshBoard();
            if (ResetButton != null)
                AddListeners(ResetButton.gameObject);
            if (Carousel != null)
                Carousel.owner = this;
            Hovered = Spinning = RevealPending = PayFirstShown = false;
            LastHintCheck = LotteryClock.Now();
        }

        static void SetShown(GameObject go, bool shown)
        {
            if (go != null)
                go.SetActive(shown);
        }

        public void RefreshBoard()
        {
            foreach (Transform slot in CardSlots)
            {
                ItemIcon old = slot != null ? slot.GetComponentInChildren<ItemIcon>() : null;
                if (old != null)
                    Destroy(old.gameObject);
            }
            var prizes = Board.Prizes;
            DropGenerator drops = GameApp.Instance.DropGenerator;
            for (int i = 0; drops != null && i < prizes.Count && i < CardSlots.Length; ++i)
            {
                GameObject model = drops.CreatePrizeModel(prizes[i].Grade, prizes[i].GetLabel());
                if (model == null)
                    continue;
                model.transform.parent = CardSlots[i];
                model.transform.localPosition = Vector3.zero;
                model.transform.localRotation = Quaternion.identity;
                model.transform.localScale = new Vector3(1.2f, 1.2f, 1.2f);
            }
            // The card faces live in the items' atlas of the language, as the prizes' icons do.
            var atlasObject = CardSprites.Length > 0 && prizes.Count > 0 ? ItemIcons.LoadAtlas() as GameObject : null;
            UiAtlas atlas = atlasObject != null ? atlasObject.GetComponent<UiAtlas>() : null;
            for (int i = 0; i < CardSprites.Length && prizes.Count > 0; ++i)
            {
                if (CardSprites[i] == null)
                    continue;
                if (atlas != null)
                    CardSprites[i].SetAtlas(atlas);
                CardSprites[i].SetSpriteName(prizes[i % prizes.Count].GetSpriteName());
                CardSprites[i].MakePixelPerfect();
            }
        }

        void Update()
        {
            bool armed = Board.Armed;
            if (ResetButton != null && ResetButton.enabled == armed)
                ResetButton.enabled = !armed;
            DateTime now = LotteryClock.Now();
            if (PayFirstShown && (armed || (now - PayFirstTime).TotalMilliseconds > kPayFirstMs))
            {
                PayFirstShown = false;
                SetHintKey(GameLiterals.Lottery.BoardHintKey);
            }
            if ((now - LastHintCheck).TotalMilliseconds >= kHintMs)
            {
                LastHintCheck = now;
                if (ArmedHint != null && ArmedHint.activeSelf == armed)
                    ArmedHint.SetActive(!armed);
            }
            if (PickPending && (now - PickTime).TotalMilliseconds > kRevealMs)
            {
                SetShown(RevealMarkA, true);
                SetShown(RevealMarkB, true);
                PickPending = false;
                RevealPending = true;
                RevealTime = now;
            }
            if (RevealPending && (now - RevealTime).TotalMilliseconds > kAwardMs)
            {
                SetShown(AwardPanel, true);
                AwardPopup popup = AwardPanel != null ? AwardPanel.GetComponent<AwardPopup>() : null;
                if (popup != null)
                    popup.Show(AwardRecord, this);
                RevealPending = false;
            }
        }

        public bool CanSpin(Vector2 touch)
        {
            if (!Board.Armed || Spinning || Hovered || Carousel == null)
                return false;
            return Vector2.Distance(touch, Carousel.Centre) <= Carousel.Radius + kSpinMargin;
        }

        // Only an unpaid round is worth a word: a drag during a spin or over a button is not.
        public void OnSpinRefused()
        {
            if (Board.Armed || Spinning || Hovered)
                return;
            if (!PayFirstShown)
                SetHintKey(GameLiterals.Lottery.BoardPayFirstKey);
            PayFirstShown = true;
            PayFirstTime = LotteryClock.Now();
        }

        // Through the hint's localized label where it has one, so that a language switch keeps it.
        void SetHintKey(string key)
        {
            if (ArmedHint == null)
                return;
            var localized = ArmedHint.GetComponent<LocalizedLabel>();
            if (localized != null)
            {
                localized.SetKey(key);
                return;
            }
            var label = ArmedHint.GetComponent<UiLabel>();
            if (label != null)
                label.text = LocalizationManager.Instance.GetText(key);
        }

        public void OnSpinStarted()
        {
            Spinning = true;
            GameScreenManager.Instance.InputLocked = true;
        }

        public void OnSpinStopped(int position)
        {
            FlowLog.Write("prize board: the carousel stopped at " + position);
            ItemPickup item = Board.CreatePrizeItem(position);
            if (item != null)
            {
                AwardRecord = item.data;
                if (RevealTint != null && item.data != null)
                    RevealTint.color = item.data.GetQualityColor();
                LotteryAwardState.Give(item, this);
            }
            PickPending = true;
            PickTime = LotteryClock.Now();
        }

        public void OnItemAction()
        {
            OnAwardClosed();
        }

        public void OnAwardClosed()
        {
            SetShown(AwardPanel, false);
            SetShown(RevealMarkA, false);
            SetShown(RevealMarkB, false);
            Board.NextStage();
            Spinning = false;
            GameScreenManager.Instance.InputLocked = false;
        }

        public override void OnButtonClick(GameObject button)
        {
            ConfirmNewBoard();
        }

        public override void OnButtonHover(GameObject button, bool hovered)
        {
            Hovered = hovered;
        }

        void ConfirmNewBoard()
        {
            string text = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.BoardNewQuestion)
                .Replace(GameLiterals.ScreenTexts.RewardAmount, kNewBoardPrice.ToString());
            LotteryState.ShowBox(this, text, 3, kNewBoardBox);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null)
                return;
            MessageId id = panel.MessageId;
            if (id == kNewBoardBox)
            {
                if (value != 0)
                {
                    LotteryState.HideBox();
                    return;
                }
                if (!GameApp.Instance.profile.TrySpend(kNewBoardPrice))
                {
                    LotteryState.ShowBox(this, LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LotteryNoMithril), 2, LotteryIdleState.kPaymentBox);
                    return;
                }
                LotteryState.HideBox();
                Board.RestartAtStageOne();
                Board.Deal();
                RefreshBoard();
                SetShown(RevealMarkA, false);
            }
            else if (id == LotteryIdleState.kPaymentBox && value == 0)
            {
                LotteryState.HideBox();
                ShopPanel.Refresh(0);
            }
            else if (id == LotteryAwardState.kBagFullBox && value == 0)
                LotteryState.HideBox();
        }
    }
}
