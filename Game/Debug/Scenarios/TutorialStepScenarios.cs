using System.Collections;
using TarneEngine;
using TarneKits.Widgets;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame
{
    // A first launch's new character in the World hub, taught the first steps by the hints the
    // level start made, through the touches of Tests/Game/Scenarios/TutorialFirstSteps.input (the
    // demo's own): the move hint locks every control and is drawn (Tutorial.png); the stick walks
    // the hero past 6 units; a look drag turns the view past 60 degrees; the press hint points at
    // control 6, a tap on control 4 does nothing, the tap on 6 ends the step; the bag's screen
    // holds the screens' input until the weapon is on the sixth place and the close-all button is
    // tapped; the attack zone counts when let go, not when pressed; control 3 alone is open for the
    // weapon slot, and the switch to another weapon ends the group. After each step every lock and
    // the touch blocker are given back, and once the group is done its gates open.
    [Scenario("TutorialFirstSteps")]
    public sealed class TutorialFirstStepsScenario : Scenario
    {
        static TutorialManager Tutorial { get { return TutorialManager.Instance; } }

        static bool BlockerOn()
        {
            Camera main = Camera.main;
            Transform child = main != null ? main.transform.Find(GameLiterals.InputBlocker) : null;
            Collider blocker = child != null ? child.GetComponent<Collider>() : null;
            return blocker != null && blocker.enabled;
        }

        static T Hint<T>() where T : TutorialHint
        {
            GameObject root = Tutorial.tutorialRoot;
            T[] hints = root != null ? root.GetComponentsInChildren<T>(true) : new T[0];
            return hints.Length > 0 ? hints[0] : null;
        }

        static PlayerInputController Controller
        {
            get { return GameApp.Instance.worldState.LocalPlayer.controller; }
        }

        static void CheckReleased(ScenarioDriver driver, HudControlPanel panel, string step)
        {
            driver.Check(panel.LockedControls.Count == 0 && !BlockerOn(), step + ": the controls and the blocker given back");
            driver.Check(Controller.AttackEnabled && Controller.LookEnabled && !Controller.MovementLocked,
                         step + ": the hero's actions given back");
            driver.Check(!GameScreenManager.Instance.InputLocked, step + ": the screens' input given back");
        }

        // The next hint may show in the very frame the step ends (its poll comes due): then the
        // controls must be exactly its own fence, none of the last step's left.
        static IEnumerator Done(ScenarioDriver driver, HudControlPanel panel, Step step, float seconds, string what,
                                TutorialHint next = null, params int[] nextOpen)
        {
            float until = Time.time + seconds;
            while (!Tutorial.IsStepDone(step) && Time.time < until)
                yield return null;
            driver.Check(Tutorial.IsStepDone(step), what + ": not by frame " + Time.frameCount);
            yield return null;
            if (next != null && next.isShown)
                CheckOpen(driver, panel, "step " + (int)step + " done, the next hint shown", nextOpen);
            else
                CheckReleased(driver, panel, "step " + (int)step);
        }

        static void CheckOpen(ScenarioDriver driver, HudControlPanel panel, string step, params int[] open)
        {
            for (int control = 0; control < HudControlPanel.kLockable; ++control)
                driver.Check(panel.LockedControls.Contains(control) == (System.Array.IndexOf(open, control) < 0),
                             step + ": control " + control + (System.Array.IndexOf(open, control) < 0 ? " locked" : " open"));
            driver.Check(BlockerOn(), step + ": the blocker on");
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            driver.Check(!Tutorial.IsFirstGroupDone() && !TutorialGates.IsFirstGroupDone(), "a first launch: the first steps to learn");
            GameApp app = GameApp.Instance;
            yield return driver.WaitFor(() => FlowLog.Contains("starting Aria"), 20, "the start with Aria");
            yield return driver.WaitFor(() => app.levelContext != null && GameHudRoot.Instance != null && WorldSceneController.IsReady, 10, "the hub's HUD");
            driver.Check(Application.loadedLevelName == GameLiterals.LevelKinds.FirstLevel, "the first level: " + Application.loadedLevelName);
            driver.Check(Tutorial.tutorialRoot != null && FlowLog.Contains("tutorial: first steps shown"), "the level start made the tutorial");
            HudControlPanel panel = GameHudRoot.Instance.ControlPanel;

            MoveTutorialHint move = Hint<MoveTutorialHint>();
            LookTutorialHint look = Hint<LookTutorialHint>();
            PressControlTutorialHint press = Hint<PressControlTutorialHint>();
            CloseScreenTutorialHint close = Hint<CloseScreenTutorialHint>();
            HoldButtonTutorialHint hold = Hint<HoldButtonTutorialHint>();
            WeaponSlotTutorialHint slot = Hint<WeaponSlotTutorialHint>();
            WeaponSwitchTutorialHint swap = Hint<WeaponSwitchTutorialHint>();
            yield return driver.WaitFor(() => move != null && move.isShown, 3, "the move hint");
            CheckOpen(driver, panel, "the move hint");
            driver.Check(!Controller.AttackEnabled && !Controller.LookEnabled, "the move hint holds both actions");
            yield return null;
            ScreenshotCheck shot = driver.Shot("Tutorial.png");
            yield return shot;
            UiSprite back = move.hintObject.GetComponentInChildren<UiSprite>();
            UiLabel text = move.hintObject.GetComponentInChildren<UiLabel>();
            // The bubble's dark back over the hub's bright water and grass, and its text.
            Rect backRect = shot.ScreenRect(back);
            Color bubble = shot.DominantColour(backRect);
            driver.Check(Mathf.Max(bubble.r, Mathf.Max(bubble.g, bubble.b)) < 0.3f, "the hint's bubble drawn dark: " + bubble + " in " + backRect);
            driver.Check(shot.GlyphShare(text) > 0.03f, "its text drawn: " + shot.GlyphShare(text));
            // The device's language picks the prefab's variant and the texts alike (the Chinese run).
            LocalizationManager texts = LocalizationManager.Instance;
            driver.Check(text.text == texts.GetText(GameLiterals.Tutorial.MoveText), "its text in " + texts.GetLanguage() + ": " + text.text);
            Debug.Log("tutorial: the " + ResourceLoader.Variant + " hints in " + texts.GetLanguage());
            yield return Done(driver, panel, Step.Move, 12, "the stick walking the hero past 6 units", look);
            driver.Check(move.distance > MoveTutorialHint.kDistance, "walked " + move.distance);

            yield return driver.WaitFor(() => look != null && look.isShown, 3, "the look hint");
            CheckOpen(driver, panel, "the look hint");
            yield return Done(driver, panel, Step.Look, 8, "a look drag past 60 degrees", press, PressControlTutorialHint.kControl);
            driver.Check(look.angle > LookTutorialHint.kAngle, "turned " + look.angle);

            yield return driver.WaitFor(() => press != null && press.isShown, 3, "the press hint");
            GameObject six = panel.GetControlObject(PressControlTutorialHint.kControl);
            driver.Check(six != null && press.target == six, "the hint points at control 6");
            driver.Check(press.pointer == null || press.pointer.transform.localPosition == six.transform.localPosition, "its pointer sits on control 6");
            CheckOpen(driver, panel, "the press hint", PressControlTutorialHint.kControl);
            driver.Check(Controller.MovementLocked, "the press hint holds the hero still");
            bool fourPressed = false;
            UiEventListener.Get(panel.GetControlObject(4)).onPress += (go, pressed) => fourPressed = true;
            yield return driver.WaitFor(() => fourPressed, 6, "the tap on control 4");
            yield return new WaitForSeconds(0.2f);
            driver.Check(!Tutorial.IsStepDone(Step.PressControl) && press.isShown, "a tap on control 4 is ignored");
            yield return Done(driver, panel, Step.PressControl, 6, "the tap on control 6");

            yield return driver.WaitFor(() => close != null && close.isShown, 6, "the close-screen hint on the bag's screen");
            driver.Check(EquipmentScreen.current != null && CloseAllButton.Instance != null, "the bag's screen with its close-all button");
            driver.Check(GameScreenManager.Instance.InputLocked, "the screens' input held");
            ItemBag bag = app.playerData.itemBag;
            yield return driver.WaitFor(() => bag.SixthSlotFilled, 6, "the weapon dragged onto the sixth place");
            driver.Check(close.isShown && !Tutorial.IsStepDone(Step.CloseScreen), "the step waits for the close-all button");
            yield return Done(driver, panel, Step.CloseScreen, 6, "the close-all button's tap", hold);
            driver.Check(!GameScreenManager.Instance.InputLocked, "step 3: the screens' input given back");
            yield return driver.WaitFor(() => EquipmentScreen.current == null, 3, "every screen closed");

            yield return driver.WaitFor(() => hold != null && hold.isShown, 3, "the hold hint");
            StickLayout sticks = GameHudRoot.Instance.StickPanel;
            driver.Check(hold.target != null && hold.target == sticks.SecondStick.gameObject, "the hint points at the attack zone: " + hold.target);
            driver.Check(hold.pointer.transform.localPosition == hold.target.transform.localPosition, "its pointer on the attack zone");
            CheckOpen(driver, panel, "the hold hint");
            bool held = false;
            UiEventListener.Get(hold.target).onPress += (go, pressed) => held |= pressed;
            yield return driver.WaitFor(() => held, 6, "the press on the attack zone");
            yield return new WaitForSeconds(0.3f);
            driver.Check(!Tutorial.IsStepDone(Step.HoldButton), "the press alone does not end the step");
            yield return Done(driver, panel, Step.HoldButton, 3, "letting go of the attack zone", slot, WeaponSlotTutorialHint.kControl);

            yield return driver.WaitFor(() => slot != null && slot.isShown, 3, "the weapon slot hint");
            CheckOpen(driver, panel, "the weapon slot hint", WeaponSlotTutorialHint.kControl);
            driver.Check(slot.target == panel.GetControlObject(WeaponSlotTutorialHint.kControl), "the hint listens to control 3");
            driver.Check(slot.slotSprite.spriteName == UserStateHUD.Instance.BuildWeaponSlotSprites()[0], "its picture the first weapon slot's: " + slot.slotSprite.spriteName);
            yield return Done(driver, panel, Step.WeaponSlot, 6, "the tap on control 3", swap, 3, 9);

            yield return driver.WaitFor(() => swap != null && swap.isShown, 3, "the weapon switch hint");
            CheckOpen(driver, panel, "the weapon switch hint", 3, 9);
            LocalHero hero = app.worldState.LocalPlayer;
            int before = hero.items.IndexOf(hero.currentWeapon);
            yield return Done(driver, panel, Step.WeaponSwitch, 6, "another weapon picked");
            driver.Check(hero.items.IndexOf(hero.currentWeapon) != before, "the weapon switched from " + before);

            driver.Check(Tutorial.IsFirstGroupDone() && TutorialGates.IsFirstGroupDone(), "the first group done");
            driver.Check(!Controller.MovementLocked && Controller.AttackEnabled && Controller.LookEnabled, "the hero's actions all given back");
            // The groups whose steps no hint teaches hold nothing, nor does the shop's lesson, which
            // waits for the player to open the shop; the level's gate waits for the quests
            // screen's step, taught and not done yet.
            driver.Check(TutorialGates.IsFifthGroupDone() && !TutorialGates.IsThirdGroupDone() && !TutorialGates.IsLevelTutorialDone(),
                         "the untaught groups' gates open, the level's held by step 9");
            driver.Check(TutorialGates.IsShopLessonPending(), "the shop's lesson to teach now");
            driver.Check(!TutorialGates.IsSecondGroupDone(), "the second group answers from its flag");
            FlowLog.Write("tutorial: the first steps done");
        }
    }
}
