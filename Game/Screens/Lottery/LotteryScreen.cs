using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The slot-machine screen of the lottery scene: a lever, a ring of twelve prize slots with a
    // running light, stop and reshuffle buttons, the tier widgets and both balances. A small state
    // machine of shared states gets the screen's touches and frames.
    public class LotteryScreen : InteractiveElement
    {
        public const int kLotteryScene = 34;
        public const byte kWorldScene = 6;

        public LotteryLever Lever;
        public LotterySpinLight SpinLight;
        public GameObject TierWidgetRoot;
        public GameObject SlotRootA;
        public GameObject SlotRootB;
        public GameObject CloseButton;
        public GameObject RerollButton;
        public GameObject StopButton;
        public GameObject AwardPanel;
        public UiLabel PlayPriceLabel;
        public UiLabel MithrilAmountLabel;
        public UiLabel BalanceAmountLabel;
        public UiSprite[] TierSprites = new UiSprite[0];
        public UiLabel RerollPriceLabel;
        // Shown for a while after the lever is let go short of its bottom; may be null.
        public UiLabel LeverHint;
        [System.NonSerialized] public LotteryTierWidget[] TierWidgets = new LotteryTierWidget[0];
        [System.NonSerialized] public LotterySlotHighlight[] SlotHighlightsA = new LotterySlotHighlight[0];
        [System.NonSerialized] public LotterySlotHighlight[] SlotHighlightsB = new LotterySlotHighlight[0];
        [System.NonSerialized] public LotteryState State;
        [System.NonSerialized] public TieredLotteryMachine Machine;
        [System.NonSerialized] public int MachineIndex;

        public static readonly LotteryIdleState IdleState;
        public static readonly LotterySpinState SpinState;
        public static readonly LotteryRevealState RevealState;
        public static readonly LotteryAwardState AwardState;
        public static readonly LotteryLinkPromptState LinkPromptState;
        public static int RequestedMachine;
        public static byte ReturnScene;
        public static bool IsOpen;

        static LotteryScreen()
        {
            IdleState = new LotteryIdleState();
            SpinState = new LotterySpinState();
            RevealState = new LotteryRevealState();
            AwardState = new LotteryAwardState();
            LinkPromptState = new LotteryLinkPromptState();
        }

        // A second request before the scene has loaded keeps the first.
        public static void EnterLottery(int machine)
        {
            if (IsOpen)
                return;
            IsOpen = true;
            RequestedMachine = machine;
            ReturnScene = kWorldScene;
            GameScreenManager.RequestScene(kLotteryScene, false, false, true);
            ElementRegistry.Instance.PauseTimers();
        }

        public static bool IsLotteryOpen()
        {
            return IsOpen;
        }

        public static void LeaveLottery()
        {
            if (!IsOpen)
                return;
            IsOpen = false;
            FlowLog.Write("lottery: left");
            LotteryQuestStep.Run();
            GameScreenManager.RequestScene(ReturnScene, false, false, true);
            ElementRegistry.Instance.ResumeTimers();
        }

        public override byte GetDecorationFlags()
        {
            return 0;
        }

        protected override void Open()
        {
            base.Open();
            // Scene 34 asked for another way (a shrine's quest-gated panel) opens the machine as
            // EnterLottery does: else its Close, which leaves only an open lottery, leaves nothing
            // and the player is held in the screen.
            if (!IsOpen)
            {
                IsOpen = true;
                ReturnScene = kWorldScene;
                ElementRegistry.Instance.PauseTimers();
            }
            MachineIndex = Mathf.Clamp(RequestedMachine, 0, ElementRegistry.kMachines - 1);
            SetShown(AwardPanel, false);
            HideLeverHint();
            TierWidgets = Under<LotteryTierWidget>(TierWidgetRoot);
            SlotHighlightsA = Under<LotterySlotHighlight>(SlotRootA);
            SlotHighlightsB = Under<LotterySlotHighlight>(SlotRootB);
            AutoClose = true;
            Machine = (TieredLotteryMachine)ElementRegistry.Instance.GetElement(MachineIndex);
            // A board never dealt (a registry not ticked yet) has no card for a play to win.
            if (Machine.Prizes.Count == 0)
            {
                Machine.StartReshuffleTimer();
                Machine.Shuffle();
                Machine.PauseTimer();
            }
            foreach (LotteryTierWidget w in TierWidgets)
                w.SetMachine(Machine);
            bool balance = MachineIndex == 1;
            foreach (UiSprite badge in TierSprites)
            {
                if (badge == null)
                    continue;
                badge.SetSpriteName(balance ? GameLiterals.Lottery.BalanceBadge : GameLiterals.Lottery.MithrilBadge);
                badge.MakePixelPerfect();
            }
            // The balance machine draws tiers 2 and 3 only.
            for (int i = 0; i < TierWidgets.Length; ++i)
            {
                if (balance && i >= 2)
                    TierWidgets[i].gameObject.SetActive(false);
                else
                    AddListeners(TierWidgets[i].gameObject);
            }
            if (RerollPriceLabel != null)
                RerollPriceLabel.text = Machine.RerollPriceText();
            ShowPrizes();
            if (Lever != null)
                AddListeners(Lever.gameObject);
            AddListeners(CloseButton);
            AddListeners(RerollButton);
            AddListeners(StopButton);
            EnterIdle();
        }

        static T[] Under<T>(GameObject root) where T : Component
        {
            return root != null ? root.GetComponentsInChildren<T>(true) : new T[0];
        }

        void EnterIdle()
        {
            State = IdleState;
            IdleState.HandleEnter(new LotteryStateArgs(this, null));
        }

        void Update()
        {
            if (State == null || Machine == null)
                return;
            State.HandleUpdate();
            if (mLeverHintShown && (LotteryClock.Now() - mLeverHintTime).TotalMilliseconds > kLeverHintMs)
                HideLeverHint();
            // The labels follow within a fifth of a second, without making their texts each frame.
            DateTime now = LotteryClock.Now();
            if ((now - mLabelsShown).TotalMilliseconds < kLabelsMs && now >= mLabelsShown)
                return;
            mLabelsShown = now;
            if (PlayPriceLabel != null)
                PlayPriceLabel.text = Machine.PlayPriceText();
            if (MithrilAmountLabel != null)
                MithrilAmountLabel.text = GameApp.Instance.profile.GetValue().ToString();
            if (BalanceAmountLabel != null)
                BalanceAmountLabel.text = GameApp.Instance.playerData.GetGold().ToString();
        }

        const double kLabelsMs = 200.0;
        DateTime mLabelsShown = DateTime.MinValue;
        const double kLeverHintMs = 2500.0;
        bool mLeverHintShown;
        DateTime mLeverHintTime;

        public void ShowLeverHint()
        {
            if (LeverHint == null)
                return;
            LeverHint.text = LocalizationManager.Instance.GetText(GameLiterals.Lottery.LeverHintKey);
            SetShown(LeverHint.gameObject, true);
            mLeverHintShown = true;
            mLeverHintTime = LotteryClock.Now();
        }

        public void HideLeverHint()
        {
            mLeverHintShown = false;
            if (LeverHint != null)
                SetShown(LeverHint.gameObject, false);
        }

        public void ChangeState(LotteryState next)
        {
            ChangeState(next, null);
        }

        public void ChangeState(LotteryState next, LotteryParams parameters)
        {
            if (next == null)
                return;
            if (State != null)
                State.HandleExit();
            State = next;
            next.HandleEnter(new LotteryStateArgs(this, parameters));
        }

        public void HideAllHighlights()
        {
            foreach (LotterySlotHighlight h in SlotHighlightsA)
                h.Hide();
            foreach (LotterySlotHighlight h in SlotHighlightsB)
                h.Hide();
        }

        // The spin's light alone on: the others hidden, the one at position shown. A light that is
        // already as asked is left alone, so a frame where the light stays does not switch it off
        // and on again (each switch resizes its sprite and redraws the panel).
        public void ShowOnlyHighlight(int position)
        {
            ShowOnly(SlotHighlightsA, position);
            ShowOnly(SlotHighlightsB, position);
        }

        static void ShowOnly(LotterySlotHighlight[] lights, int position)
        {
            for (int i = 0; i < lights.Length; ++i)
            {
                if (i == position)
                    lights[i].Show();
                else
                    lights[i].Hide();
            }
        }

        public void ShowHighlight(int position)
        {
            if (position >= 0 && position < SlotHighlightsA.Length)
                SlotHighlightsA[position].Show();
            if (position >= 0 && position < SlotHighlightsB.Length)
                SlotHighlightsB[position].Show();
        }

        public void SetHighlightBlinking(int position, bool on, float rate)
        {
            if (position >= 0 && position < SlotHighlightsA.Length)
                SlotHighlightsA[position].SetBlinking(on, rate);
            if (position >= 0 && position < SlotHighlightsB.Length)
                SlotHighlightsB[position].SetBlinking(on, rate);
        }

        public void SetLightMode(int mode)
        {
            if (SpinLight != null)
                SpinLight.SetMode(mode);
        }

        public void SetShown(GameObject go, bool shown)
        {
            if (go != null)
                go.SetActive(shown);
        }

        // -1 for an object that is no tier widget's.
        public int TierWidgetIndex(GameObject obj)
        {
            for (int i = 0; i < TierWidgets.Length; ++i)
            {
                if (TierWidgets[i] != null && TierWidgets[i].gameObject == obj)
                    return i;
            }
            return -1;
        }

        public void ShowPrizes()
        {
            ShowPrizeModels(Machine.Prizes);
        }

        void ShowPrizeModels(System.Collections.Generic.List<LotteryPrize> prizes)
        {
            foreach (LotterySlotHighlight h in SlotHighlightsA)
            {
                ItemIcon old = h.GetComponentInChildren<ItemIcon>();
                if (old != null)
                    Destroy(old.gameObject);
            }
            DropGenerator drops = GameApp.Instance.DropGenerator;
            if (drops == null)
                return;
            for (int i = 0; i < prizes.Count && i < SlotHighlightsA.Length; ++i)
            {
                LotteryPrize prize = prizes[i];
                GameObject model = prize.IsBonus ? drops.CreateBonusModel() : drops.CreatePrizeModel(prize.Grade, prize.GetLabel());
                if (model == null)
                    continue;
                Transform t = model.transform;
                t.parent = SlotHighlightsA[i].transform;
                t.localPosition = new Vector3(0f, 0f, -1f);
                t.localRotation = Quaternion.identity;
                t.localScale = new Vector3(1.2f, 1.2f, 1.2f);
            }
        }

        public override void OnButtonClick(GameObject button)
        {
            if (State != null)
                State.HandleClick(button);
        }

        public override void OnButtonDrag(GameObject button, Vector2 delta)
        {
            if (State != null)
                State.HandleDrag(button, delta);
        }

        public override void OnButtonPress(GameObject button, bool pressed)
        {
            if (State != null)
                State.HandlePress(button, pressed);
        }
    }
}
