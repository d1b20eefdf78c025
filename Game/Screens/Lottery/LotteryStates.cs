using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Values handed to a state on entry, under fixed keys; the first value of a key stays.
    public class LotteryParams
    {
        public const string ItemKey = "item";
        public const string PositionKey = "position";

        readonly Dictionary<string, object> mValues = new Dictionary<string, object>();

        public void Set(string key, object value)
        {
            if (key != null && value != null && !mValues.ContainsKey(key))
                mValues.Add(key, value);
        }

        public object Get(string key)
        {
            object value;
            return key != null && mValues.TryGetValue(key, out value) ? value : null;
        }

        public static LotteryParams With(string key, object value)
        {
            var p = new LotteryParams();
            p.Set(key, value);
            return p;
        }
    }

    public class LotteryStateArgs
    {
        public readonly LotteryScreen Screen;
        public readonly LotteryParams Params;

        public LotteryStateArgs(LotteryScreen screen, LotteryParams parameters)
        {
            Screen = screen;
            Params = parameters;
        }
    }

    // One state of the lottery screen; the screen forwards its touches and frames to the current one.
    public abstract class LotteryState
    {
        protected LotteryScreen Screen;

        protected virtual void OnPress(GameObject obj, bool pressed) { }
        protected virtual void OnDrag(GameObject obj, Vector2 delta) { }
        protected virtual void OnClick(GameObject obj) { }
        protected virtual void OnExit() { Screen = null; }
        protected virtual void OnUpdate() { }
        protected abstract void OnEnter(LotteryStateArgs args);

        public void HandleClick(GameObject obj) { if (Screen != null) OnClick(obj); }
        public void HandleDrag(GameObject obj, Vector2 delta) { if (Screen != null) OnDrag(obj, delta); }
        public void HandlePress(GameObject obj, bool pressed) { if (Screen != null) OnPress(obj, pressed); }
        public void HandleEnter(LotteryStateArgs args) { Screen = args.Screen; OnEnter(args); }
        public void HandleExit() { if (Screen != null) OnExit(); }
        public void HandleUpdate() { if (Screen != null) OnUpdate(); }

        protected static void PlaySound(string sound)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            Camera main = Camera.main;
            if (sounds != null && main != null)
                sounds.PlayAtDefault(sound, main.transform.position);
        }

        public static void ShowBox(IMessageBoxHandler handler, string text, byte kind, MessageId id)
        {
            MessageBox box = MessageBox.Instance;
            if (box != null)
                box.Show(handler, text, kind, id);
            else
                Debug.LogError("lottery: no message box for " + text);
        }

        public static void HideBox()
        {
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }
    }

    public class LotteryIdleState : LotteryState, IMessageBoxHandler
    {
        // The box of a failed payment, which offers the shop.
        public const MessageId kPaymentBox = (MessageId)9;
        public const MessageId kReshuffleBox = MessageId.ConfirmReshuffle;
        const byte kQuestionBox = 3;
        const int kYes = 0;
        const int kPlayAchievement = 6;

        protected override void OnEnter(LotteryStateArgs args)
        {
            Screen.HideAllHighlights();
            Screen.SetLightMode(1);
            Screen.SetShown(Screen.StopButton, false);
            Screen.SetShown(Screen.RerollButton, true);
        }

        // Only a downward drag of the lever moves it.
        protected override void OnDrag(GameObject obj, Vector2 delta)
        {
            LotteryLever lever = Screen.Lever;
            if (lever == null || obj != lever.gameObject || delta.y >= 0f || lever.IsFullyPulled())
                return;
            lever.Drag(delta.y);
            if (lever.IsFullyPulled())
                PlaySound(GameLiterals.Lottery.LeverSound);
        }

        protected override void OnPress(GameObject obj, bool pressed)
        {
            LotteryLever lever = Screen.Lever;
            if (pressed || lever == null || obj != lever.gameObject)
                return;
            // A lever let go short of its bottom, or only tapped, plays nothing: the screen says how.
            if (!lever.IsPulled())
            {
                Screen.ShowLeverHint();
                return;
            }
            LotteryResult result = Screen.Machine.Play();
            if (!result.Success)
            {
                ShowBox(this, result.Message, 2, kPaymentBox);
                return;
            }
            PlaySound(GameLiterals.Lottery.PlaySound);
            AchievementManager.AddProgress(kPlayAchievement, 1, 0);
            FlowLog.Write("lottery: play paid on machine " + Screen.MachineIndex);
            Screen.ChangeState(LotteryScreen.SpinState);
        }

        protected override void OnClick(GameObject obj)
        {
            if (obj == null)
                return;
            if (obj == Screen.CloseButton)
            {
                LotteryScreen.LeaveLottery();
                return;
            }
            if (obj == Screen.RerollButton)
            {
                // Mithril is bought with money, so its reshuffle is asked first; the balance's is not.
                if (Screen.Machine is MithrilLotteryMachine)
                    ShowBox(this, LocalizationManager.Instance.GetText(GameLiterals.Lottery.RerollAskKey)
                            .Replace(GameLiterals.HudWidgets.PricePlaceholder, Screen.Machine.RerollPriceText()), kQuestionBox, kReshuffleBox);
                else
                    Reroll();
                return;
            }
            int widget = Screen.TierWidgetIndex(obj);
            if (widget < 0)
                return;
            ItemPickup reward = Screen.Machine.ClaimTierReward(widget + 2);
            if (reward != null)
                Screen.ChangeState(LotteryScreen.AwardState, LotteryParams.With(LotteryParams.ItemKey, reward));
        }

        void Reroll()
        {
            LotteryResult result = Screen.Machine.Reroll(1);
            if (result.Success)
                Screen.ShowPrizes();
            else
                ShowBox(this, result.Message, 2, kPaymentBox);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null)
                return;
            if (panel.MessageId == kReshuffleBox)
            {
                HideBox();
                // A screen left while the box was up has no machine to reshuffle.
                if (value == kYes && Screen != null)
                    Reroll();
                return;
            }
            if (panel.MessageId != kPaymentBox || value != 0)
                return;
            HideBox();
            ShopPanel.Refresh(0);
        }

        protected override void OnExit()
        {
            Screen.HideLeverHint();
            Screen.SetShown(Screen.StopButton, true);
            Screen.SetShown(Screen.RerollButton, false);
            base.OnExit();
        }
    }

    public class LotterySpinState : LotteryState
    {
        // The light starts at the last slot of the ring.
        const int kStartPosition = 11;

        LotterySpinSequencer Sequencer;
        int LastPosition;
        bool StopRequested;

        public LotterySpinSequencer CurrentSequencer { get { return Sequencer; } }

        protected override void OnEnter(LotteryStateArgs args)
        {
            Sequencer = new LotterySpinSequencer(Screen.SlotHighlightsA.Length);
            Sequencer.Start(kStartPosition, Screen.Machine.PickWinningPosition());
            Screen.SetLightMode(2);
            LastPosition = -1;
            StopRequested = false;
        }

        protected override void OnUpdate()
        {
            int p = Sequencer.CurrentPosition();
            Screen.ShowOnlyHighlight(p);
            if (p != LastPosition)
            {
                LastPosition = p;
                PlaySound(GameLiterals.Lottery.TickSound);
            }
            if (Sequencer.IsRunning)
                return;
            if (StopRequested)
                Screen.ChangeState(LotteryScreen.AwardState, LotteryParams.With(LotteryParams.ItemKey, Screen.Machine.CreatePrizeItem(p)));
            else
                Screen.ChangeState(LotteryScreen.RevealState, LotteryParams.With(LotteryParams.PositionKey, p.ToString()));
        }

        protected override void OnClick(GameObject obj)
        {
            if (obj == null || obj != Screen.StopButton)
                return;
            Sequencer.RequestStop();
            StopRequested = true;
        }
    }

    public class LotteryRevealState : LotteryState
    {
        public const double kBlinkAfterMs = 1000.0;
        public const double kAwardAfterMs = 3500.0;
        const float kBlinkRate = 50f;

        int Position;
        DateTime StartTime;
        bool Blinking;

        protected override void OnEnter(LotteryStateArgs args)
        {
            Screen.HideAllHighlights();
            string position = args.Params != null ? args.Params.Get(LotteryParams.PositionKey) as string : null;
            int parsed;
            if (position == null || !int.TryParse(position, out parsed))
            {
                Screen.ChangeState(LotteryScreen.IdleState);
                return;
            }
            Position = parsed;
            Screen.ShowHighlight(Position);
            StartTime = LotteryClock.Now();
            Blinking = false;
            Screen.SetLightMode(1);
        }

        protected override void OnUpdate()
        {
            double elapsed = (LotteryClock.Now() - StartTime).TotalMilliseconds;
            if (elapsed > kAwardAfterMs)
                Screen.ChangeState(LotteryScreen.AwardState, LotteryParams.With(LotteryParams.ItemKey, Screen.Machine.CreatePrizeItem(Position)));
            else if (elapsed > kBlinkAfterMs && !Blinking)
            {
                Blinking = true;
                Screen.SetHighlightBlinking(Position, true, kBlinkRate);
            }
        }

        protected override void OnExit()
        {
            Screen.SetHighlightBlinking(Position, false, kBlinkRate);
            base.OnExit();
        }
    }

    public class LotteryAwardState : LotteryState, IMessageBoxHandler, ItemDetailListener
    {
        public const MessageId kBagFullBox = (MessageId)30;

        protected override void OnEnter(LotteryStateArgs args)
        {
            var item = args.Params != null ? args.Params.Get(LotteryParams.ItemKey) as ItemPickup : null;
            if (item == null)
            {
                Debug.Log("lottery: nothing to award");
                Screen.ChangeState(LotteryScreen.IdleState);
                return;
            }
            Debug.Log("lottery: award of kind " + item.kind + ", grade " + item.quality);
            ItemData record = Give(item, this);
            FlowLog.Write("lottery: award " + (record != null ? record.GetDisplayName() : ""));
            GameApp.Instance.SaveAll();
            Screen.SetShown(Screen.AwardPanel, true);
            AwardPopup popup = Screen.AwardPanel != null ? Screen.AwardPanel.GetComponent<AwardPopup>() : null;
            if (popup != null)
                popup.Show(record, this);
        }

        public void OnItemAction()
        {
            OnAwardClosed();
        }

        // A won item into the bag; one the bag cannot take is not lost but waits beside the player,
        // with box 30 to say so. The item's object goes either way; its record stays.
        public static ItemData Give(ItemPickup item, IMessageBoxHandler handler)
        {
            ItemData record = item.data;
            if (item.CanCollect())
                item.Collect(false);
            else
            {
                ShowBox(handler, LocalizationManager.Instance.GetText(GameLiterals.ItemScreens.BagFull), 2, kBagFullBox);
                DropGenerator drops = GameApp.Instance.DropGenerator;
                if (drops != null)
                    drops.DropBesideHero(record);
            }
            TarneEngine.Object.Destroy(item.gameObject);
            return record;
        }

        // The balance machine asks once for the link, whichever answer comes.
        public void OnAwardClosed()
        {
            if (Screen == null)
                return;
            LotteryState next = LotteryScreen.IdleState;
            if (Screen.MachineIndex == 1 && !GameApp.Instance.profile.linkPromptDone)
                next = LotteryScreen.LinkPromptState;
            Screen.ChangeState(next);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel != null && panel.MessageId == kBagFullBox && value == 0)
                HideBox();
        }

        protected override void OnExit()
        {
            Screen.SetShown(Screen.AwardPanel, false);
            base.OnExit();
        }
    }

    public class LotteryLinkPromptState : LotteryState, IMessageBoxHandler
    {
        public const MessageId kLinkBox = (MessageId)48;
        const int kCredit = 100;

        protected override void OnEnter(LotteryStateArgs args)
        {
            string text = LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LotteryLinkPrompt)
                .Replace(GameLiterals.ScreenTexts.RewardAmount, kCredit.ToString());
            ShowBox(this, text, 3, kLinkBox);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel == null || panel.MessageId != kLinkBox || Screen == null)
                return;
            if (value == 0)
            {
                string link = GameConstants.ExternalLink;
                if (link.Length != 0)
                {
                    Application.OpenURL(link);
                    FlowLog.Write("lottery: web page opened");
                }
            }
            GameApp.Instance.profile.linkPromptDone = true;
            GameApp.Instance.SaveAll();
            HideBox();
            Screen.ChangeState(LotteryScreen.IdleState);
        }
    }
}
