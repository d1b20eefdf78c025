using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The screens' restrictions a lesson on an open screen holds: the screens' input, the status
    // bar's clicks and the open prop's parts. Whatever of them is gone when they are given back is
    // skipped.
    static class ScreenLessonLocks
    {
        public static void Hold(bool held, bool withProp)
        {
            GameScreenManager.Instance.InputLocked = held;
            PlayerStatusBar bar = PlayerStatusBar.Instance;
            if (bar != null)
                bar.ClicksDisabled = held;
            if (withProp && InteractiveProp.Current != null)
                InteractiveProp.Current.SetTutorialLock(held);
        }

        // The player data's protected counter, the unspent skill points the status bar shows: the
        // lessons on the screens wait for one to spend. Gold is not it.
        public static bool HasBalance()
        {
            PlayerData player = GameApp.Instance.playerData;
            return player != null && player.ProtectedCounter > 0;
        }
    }

    // Step 3: on an open screen, put an item into the sixth equipment place, then close every
    // screen with the close-all button. The arrows point at the grid until an item is picked, then
    // at the place, then at the button.
    public class CloseScreenTutorialHint : TutorialHint
    {
        public GameObject tapArrow;
        public GameObject waitArrow;
        public GameObject doneArrow;
        public float firstDelay = 1000f;
        public float secondDelay = 2000f;
        public float thirdDelay = 3000f;
        public bool arrowSwitched;
        GameObject mButton;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.CloseScreen; }

        protected override bool ShouldShow()
        {
            return IsTutorialDone(TutorialManager.TutorialType.PressControl) && !IsTutorialDone(TutorialManager.TutorialType.CloseScreen)
                && CloseAllButton.Instance != null;
        }

        static bool SlotFilled()
        {
            PlayerData player = GameApp.Instance.playerData;
            return player != null && player.itemBag != null && player.itemBag.SixthSlotFilled;
        }

        protected override void OnShown()
        {
            Switch(tapArrow, true);
            Switch(waitArrow, false);
            Switch(doneArrow, false);
            CloseAllButton close = CloseAllButton.Instance;
            mButton = close != null ? close.Button : null;
            if (mButton != null)
                UiEventListener.Get(mButton).onClick += OnCloseClicked;
            arrowSwitched = false;
            ScreenLessonLocks.Hold(true, true);
        }

        void OnCloseClicked(GameObject button)
        {
            if (!SlotFilled())
                return;
            completeRequested = true;
            GameScreenManager.Instance.CloseAll();
        }

        protected override void UpdateShown()
        {
            if (SlotFilled())
            {
                Switch(tapArrow, false);
                Switch(waitArrow, false);
                Switch(doneArrow, true);
                return;
            }
            Switch(doneArrow, false);
            if (ItemSlot.Selected != null)
                arrowSwitched = true;
            Switch(tapArrow, !arrowSwitched);
            Switch(waitArrow, arrowSwitched);
        }

        static void Switch(GameObject go, bool on)
        {
            if (go != null && go.activeSelf != on)
                go.SetActive(on);
        }

        protected override void ReleaseLocks()
        {
            if (mButton != null)
                UiEventListener.Get(mButton).onClick -= OnCloseClicked;
            mButton = null;
            ScreenLessonLocks.Hold(false, true);
        }
    }

    // Step 7: the bag button's attention animation, played again and again until step 8 is done,
    // its button pulsing at the start of each round; the step itself is done once step 8 is,
    // shown or not.
    public class AttentionLoopTutorialHint : TutorialHint
    {
        public TweenPlayer animationPlayer;
        ScalePulse mPulse;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.AttentionLoop; }

        protected override bool ShouldShow()
        {
            if (IsTutorialDone(TutorialManager.TutorialType.ScreenThree))
            {
                completeRequested = true;
                return false;
            }
            GameHudRoot root = GameHudRoot.Instance;
            return root != null && root.gameObject.activeSelf && ScreenLessonLocks.HasBalance();
        }

        protected override void OnShown()
        {
            GameHudRoot root = GameHudRoot.Instance;
            HudControlPanel panel = root != null ? root.ControlPanel : null;
            GameObject bag = panel != null ? panel.PlainObject2 : null;
            animationPlayer = bag != null ? bag.GetComponent<TweenPlayer>() : null;
            mPulse = bag != null ? bag.GetComponent<ScalePulse>() : null;
            PlayRound();
        }

        void PlayRound()
        {
            if (mPulse != null)
                mPulse.Pulse();
            if (animationPlayer != null)
                animationPlayer.PlayForwardThen(OnLoopFinished);
        }

        void OnLoopFinished()
        {
            if (!IsTutorialDone(TutorialManager.TutorialType.ScreenThree) && animationPlayer != null)
                PlayRound();
        }

        protected override void UpdateShown()
        {
            GameHudRoot root = GameHudRoot.Instance;
            if (root != null && !root.gameObject.activeSelf)
                Rearm();
        }

        // The hint waits in hiding until the step is done: without this poll a shown hint would
        // never see step 8 finish it.
        protected override void Update()
        {
            if (isShown && !isDone && IsTutorialDone(TutorialManager.TutorialType.ScreenThree))
                completeRequested = true;
            base.Update();
        }
    }

    // Step 8: screen 3 opened with something to spend: the screens held for one frame, then done.
    public class ScreenThreeTutorialHint : TutorialHint
    {
        public const int kScreen = 3;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.ScreenThree; }

        protected override bool ShouldShow()
        {
            return !IsTutorialDone(TutorialManager.TutorialType.ScreenThree) && ScreenTabs.SelectedScreen == kScreen
                && ScreenShown() && ScreenLessonLocks.HasBalance();
        }

        // A screen of the flow shows the close-all button; screen 3, the skill tree, opens over the
        // play outside the flow with a close button of its own, and counts once the menus' strip
        // stands over it: the step's end gives the strip's restrictions back.
        static bool ScreenShown()
        {
            return CloseAllButton.Instance != null || (SkillTreePanel.instance != null && ScreenTabs.Instance != null);
        }

        protected override void OnShown()
        {
            ScreenLessonLocks.Hold(true, false);
        }

        protected override void UpdateShown()
        {
            completeRequested = true;
        }

        protected override void ReleaseLocks()
        {
            ScreenLessonLocks.Hold(false, false);
        }
    }
}
