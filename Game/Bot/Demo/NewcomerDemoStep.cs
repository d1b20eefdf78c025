using System.Collections;
using TarneEngine;
using TarneKits.Widgets;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame.Bot
{
    // The newcomer leg's player (setting demo.newcomer 1): a character made on a first launch is
    // taught by the tutorial's hints in the World hub, and this step does what each hint asks, as
    // a new player does it, by touches on what the hint points at: the move stick walked, the view
    // dragged, the pointed button tapped, the bag opened, an armour dragged onto the sixth place
    // and the screens closed, the attack zone held and let go, the weapon slot tapped and another
    // weapon picked, then the Skills button the hint pulses tapped, which opens the skill tree,
    // and the tree's tab strip, free once step 8 is done: its current tab, then its back tab; then
    // the HUD's Shop, which opens the shop as the main screen, and the shop's lesson: an item
    // bought, the offers refreshed, the armoury's Sell and the bag page's button, a bag item sold
    // on the shop page and bought back from the buy-back list, and the close-all button. The
    // reward pages' step waits for foes on the HUD, which the hub has none of: once the hub's
    // lesson is over the demo's portal walk takes her to Area1, where she walks north into the
    // spawn area; as its foes show the pages come up, and three taps turn them to the reward's
    // question, whose OK takes the Mithril. It tells each hint as it shows and each step as it
    // ends, and passes over the steps no hint of the tutorial teaches. It outlives the level
    // loads, as the launch's other steps do.
    public sealed class NewcomerDemoStep : MonoBehaviour
    {
        // Seconds a hint is given to show, and a step to end once its touches are in.
        const float kShowSeconds = 20f;
        const float kDoneSeconds = 12f;
        // Frames a screen is given to lay out and draw before the finger reaches for it.
        const int kSettleFrames = 40;
        // The move stick's push (canvas points up from its centre, inside its 60-point radius) and
        // the look drag's span over the right half, in canvas points.
        const float kStickPush = 50f;
        static readonly Vector2 kLookFrom = new Vector2(560f, 300f), kLookTo = new Vector2(760f, 300f);
        const float kLookSeconds = 1f;
        const float kHoldSeconds = 0.5f;
        const float kDragSeconds = 0.5f;
        // The fingers: the left thumb on the stick, the right one everywhere else.
        const int kLeftThumb = 0;
        const int kRightThumb = 1;
        // The HUD's controls the hints point at: the screens' button, the weapon slot, the first
        // weapon button and Skills.
        const int kPressedControl = 6;
        const int kWeaponSlotControl = 3;
        const int kWeaponControl = 9;
        const int kSkillsControl = 18;
        // The HUD's Log, which opens screen 1, the quests.
        const int kLogControl = 16;
        const string kLog = "newcomer: ";
        public const string MoveShot = "Newcomer-move.png";
        public const string SixthPlaceShot = "Newcomer-sixth-place.png";
        public const string SkillsShot = "Newcomer-skills-pulse.png";
        public const string SkillTreeShot = "Newcomer-skill-tree.png";
        public const string ShopLessonShot = "Newcomer-shop-lesson.png";
        public const string QuestsShot = "Newcomer-quests.png";
        public const string RewardPagesShot = "Newcomer-reward-pages.png";
        // The field the portal leads to, and the way from its arrival round the low cover and the
        // explore spots into the spawn area's south edge.
        const string kField = "Area1";
        static readonly Vector3[] kIntoSpawnArea = { new Vector3(4f, 0f, -11f), new Vector3(4f, 0f, 2f), new Vector3(0f, 0f, 7f) };
        // Where a tap turns a page: any finger lifted does, so the middle of the view, where the
        // blocker keeps it from the world and no control of the HUD lies (the level map's lies
        // under the pages).
        static readonly Vector2 kPageTap = new Vector2(480f, 320f);
        // Taps at most for the three pages: the thumb lifted off the stick as the pages came up
        // may have turned the first.
        const int kMostPageTaps = 4;

        bool mFailed;

        // Set once the hub's steps are taught: the demo's portal walk waits for it.
        public static bool HubLessonDone { get; private set; }

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoNewcomer, "0") == "1"; }
        }

        void Start()
        {
            HubLessonDone = false;
            if (Enabled)
                StartCoroutine(Lesson());
            else
                enabled = false;
        }

        static bool IsDone(Step step)
        {
            return TutorialManager.Instance.IsStepDone(step);
        }

        // The hint of the tutorial's instance that teaches the step, or null.
        static TutorialHint HintOf(Step step)
        {
            GameObject root = TutorialManager.Instance.tutorialRoot;
            if (root == null)
                return null;
            foreach (TutorialHint hint in root.GetComponentsInChildren<TutorialHint>(true))
                if (hint.GetTutorialType() == step)
                    return hint;
            return null;
        }

        void Fail(string why)
        {
            if (!mFailed)
                FlowLog.Write(kLog + "failed: " + why);
            mFailed = true;
        }

        // Counted on the real clock: the shop's screen stops the game's time.
        IEnumerator WaitFor(System.Func<bool> met, float seconds, string what)
        {
            float until = Time.realtimeSinceStartup + seconds;
            while (!met() && Time.realtimeSinceStartup < until)
                yield return null;
            if (!met())
                Fail(what + ", not by " + Time.realtimeSinceStartup.ToString("0.0") + " s");
        }

        static IEnumerator Frames(int frames)
        {
            for (int i = 0; i < frames; ++i)
                yield return null;
        }

        static GameObject Control(int control)
        {
            foreach (HudControlButton button in FindObjectsOfType(typeof(HudControlButton)))
                if (button.control == control && button.gameObject.activeInHierarchy)
                    return button.gameObject;
            return null;
        }

        // A tap on the object's centre as the player sees it; false (and the run failed) when it
        // is not on the screen.
        IEnumerator TapOn(GameObject target, string what)
        {
            Vector2 at;
            if (!BotScreen.CentreOf(target, out at))
            {
                Fail(what + " is not on the screen");
                yield break;
            }
            FlowLog.Write(kLog + "tapping " + what);
            yield return StartCoroutine(BotGestures.Tap(kRightThumb, at));
        }

        // The pointed refresh button, and the restock's question it asks when her Mithril covers
        // the price, answered yes.
        IEnumerator Restock()
        {
            yield return StartCoroutine(TapOn(Shop.refreshButtonObject, "the shop's refresh button"));
            yield return StartCoroutine(Frames(kSettleFrames / 2));
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            if (mFailed || panel == null || !panel.gameObject.activeInHierarchy || panel.MessageId != MessageId.Message26)
                yield break;
            yield return StartCoroutine(TapOn(DefeatDemoStep.ButtonOf(panel, 0), "the restock question's yes"));
        }

        // As a player waits for the pointed button to take touches: the hint unlocks it a frame or
        // so after it shows.
        IEnumerator TapOnceTouchable(GameObject target, string what)
        {
            Collider touch = target != null ? target.GetComponent<Collider>() : null;
            yield return StartCoroutine(WaitFor(() => touch != null && touch.enabled, 3f, what + " touchable"));
            yield return StartCoroutine(Frames(kSettleFrames / 4));
            if (!mFailed)
                yield return StartCoroutine(TapOn(target, what));
        }

        IEnumerator Lesson()
        {
            yield return StartCoroutine(WaitFor(() => WorldSceneController.IsReady && GameHudRoot.Instance != null
                && TutorialManager.Instance.tutorialRoot != null, 60f, "the World hub with the tutorial's hints"));
            if (mFailed)
                yield break;
            LocalHero hero = GameApp.Instance.GetWorldState().LocalPlayer;
            FlowLog.Write(kLog + hero.data.record.name + " at level " + hero.data.record.level + " with " + hero.data.GetGold()
                          + " gold in " + Application.loadedLevelName + ", the tutorial's hints up");
            for (int i = 0; i < TutorialManager.kStepCount && !mFailed; ++i)
            {
                var step = (Step)i;
                if (IsDone(step))
                    continue;
                TutorialHint hint = HintOf(step);
                if (hint == null)
                {
                    FlowLog.Write(kLog + "the tutorial teaches no step " + i + ": passed over");
                    continue;
                }
                if (step == Step.RewardPages)
                    continue;
                // Step 3's hint waits for a screen to be open, and step 8's for screen 3 itself: their
                // touches come first. Step 7's stays up until step 8 is done, which the Skills
                // button it pulses leads to.
                if (step == Step.CloseScreen)
                    yield return StartCoroutine(BagFromMenu());
                if (step == Step.ItemShop11)
                    yield return StartCoroutine(OpenShop());
                if (step != Step.AttentionLoop && step != Step.ScreenThree && !mFailed)
                {
                    yield return StartCoroutine(WaitFor(() => hint.isShown || IsDone(step), kShowSeconds, "step " + i + "'s hint"));
                    if (mFailed)
                        break;
                    InteractiveProp prop = InteractiveProp.Current;
                    FlowLog.Write(kLog + "step " + i + " shown: " + hint.GetType().Name + (prop != null && prop.tutorialLocked ? ", the lesson locks " + prop.name : ""));
                }
                yield return StartCoroutine(Play(step, hint, hero));
                if (mFailed)
                    break;
                yield return StartCoroutine(WaitFor(() => IsDone(step), kDoneSeconds, "step " + i + " done"));
                if (!mFailed)
                    FlowLog.Write(kLog + "step " + i + " done");
            }
            if (!mFailed && ItemShopScreen.Instance != null)
                yield return StartCoroutine(CloseShop());
            if (!mFailed && !IsDone(Step.RewardPages) && HintOf(Step.RewardPages) != null)
                yield return StartCoroutine(RewardPages());
            if (!mFailed)
                FlowLog.Write(kLog + "done, steps " + DoneSteps() + " learned");
        }

        // Step 10 in the field: the level the portal leads to puts the tutorial's hints up again for
        // it; the spawn area's foes bring the pages up, each tap turns one, and the question's OK
        // pays the reward.
        IEnumerator RewardPages()
        {
            HubLessonDone = true;
            FlowLog.Write(kLog + "step 10 waits for foes on the HUD: through the hub's portal to " + kField);
            yield return StartCoroutine(WaitFor(() => Application.loadedLevelName == kField && WorldSceneController.IsReady
                                                && GameHudRoot.Instance != null, 90f, kField + " through the portal"));
            if (mFailed)
                yield break;
            TutorialHint hint = HintOf(Step.RewardPages);
            if (hint == null)
            {
                Fail("no tutorial hints in " + kField + " for the reward pages");
                yield break;
            }
            LocalHero hero = GameApp.Instance.GetWorldState().LocalPlayer;
            StickWalk thumbs = GetComponent<StickWalk>();
            if (thumbs == null)
                thumbs = gameObject.AddComponent<StickWalk>();
            var way = new Vector3[kIntoSpawnArea.Length];
            for (int i = 0; i < way.Length; ++i)
                way[i] = new Vector3(kIntoSpawnArea[i].x, hero.Position.y, kIntoSpawnArea[i].z);
            FlowLog.Write(kLog + "in " + kField + ", walking north into the spawn area");
            thumbs.WalkAlong(way, 1f);
            yield return StartCoroutine(WaitFor(() => hint.isShown || !thumbs.Walking, 40f, "step 10's hint on the way into the spawn area"));
            thumbs.LetGo();
            yield return StartCoroutine(WaitFor(() => hint.isShown, 10f, "step 10's hint as the spawn area's foes show"));
            if (mFailed)
                yield break;
            var pages = (RewardPagesTutorialHint)hint;
            FlowLog.Write(kLog + "step 10 shown: " + hint.GetType().Name + " with " + UserStateHUD.Instance.GetEnemyTargets().Count + " foes on the HUD");
            yield return StartCoroutine(Frames(kSettleFrames));
            bool shot = false;
            for (int tap = 0; tap < kMostPageTaps && !pages.pagesFinished && !mFailed; ++tap)
            {
                if (!shot && pages.currentPage == pages.pageTwo)
                {
                    shot = true;
                    Application.CaptureScreenshot(RewardPagesShot);
                    FlowLog.Write(kLog + "the second page up (" + RewardPagesShot + ")");
                    yield return StartCoroutine(Frames(2));
                }
                TweenPlayer turned = pages.currentPage;
                FlowLog.Write(kLog + "turning the page \"" + pages.pageLabel.text + "\"");
                yield return StartCoroutine(BotGestures.Tap(kRightThumb, BotInput.Canvas(kPageTap.x, kPageTap.y)));
                yield return StartCoroutine(WaitFor(() => pages.currentPage != turned || pages.pagesFinished, 5f, "the page turned"));
                yield return StartCoroutine(Frames(kSettleFrames / 2));
            }
            if (!pages.pagesFinished)
                Fail("the reward pages not read in " + kMostPageTaps + " taps");
            MessageBox box = MessageBox.Instance;
            yield return StartCoroutine(WaitFor(() => box != null && box.Exists() && box.GetMessageId() == MessageId.TutorialReward, 5f, "the reward's question"));
            if (mFailed)
                yield break;
            yield return StartCoroutine(Frames(kSettleFrames / 2));
            int before = GameApp.Instance.profile.GetValue();
            FlowLog.Write(kLog + "the question up at frame " + Time.frameCount);
            yield return StartCoroutine(TapOn(BoxButton(box, 0), "the question's OK"));
            yield return StartCoroutine(WaitFor(() => IsDone(Step.RewardPages), kDoneSeconds, "step 10 done"));
            if (!mFailed)
                FlowLog.Write(kLog + "step 10 done at frame " + Time.frameCount + ": the reward pages read, " + before + " -> "
                              + GameApp.Instance.profile.GetValue() + " Mithril, the box " + (box.Exists() ? "still up: " + box.GetMessageId() : "closed"));
        }

        // The open panel's button of the value.
        static GameObject BoxButton(MessageBox box, int value)
        {
            return box == null || box.Current == null ? null : DefeatDemoStep.ButtonOf(box.Current, value);
        }

        static string DoneSteps()
        {
            var done = new System.Text.StringBuilder();
            for (int i = 0; i < TutorialManager.kStepCount; ++i)
                if (IsDone((Step)i))
                    done.Append(done.Length > 0 ? "," : "").Append(i);
            return done.ToString();
        }

        IEnumerator Play(Step step, TutorialHint hint, LocalHero hero)
        {
            switch (step)
            {
                case Step.Move: return Walk(hint);
                case Step.Look: return Look();
                case Step.PressControl: return TapOn(Control(kPressedControl), "the pointed control " + kPressedControl);
                case Step.CloseScreen: return SixthPlace(hero);
                case Step.HoldButton: return HoldAttackZone();
                case Step.WeaponSlot: return TapOn(Control(kWeaponSlotControl), "the weapon slot, control " + kWeaponSlotControl);
                case Step.WeaponSwitch: return SwitchWeapon(hero);
                case Step.AttentionLoop: return SkillsButton(hint);
                case Step.ScreenThree: return SkillTree(Control(kSkillsControl));
                case Step.OpenScreen: return QuestsScreen(Control(kLogControl));
                case Step.ItemShop11: return PickThenTap(0, 0, Shop.lockTargetA, "Buy");
                case Step.ItemShop12: return Restock();
                case Step.ItemShop13: return ToPageThenTap(GameLiterals.ItemScreens.TutorialPageButton, 1, () => Shop.lockTargetC, "Sell");
                case Step.ItemShop14: return TapOnceTouchable(Shop.lockTargetD, "the bag page's button");
                case Step.ItemShop15: return ShopPageSale((ItemShopTutorialHint)hint);
                case Step.ItemShop16: return BuyBack((ItemShopTutorialHint)hint);
                default:
                    Fail("no touches known for step " + (int)step + "'s " + hint.GetType().Name);
                    return Frames(1);
            }
        }

        // Where the HUD's widget camera puts an object, drawn or not: the move stick floats under
        // the thumb, and shows only where touches cannot move it.
        static bool PlaceOf(GameObject go, out Vector2 at)
        {
            at = Vector2.zero;
            WidgetCamera view = go == null ? null : WidgetCamera.FindCameraForLayer(go.layer);
            if (view == null || view.cachedCamera == null)
                return false;
            Vector3 point = view.cachedCamera.WorldToScreenPoint(go.transform.position);
            at = new Vector2(point.x, point.y);
            return point.x >= 0f && point.y >= 0f && point.x <= Screen.width && point.y <= Screen.height;
        }

        // The left thumb comes down on the move stick's place, pushes it up and keeps it there
        // until the step is done.
        IEnumerator Walk(TutorialHint hint)
        {
            yield return StartCoroutine(Frames(2));
            Application.CaptureScreenshot(MoveShot);
            FlowLog.Write(kLog + "the move hint drawn (" + MoveShot + ")");
            StickLayout sticks = GameHudRoot.Instance.StickPanel;
            Vector2 centre;
            if (sticks == null || sticks.FirstStick == null || !PlaceOf(sticks.FirstStick.gameObject, out centre))
            {
                Fail("the move stick's place is not on the screen");
                yield break;
            }
            float push = kStickPush * Screen.height / BotInput.CanvasHeight;
            FlowLog.Write(kLog + "walking by the move stick");
            BotGestures.Down(kLeftThumb, centre);
            yield return null;
            BotGestures.Move(kLeftThumb, centre + new Vector2(0f, push * 0.1f));
            yield return null;
            BotGestures.Move(kLeftThumb, centre + new Vector2(0f, push));
            float until = Time.time + kDoneSeconds;
            while (!IsDone(hint.GetTutorialType()) && Time.time < until)
                yield return null;
            BotGestures.Up(kLeftThumb, centre + new Vector2(0f, push));
            yield return null;
        }

        // Drags over the right half until the view has turned far enough.
        IEnumerator Look()
        {
            FlowLog.Write(kLog + "dragging the view round");
            for (int i = 0; i < 4 && !IsDone(Step.Look); ++i)
            {
                yield return StartCoroutine(BotGestures.Drag(kRightThumb, BotInput.Canvas(kLookFrom.x, kLookFrom.y),
                                                             BotInput.Canvas(kLookTo.x, kLookTo.y), kLookSeconds));
                yield return StartCoroutine(Frames(10));
            }
        }

        // The HUD's button of an item screen, tapped.
        IEnumerator TapItemScreenButton(int screen, string name)
        {
            ItemScreenButton found = null;
            foreach (ItemScreenButton button in FindObjectsOfType(typeof(ItemScreenButton)))
                if (button.screen == screen && button.gameObject.activeInHierarchy)
                    found = button;
            if (found == null)
                Fail("the HUD has no " + name);
            else
                yield return StartCoroutine(TapOn(found.gameObject, "the HUD's " + name));
        }

        // The hint waits for a screen with its close-all button: step 2's Menu opened the default
        // screen, the bag's equipment screen.
        IEnumerator BagFromMenu()
        {
            yield return StartCoroutine(WaitFor(() => EquipmentScreen.current != null && EquipmentScreen.current.IsOpen, 5f, "the bag's screen from Menu"));
            if (mFailed)
                yield break;
            FlowLog.Write(kLog + "Menu opened the default screen " + ScreenTabs.SelectedScreen + ", the bag's equipment screen");
            yield return StartCoroutine(Frames(kSettleFrames));
        }

        // On the bag's screen the first backpack item of the sixth place's section is dragged onto
        // that place; the close-all button then closes every screen.
        IEnumerator SixthPlace(LocalHero hero)
        {
            EquipmentScreen screen = EquipmentScreen.current;
            if (screen == null || screen.place5 == null)
            {
                Fail("the bag's screen has no sixth place");
                yield break;
            }
            ItemBag items = hero.data.itemBag;
            int slot = -1;
            for (int i = 0; i < items.slots.Count && slot < 0; ++i)
            {
                SlotEntry e = items.slots[i];
                if (e != null && e.data != null && e.data.bagSection == screen.place5.section
                    && e.data.level <= hero.data.record.level)
                    slot = i;
            }
            BackpackSlot widget = slot < 0 ? null : EquipDemoStep.SlotWidget(screen, slot);
            Vector2 from, to;
            if (widget == null || !BotScreen.CentreOf(widget.gameObject, out from) || !BotScreen.CentreOf(screen.place5.gameObject, out to))
            {
                Fail("no backpack item for the sixth place on the bag's screen");
                yield break;
            }
            FlowLog.Write(kLog + "dragging " + items.slots[slot].data.modelName + " from backpack slot " + slot + " onto the sixth place");
            yield return StartCoroutine(BotGestures.Drag(kRightThumb, from, to, kDragSeconds));
            yield return StartCoroutine(WaitFor(() => items.SixthSlotFilled, 3f, "the sixth place filled"));
            yield return StartCoroutine(Frames(kSettleFrames));
            if (mFailed)
                yield break;
            Application.CaptureScreenshot(SixthPlaceShot);
            FlowLog.Write(kLog + "the sixth place filled, the hint pointing at the close-all button (" + SixthPlaceShot + ")");
            CloseAllButton close = CloseAllButton.Instance;
            yield return StartCoroutine(TapOn(close != null ? close.Button : null, "the close-all button"));
        }

        IEnumerator HoldAttackZone()
        {
            StickLayout sticks = GameHudRoot.Instance.StickPanel;
            Vector2 at;
            if (sticks == null || sticks.SecondStick == null || !BotScreen.CentreOf(sticks.SecondStick.gameObject, out at))
            {
                Fail("the attack zone is not on the screen");
                yield break;
            }
            FlowLog.Write(kLog + "holding the attack zone, then letting go");
            yield return StartCoroutine(BotGestures.Hold(kRightThumb, at, kHoldSeconds));
        }

        // The first weapon button shows a weapon other than the one in hand: tapped, and again
        // should the swap not have taken.
        IEnumerator SwitchWeapon(LocalHero hero)
        {
            Weapon before = hero.currentWeapon;
            for (int i = 0; i < 3 && hero.currentWeapon == before && !IsDone(Step.WeaponSwitch); ++i)
            {
                yield return StartCoroutine(TapOn(Control(kWeaponControl), "the weapon button, control " + kWeaponControl));
                float until = Time.time + 2f;
                while (hero.currentWeapon == before && !IsDone(Step.WeaponSwitch) && Time.time < until)
                    yield return null;
            }
        }

        // Step 7 shows once there is a skill point to spend (a new character starts with one) and
        // pulses the Skills button; a tap on it opens
        // the skill tree, which is screen 3 of step 8, and step 8's end ends step 7 too.
        IEnumerator SkillsButton(TutorialHint hint)
        {
            yield return StartCoroutine(WaitFor(() => hint.isShown || IsDone(Step.AttentionLoop), kShowSeconds,
                "step 7's hint (" + GameApp.Instance.playerData.ProtectedCounter + " skill points)"));
            if (mFailed)
                yield break;
            FlowLog.Write(kLog + "step 7 shown: " + hint.GetType().Name);
            GameObject skills = Control(kSkillsControl);
            ScalePulse pulse = skills != null ? skills.GetComponent<ScalePulse>() : null;
            Transform face = pulse != null ? pulse.target.transform : null;
            yield return StartCoroutine(WaitFor(() => face != null && face.localScale.x < pulse.baseScale.x, 3f, "the Skills button's pulse"));
            if (mFailed)
                yield break;
            Application.CaptureScreenshot(SkillsShot);
            FlowLog.Write(kLog + "the Skills button pulses at " + face.localScale.x.ToString("0.00") + " of its size (" + SkillsShot + ")");
            yield return StartCoroutine(Frames(kSettleFrames));
            yield return StartCoroutine(SkillTree(skills));
        }

        // Skills tapped: the tree shows as screen 3 under the menus' tab strip, which is done a
        // frame after its hint shows; the strip's back tab shuts it.
        IEnumerator SkillTree(GameObject skills)
        {
            yield return StartCoroutine(TapOn(skills, "Skills, control " + kSkillsControl));
            yield return StartCoroutine(WaitFor(() => SkillTreePanel.instance != null, 5f, "the skill tree"));
            if (mFailed)
                yield break;
            yield return StartCoroutine(WaitFor(() => IsDone(Step.ScreenThree), kDoneSeconds, "step 8 done on the skill tree"));
            yield return StartCoroutine(Frames(kSettleFrames));
            if (mFailed)
                yield break;
            Application.CaptureScreenshot(SkillTreeShot);
            ScreenTabs strip = ScreenTabs.Instance;
            if (strip == null)
            {
                Fail("no tab strip over the skill tree");
                yield break;
            }
            FlowLog.Write(kLog + "step 8 done on the skill tree (" + SkillTreeShot + "), its tab strip up: " + strip.BlockedTabs.Length
                          + " tabs blocked, the screens' input " + (GameScreenManager.Instance.InputLocked ? "locked" : "free"));
            // Its tabs take taps again: the current screen's opens the expanded view, whose back tab
            // leaves the tree.
            yield return StartCoroutine(TapOn(QuestsTabsVisit.Tab(0), "the tab strip's current screen tab"));
            yield return StartCoroutine(WaitFor(() => strip != null && strip.Expanded && strip.ExpandedView != null && strip.ExpandedView.activeSelf, 3f, "the tab strip expanded"));
            yield return StartCoroutine(Frames(kSettleFrames / 2));
            if (mFailed)
                yield break;
            FlowLog.Write(kLog + "the skill tree's tab strip expanded");
            yield return StartCoroutine(TapOn(QuestsTabsVisit.Tab(ScreenTabEvent.BackTab), "the tab strip's back tab"));
            yield return StartCoroutine(WaitFor(() => SkillTreePanel.instance == null && ScreenTabs.Instance == null, 5f, "the skill tree closed by the back tab"));
            if (!mFailed)
                FlowLog.Write(kLog + "the back tab closed the skill tree, screen " + ScreenTabs.SelectedScreen);
        }


        // Step 9 frees only the Log: its tap opens the quests screen, which marks screen 1 as
        // opened; the close-all button leads back to the play, where the step is done.
        IEnumerator QuestsScreen(GameObject log)
        {
            yield return StartCoroutine(TapOn(log, "Log, control " + kLogControl));
            yield return StartCoroutine(WaitFor(() => FindObjectOfType(typeof(TarneGame.QuestsScreen)) != null, 5f, "the quests screen"));
            yield return StartCoroutine(Frames(kSettleFrames));
            if (mFailed)
                yield break;
            Application.CaptureScreenshot(QuestsShot);
            FlowLog.Write(kLog + "the quests screen open, screen " + ScreenTabs.SelectedScreen + " (" + QuestsShot + ")");
            CloseAllButton close = CloseAllButton.Instance;
            yield return StartCoroutine(TapOn(close != null ? close.Button : null, "the close-all button over the quests screen"));
            yield return StartCoroutine(WaitFor(() => FindObjectOfType(typeof(TarneGame.QuestsScreen)) == null
                                                && GameApp.Instance.mainController.Current == WorldSceneController.MainScreen, 5f, "the quests screen closed"));
        }

        static ItemShopScreen Shop { get { return ItemShopScreen.Instance; } }

        static string IsShown(GameObject arrow)
        {
            return arrow != null && arrow.activeInHierarchy ? "1" : "0";
        }

        // The lesson is taught on the main screen: the HUD's Shop opens the shop as that screen.
        IEnumerator OpenShop()
        {
            yield return StartCoroutine(TapItemScreenButton(ItemScreenButton.Shop, "Shop"));
            yield return StartCoroutine(WaitFor(() => Shop != null && GameApp.Instance.mainController.Current == GameScreenManager.MainMenuScene,
                                                5f, "the shop as the main screen"));
            if (!mFailed)
                FlowLog.Write(kLog + "the shop open as the main screen, scene " + GameApp.Instance.mainController.Current);
            yield return StartCoroutine(Frames(kSettleFrames));
        }

        IEnumerator CloseShop()
        {
            yield return StartCoroutine(Frames(kSettleFrames));
            CloseAllButton close = CloseAllButton.Instance;
            yield return StartCoroutine(TapOn(close != null ? close.Button : null, "the close-all button over the shop"));
            yield return StartCoroutine(WaitFor(() => Shop == null && GameApp.Instance.mainController.Current == WorldSceneController.MainScreen,
                                                5f, "the shop closed and the play back"));
            if (!mFailed)
                FlowLog.Write(kLog + "the shop closed, back in scene " + GameApp.Instance.mainController.Current);
        }

        // The shop's cell of a list and place, shown.
        static GameObject Cell(int source, int index)
        {
            if (Shop == null)
                return null;
            foreach (ItemShopCell cell in Shop.GetComponentsInChildren<ItemShopCell>())
                if (cell.source == source && cell.index == index)
                    return cell.gameObject;
            return null;
        }

        // A cell picked, then the button the hint points at next.
        IEnumerator PickThenTap(int source, int index, GameObject then, string what)
        {
            yield return StartCoroutine(TapOn(Cell(source, index), "the shop's cell " + index + " of list " + source));
            yield return StartCoroutine(WaitFor(() => Shop != null && Shop.selectedCell != null, 3f, "a cell picked"));
            yield return StartCoroutine(Frames(kSettleFrames / 4));
            if (!mFailed)
                yield return StartCoroutine(TapOn(then, what));
        }

        // The page button the hint leaves touchable, then the page's target once it is up and no
        // message box stands over it.
        IEnumerator ToPageThenTap(string button, int page, System.Func<GameObject> target, string what)
        {
            Transform found = Shop == null ? null : Shop.transform.Find(button);
            yield return StartCoroutine(TapOn(found != null ? found.gameObject : null, "the shop's " + button));
            yield return StartCoroutine(WaitFor(() => Shop != null && Shop.state == page, 3f, "page " + page));
            yield return StartCoroutine(WaitFor(() => MessageBox.Instance == null || !MessageBox.Instance.Exists(), 3f, "no message box"));
            yield return StartCoroutine(Frames(kSettleFrames / 4));
            if (!mFailed)
                yield return StartCoroutine(TapOn(target(), what));
        }

        // The shop tab, then an item of the bag picked on the shop page and sold.
        IEnumerator ShopPageSale(ItemShopTutorialHint hint)
        {
            yield return StartCoroutine(WaitFor(() => hint.arrowA != null && hint.arrowA.activeSelf, 3f, "the arrow on the shop tab"));
            if (mFailed)
                yield break;
            yield return StartCoroutine(TapOn(Shop.shopTab, "the shop tab"));
            yield return StartCoroutine(WaitFor(() => Shop.state == ItemShopScreen.kShopPage, 3f, "the shop page"));
            if (!mFailed)
                yield return StartCoroutine(PickThenTap(ItemShopCell.kBackpack, 0, Shop.lockTargetE, "Sell"));
        }

        // Back by the main tab, the buy-back list by its page button, its first item picked and
        // bought back.
        IEnumerator BuyBack(ItemShopTutorialHint hint)
        {
            yield return StartCoroutine(WaitFor(() => hint.arrowA != null && hint.arrowA.activeSelf, 3f, "the arrow on the main tab"));
            if (mFailed)
                yield break;
            yield return StartCoroutine(TapOn(Shop.mainTab, "the main tab"));
            yield return StartCoroutine(WaitFor(() => Shop.state == ItemShopScreen.kMainPage && hint.arrowB != null && hint.arrowB.activeSelf,
                                                3f, "the main page, the arrow on the buy-back list's button"));
            if (mFailed)
                yield break;
            Transform page = Shop.transform.Find(GameLiterals.ItemScreens.TutorialSecondPageButton);
            yield return StartCoroutine(TapOn(page != null ? page.gameObject : null, "the buy-back list's button"));
            yield return StartCoroutine(WaitFor(() => Shop.state == ItemShopScreen.kBuyBackPage, 3f, "the buy-back list"));
            if (mFailed)
                yield break;
            yield return StartCoroutine(TapOn(Cell(ItemShopCell.kBuyBack, 0), "the buy-back list's first item"));
            yield return StartCoroutine(WaitFor(() => Shop.selectedCell != null, 3f, "a buy-back item picked"));
            yield return StartCoroutine(Frames(kSettleFrames / 2));
            if (mFailed)
                yield break;
            Application.CaptureScreenshot(ShopLessonShot);
            var last = (ItemShopStep16TutorialHint)hint;
            FlowLog.Write(kLog + "the buy-back item picked on page " + Shop.state + ", the last arrow on Buy: " + IsShown(last.arrowD)
                          + ", the earlier ones: " + IsShown(last.arrowA) + IsShown(last.arrowB) + IsShown(last.arrowC)
                          + ", Buy touchable: " + Shop.lockTargetA.GetComponent<Collider>().enabled + " (" + ShopLessonShot + ")");
            yield return StartCoroutine(TapOn(Shop.lockTargetA, "Buy"));
        }
    }
}
