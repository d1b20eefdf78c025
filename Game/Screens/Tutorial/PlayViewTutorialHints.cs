using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The play view's hints fence the player in while shown: the HUD's controls locked (all, or all
    // but the step's own), the main camera's touch blocker on, some of the controller's actions
    // off. Everything is given back when the step is done or the hint goes away.
    public abstract class PlayViewTutorialHint : TutorialHint
    {
        protected static HudControlPanel Panel
        {
            get { return GameHudRoot.Instance != null ? GameHudRoot.Instance.ControlPanel : null; }
        }

        protected static LocalHero Hero
        {
            get { return GameApp.Instance.worldState != null ? GameApp.Instance.worldState.LocalPlayer : null; }
        }

        protected static PlayerInputController Controller
        {
            get { return Hero != null ? Hero.controller : null; }
        }

        protected static void SetBlocker(bool on)
        {
            Camera main = Camera.main;
            Transform child = main != null ? main.transform.Find(GameLiterals.InputBlocker) : null;
            Collider blocker = child != null ? child.GetComponent<Collider>() : null;
            if (blocker != null)
                blocker.enabled = on;
        }

        // The level's start makes the hints before the world's start-up opens the HUD: a hint
        // shown earlier would fence nothing in.
        protected override bool CanShow()
        {
            return GameHudRoot.Instance != null && Panel != null && Hero != null;
        }

        // Locks the controls but the given ones; false with no HUD, when the hint leaves it alone.
        protected static bool Fence(params int[] allowed)
        {
            HudControlPanel panel = Panel;
            if (GameHudRoot.Instance == null || panel == null)
                return false;
            if (allowed.Length == 0)
                panel.LockAll();
            else
                panel.LockAllExcept(allowed);
            SetBlocker(true);
            return true;
        }

        protected override void ReleaseLocks()
        {
            HudControlPanel panel = Panel;
            if (GameHudRoot.Instance == null || panel == null)
                return;
            panel.UnlockAll();
            SetBlocker(false);
        }

        const string kDesktopForm = ".desktop";

        // Off the handheld devices there is no stick to drag: the step's text takes its keyboard
        // and mouse form ("KEY.desktop") where the language has one.
        public void UseTextFor(RuntimePlatform platform)
        {
            if (platform == RuntimePlatform.IPhonePlayer || platform == RuntimePlatform.Android || hintObject == null)
                return;
            LocalizedLabel label = hintObject.GetComponentInChildren<LocalizedLabel>();
            if (label == null || string.IsNullOrEmpty(label.Key) || label.Key.EndsWith(kDesktopForm))
                return;
            string key = label.Key + kDesktopForm;
            if (!LocalizationManager.Instance.texts.ContainsKey(key))
                return;
            label.SetKey(key);
        }

        // The hint teaches the play view: a screen, a dialogue or the game menu opened over it (the
        // item screens' buttons and keys are none of the fenced controls) hides its bubble until it
        // closes, so that no step's text lies over the screen's own controls.
        protected override void Update()
        {
            base.Update();
            if (!isShown || isDone || hintObject == null)
                return;
            bool overPlayView = !GameMenuKey.ScreenOrMenuOpen();
            if (hintObject.activeSelf != overPlayView)
                hintObject.SetActive(overPlayView);
        }
    }

    // Step 0: walk more than 6 units in all.
    public class MoveTutorialHint : PlayViewTutorialHint
    {
        public const float kDistance = 6f;

        public Vector3 lastPosition;
        public float distance;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.Move; }
        protected override bool ShouldShow() { return !IsTutorialDone(TutorialManager.TutorialType.Move); }

        protected override void OnShown()
        {
            PlayerInputController controller = Controller;
            if (controller != null)
            {
                controller.LookEnabled = false;
                controller.AttackEnabled = false;
            }
            Fence();
            UseTextFor(Application.platform);
            lastPosition = Hero != null ? Hero.Position : Vector3.zero;
            distance = 0f;
        }

        protected override void UpdateShown()
        {
            if (Hero == null)
                return;
            Vector3 position = Hero.Position;
            distance += Vector3.Distance(position, lastPosition);
            lastPosition = position;
            if (distance > kDistance)
                completeRequested = true;
        }

        protected override void ReleaseLocks()
        {
            PlayerInputController controller = Controller;
            if (controller != null)
            {
                controller.LookEnabled = true;
                controller.AttackEnabled = true;
            }
            base.ReleaseLocks();
        }
    }

    // Step 1: turn the view more than 60 degrees in all.
    public class LookTutorialHint : PlayViewTutorialHint
    {
        public const float kAngle = 60f;

        public Vector3 lastForward;
        public float angle;

        static Vector3 Forward()
        {
            Camera main = Camera.main;
            return main != null ? main.transform.forward : Vector3.forward;
        }

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.Look; }

        protected override bool ShouldShow()
        {
            return IsTutorialDone(TutorialManager.TutorialType.Move) && !IsTutorialDone(TutorialManager.TutorialType.Look);
        }

        protected override void OnShown()
        {
            if (Controller != null)
                Controller.AttackEnabled = false;
            Fence();
            UseTextFor(Application.platform);
            lastForward = Forward();
            angle = 0f;
        }

        protected override void UpdateShown()
        {
            Vector3 forward = Forward();
            angle += Vector3.Angle(forward, lastForward);
            lastForward = forward;
            if (angle > kAngle)
                completeRequested = true;
        }

        protected override void ReleaseLocks()
        {
            if (Controller != null)
                Controller.AttackEnabled = true;
            base.ReleaseLocks();
        }
    }

    // A hint that points at one button and listens to its presses.
    public abstract class PointedButtonTutorialHint : PlayViewTutorialHint
    {
        public GameObject target;
        public GameObject pointer;

        protected void Point(GameObject button)
        {
            target = button;
            if (target == null)
                return;
            UiEventListener.Get(target).onPress += OnTargetPress;
            if (pointer != null)
                pointer.transform.localPosition = target.transform.localPosition;
        }

        protected abstract void OnTargetPress(GameObject go, bool pressed);
    }

    // Step 2: press control 6, with the hero held still.
    public class PressControlTutorialHint : PointedButtonTutorialHint
    {
        public const int kControl = 6;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.PressControl; }

        protected override bool ShouldShow()
        {
            return IsTutorialDone(TutorialManager.TutorialType.Look) && !IsTutorialDone(TutorialManager.TutorialType.PressControl);
        }

        protected override void OnShown()
        {
            if (Controller != null)
                Controller.MovementLocked = true;
            if (Fence(kControl))
                Point(Panel.GetControlObject(kControl));
        }

        // A press or a release alike.
        protected override void OnTargetPress(GameObject go, bool pressed)
        {
            completeRequested = true;
        }

        protected override void ReleaseLocks()
        {
            if (Controller != null)
                Controller.MovementLocked = false;
            base.ReleaseLocks();
        }
    }

    // Step 4: hold the stick panel's button (the second stick, the attack zone) and let go.
    public class HoldButtonTutorialHint : PointedButtonTutorialHint
    {
        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.HoldButton; }

        protected override bool ShouldShow()
        {
            return IsTutorialDone(TutorialManager.TutorialType.CloseScreen) && !IsTutorialDone(TutorialManager.TutorialType.HoldButton);
        }

        protected override void OnShown()
        {
            if (!Fence())
                return;
            StickLayout sticks = GameHudRoot.Instance.StickPanel;
            Point(sticks != null && sticks.SecondStick != null ? sticks.SecondStick.gameObject : null);
        }

        // The release counts; the press alone does not.
        protected override void OnTargetPress(GameObject go, bool pressed)
        {
            if (!pressed)
                completeRequested = true;
        }
    }
}

namespace TarneGame
{
    // Step 9: open screen 1 from the tab bar, its button the only control left.
    public class OpenScreenTutorialHint : PlayViewTutorialHint
    {
        public const int kControl = 16;
        public const int kScreen = 1;

        public GameObject target;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.OpenScreen; }

        // The hub is both where the first steps are taught and a level another follows: without
        // waiting for step 8 this hint would fence the hero in while step 0 asks him to walk.
        protected override bool ShouldShow()
        {
            if (GameApp.Instance.worldState == null || IsTutorialDone(TutorialManager.TutorialType.OpenScreen)
                || !IsTutorialDone(TutorialManager.TutorialType.ScreenThree))
                return false;
            LocalHero hero = Hero;
            LevelConfig level = hero != null ? hero.GetCurrentLevelConfig() : null;
            return level != null && level.nextLevelId != level.levelId;
        }

        protected override void OnShown()
        {
            if (Controller != null)
                Controller.MovementLocked = true;
            if (!Fence(kControl))
                return;
            // The button of the one control left free: our panel's fifteenth field holds the Bag.
            target = Panel.GetControlObject(kControl);
            if (target != null)
                UiEventListener.Get(target).onPress += (go, pressed) => { };
        }

        protected override void UpdateShown()
        {
            if (ScreenTabs.SelectedScreen == kScreen)
                completeRequested = true;
        }

        protected override void ReleaseLocks()
        {
            if (Controller != null)
                Controller.MovementLocked = false;
            base.ReleaseLocks();
        }
    }

    // Step 10: three pages turned by taps, then the reward question. A declined question is asked
    // again at the next tap, so the player is never left fenced in.
    public class RewardPagesTutorialHint : PlayViewTutorialHint, IMessageBoxHandler
    {
        public const int kReward = 100;

        public TweenPlayer pageOne;
        public TweenPlayer pageTwo;
        public TweenPlayer pageThree;
        public UiLabel pageLabel;
        [System.NonSerialized] public TweenPlayer currentPage;
        public bool pagesFinished;
        // The question is up; a tap meanwhile belongs to the box.
        public bool questionOpen;
        // A finger put down (or the mouse pressed) since the question was last answered: only such
        // a tap asks again, never the release of the one that answered it.
        bool mPressedSinceAnswer;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.RewardPages; }

        protected override bool ShouldShow()
        {
            return IsTutorialDone(TutorialManager.TutorialType.OpenScreen) && !IsTutorialDone(TutorialManager.TutorialType.RewardPages)
                && UserStateHUD.Instance.GetEnemyTargets().Count > 0 && CloseAllButton.Instance == null;
        }

        protected override void OnShown()
        {
            if (Controller != null)
                Controller.MovementLocked = true;
            Fence();
            SetLabel(GameLiterals.Tutorial.PageOne);
            pagesFinished = false;
            questionOpen = false;
            SetActive(pageTwo, false);
            SetActive(pageThree, false);
            currentPage = pageOne;
        }

        static void SetActive(TweenPlayer page, bool on)
        {
            if (page != null)
                page.gameObject.SetActive(on);
        }

        void SetLabel(string key)
        {
            if (pageLabel != null)
                pageLabel.text = LocalizationManager.Instance.GetText(key);
        }

        // A finger lifted; off the devices the mouse button's release as well.
        static bool Tapped()
        {
            if (Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Ended)
                return true;
            RuntimePlatform platform = Application.platform;
            return platform != RuntimePlatform.IPhonePlayer && platform != RuntimePlatform.Android && Input.GetMouseButtonUp(0);
        }

        static bool Pressed()
        {
            if (Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Began)
                return true;
            RuntimePlatform platform = Application.platform;
            return platform != RuntimePlatform.IPhonePlayer && platform != RuntimePlatform.Android && Input.GetMouseButtonDown(0);
        }

        // A declined question comes back with the next tap: the fence stays up until the reward is
        // taken, and a player left without the question would be held for good.
        protected override void UpdateShown()
        {
            if (pagesFinished && !questionOpen && Pressed())
                mPressedSinceAnswer = true;
            if (!Tapped())
                return;
            if (!pagesFinished)
            {
                if (currentPage != null)
                    currentPage.PlayForwardThen(OnPageTurned);
            }
            else if (!questionOpen && !completeRequested && mPressedSinceAnswer)
                AskForReward();
        }

        public void OnPageTurned()
        {
            if (currentPage == pageOne)
            {
                currentPage = pageTwo;
                SetActive(pageTwo, true);
                SetLabel(GameLiterals.Tutorial.PageTwo);
            }
            else if (currentPage == pageTwo)
            {
                currentPage = pageThree;
                SetActive(pageThree, true);
                SetLabel(GameLiterals.Tutorial.PageThree);
            }
            else if (currentPage == pageThree)
            {
                pagesFinished = true;
                if (pageLabel != null)
                    pageLabel.gameObject.SetActive(false);
                AskForReward();
            }
        }

        void AskForReward()
        {
            MessageBox box = MessageBox.Instance;
            if (box == null)
                return;
            questionOpen = true;
            mPressedSinceAnswer = false;
            string text = LocalizationManager.Instance.GetText(GameLiterals.Tutorial.RewardQuestion)
                .Replace(GameLiterals.Tutorial.RewardPlaceholder, kReward.ToString(System.Globalization.CultureInfo.InvariantCulture));
            box.Show(this, text, 2, MessageId.TutorialReward);
        }

        public void OnMessageBoxButton(MessageBoxPanel panel, int value)
        {
            if (panel != null && panel.MessageId == MessageId.TutorialReward)
            {
                questionOpen = false;
                mPressedSinceAnswer = false;
                if (value == 0)
                {
                    GameApp.Instance.profile.AddCapped(kReward);
                    GameApp.Instance.SaveAll();
                    completeRequested = true;
                }
            }
            if (MessageBox.Instance != null)
                MessageBox.Instance.Hide();
        }

        protected override void ReleaseLocks()
        {
            if (Controller != null)
                Controller.MovementLocked = false;
            base.ReleaseLocks();
        }
    }
}

namespace TarneGame
{
    // Step 5: tap the weapon slot, control 3, its sprite showing the first weapon's.
    public class WeaponSlotTutorialHint : PlayViewTutorialHint
    {
        public const int kControl = 3;

        public UiSprite slotSprite;
        public GameObject target;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.WeaponSlot; }

        protected override bool ShouldShow()
        {
            return IsTutorialDone(TutorialManager.TutorialType.HoldButton) && !IsTutorialDone(TutorialManager.TutorialType.WeaponSlot);
        }

        protected override void OnShown()
        {
            if (!Fence(kControl))
                return;
            target = Panel.GetControlObject(kControl);
            string[] sprites = UserStateHUD.Instance.BuildWeaponSlotSprites();
            if (slotSprite != null && sprites != null && sprites.Length > 0)
            {
                WeaponSlotStrip.SetIcon(slotSprite, sprites[0]);
            }
            if (target != null)
                UiEventListener.Get(target).onClick += go => completeRequested = true;
        }
    }

    // Step 6: switch the weapon; the arrows point at the slot or the switch as the HUD shows them.
    public class WeaponSwitchTutorialHint : PlayViewTutorialHint
    {
        static readonly int[] kControls = { 3, 9 };

        public GameObject arrowA;
        public GameObject arrowB;
        public int startWeapon;

        public override TutorialManager.TutorialType GetTutorialType() { return TutorialManager.TutorialType.WeaponSwitch; }

        protected override bool ShouldShow()
        {
            return IsTutorialDone(TutorialManager.TutorialType.WeaponSlot) && !IsTutorialDone(TutorialManager.TutorialType.WeaponSwitch);
        }

        static int SelectedWeapon()
        {
            LocalHero hero = Hero;
            return hero != null ? hero.items.IndexOf(hero.currentWeapon) : -1;
        }

        protected override void OnShown()
        {
            Fence(kControls);
            Show(arrowA, false);
            startWeapon = SelectedWeapon();
        }

        protected override void UpdateShown()
        {
            if (SelectedWeapon() != startWeapon)
            {
                completeRequested = true;
                return;
            }
            bool slotOpen = UserStateHUD.Instance.SharedFlag;
            Show(arrowA, slotOpen);
            Show(arrowB, !slotOpen);
        }

        static void Show(GameObject arrow, bool on)
        {
            if (arrow != null && arrow.activeSelf != on)
                arrow.SetActive(on);
        }
    }
}
