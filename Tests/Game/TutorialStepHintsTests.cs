using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame.Tests
{
    // The play view's first steps on the content's HUD: each fences the player in while shown,
    // completes on its action alone and gives everything back.
    public static class TutorialStepHintsTests
    {
        sealed class View : IDisposable
        {
            public readonly HudStage hud = new HudStage();
            public readonly TutorialHintBaseTests.Flags flags = new TutorialHintBaseTests.Flags();
            public readonly GameObject camera;
            public readonly Collider blocker;

            public View(params Step[] done)
            {
                camera = hud.Keep(new GameObject("Main Camera"));
                camera.tag = "MainCamera";
                camera.AddComponent(typeof(Camera));
                var child = new GameObject(GameLiterals.InputBlocker);
                child.transform.parent = camera.transform;
                blocker = (Collider)child.AddComponent(typeof(BoxCollider));
                blocker.enabled = false;
                foreach (Step step in done)
                    TutorialManager.Instance.MarkStepDone(step);
            }

            public int Locked { get { return hud.Panel.LockedControls.Count; } }

            public void Dispose()
            {
                flags.Dispose();
                hud.Dispose();
            }
        }

        static void AssertReleased(View view, TutorialHint hint, string what)
        {
            Assert.True(hint.isDone && !hint.gameObject.activeSelf, what + ": done and off");
            Assert.True(view.Locked == 0 && !view.blocker.enabled, what + ": the controls and the blocker given back");
        }

        public static void MoveCountsTheWalkedDistancePastSixUnits()
        {
            using (var view = new View())
            {
                LocalHero hero = view.hud.player;
                hero.Position = new Vector3(1f, 0f, 1f);
                var hint = view.flags.Hint<MoveTutorialHint>("move");
                view.hud.Frames(2);
                Assert.True(hint.isShown && view.Locked == HudControlPanel.kLockable && view.blocker.enabled, "shown: every control locked, the blocker on");
                Assert.True(!hero.controller.AttackEnabled && !hero.controller.LookEnabled, "both actions off");
                hero.Position += new Vector3(4f, 0f, 0f);
                view.hud.Frames(1);
                hero.Position -= new Vector3(2f, 0f, 0f);
                view.hud.Frames(2);
                Assert.True(!hint.isDone && Mathf.Abs(hint.distance - 6f) < 1e-4f, "6.0 there and back is not enough: " + hint.distance);
                hero.Position += new Vector3(0f, 0f, 0.1f);
                view.hud.Frames(2);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.Move), "past 6: step 0 done");
                AssertReleased(view, hint, "move");
                Assert.True(hero.controller.AttackEnabled && hero.controller.LookEnabled, "the actions back");
            }
        }

        sealed class OpenScreen : IClosableElement
        {
            public void RequestClose() { }
        }

        public static void APlayViewHintHidesUnderAScreenAndComesBackWhenItCloses()
        {
            using (var view = new View())
            {
                var hint = view.flags.Hint<MoveTutorialHint>("move");
                view.hud.Frames(2);
                Assert.True(hint.isShown && hint.hintObject.activeSelf, "shown over the play view");
                var screen = new OpenScreen();
                GameScreenManager.Instance.AddElement(screen);
                try
                {
                    view.hud.Frames(1);
                    Assert.True(hint.isShown && !hint.hintObject.activeSelf, "a screen open: the bubble hidden, the step still shown");
                    Assert.True(view.Locked == HudControlPanel.kLockable && view.blocker.enabled, "and still fenced");
                }
                finally
                {
                    GameScreenManager.Instance.RemoveElement(screen);
                }
                view.hud.Frames(1);
                Assert.True(hint.hintObject.activeSelf, "the screen closed: the bubble back");
            }
        }

        // The stick and the drag belong to the touch screen: the desktop's step reads its keys.
        public static void OffTheDevicesTheStepsTextTakesItsKeyboardForm()
        {
            using (var view = new View())
            {
                LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
                var hint = view.flags.Hint<MoveTutorialHint>("move");
                var text = new GameObject("Text");
                text.transform.parent = hint.hintObject.transform;
                UiLabel label = text.AddComponent<UiLabel>();
                LocalizedLabel localized = text.AddComponent<LocalizedLabel>();
                localized.SetKey(GameLiterals.Tutorial.MoveText);
                view.hud.Frames(2);
                hint.UseTextFor(RuntimePlatform.IPhonePlayer);
                Assert.True(label.text == "Drag the stick on the left to walk.", "the phone: " + label.text);
                hint.UseTextFor(RuntimePlatform.WindowsPlayer);
                Assert.True(localized.Key == GameLiterals.Tutorial.MoveText + ".desktop" && label.text == "Walk with W, A, S and D.", "the desktop: " + label.text);
                hint.UseTextFor(RuntimePlatform.WindowsPlayer);
                Assert.True(localized.Key == GameLiterals.Tutorial.MoveText + ".desktop", "asked again: the key is not lengthened twice");
                localized.Key = GameLiterals.Tutorial.PressText;
                hint.UseTextFor(RuntimePlatform.WindowsPlayer);
                Assert.True(localized.Key == GameLiterals.Tutorial.PressText, "a text with no keyboard form is kept");
            }
        }

        public static void LookCountsTheTurnedAnglePastSixtyDegrees()
        {
            using (var view = new View(Step.Move))
            {
                var hint = view.flags.Hint<LookTutorialHint>("look");
                view.hud.Frames(2);
                Assert.True(hint.isShown && view.Locked == HudControlPanel.kLockable && !view.hud.player.controller.AttackEnabled, "shown and fenced");
                view.camera.transform.Rotate(0f, 40f, 0f);
                view.hud.Frames(1);
                view.camera.transform.Rotate(0f, -20f, 0f);
                view.hud.Frames(2);
                Assert.True(!hint.isDone && Mathf.Abs(hint.angle - 60f) < 0.01f, "60 degrees both ways is not more than 60: " + hint.angle);
                view.camera.transform.Rotate(0f, 1f, 0f);
                view.hud.Frames(2);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.Look), "past 60: step 1 done");
                AssertReleased(view, hint, "look");
            }
        }

        // The kit's press event of a button, whichever of the HUD's modes shows it.
        static void Press(GameObject button, bool down)
        {
            UiEventListener listener = button.GetComponent<UiEventListener>();
            if (listener != null && listener.onPress != null)
                listener.onPress(button, down);
        }

        public static void PressControlTakesControlSixAlone()
        {
            using (var view = new View(Step.Move, Step.Look))
            {
                var hint = view.flags.Hint<PressControlTutorialHint>("press");
                hint.pointer = new GameObject("pointer");
                hint.pointer.transform.parent = hint.transform;
                view.hud.Frames(2);
                GameObject six = view.hud.Panel.GetControlObject(PressControlTutorialHint.kControl);
                GameObject four = view.hud.Panel.GetControlObject(4);
                Assert.True(hint.isShown && hint.target == six && six != null && four != null, "pointed at control 6");
                Assert.True(hint.pointer.transform.localPosition == six.transform.localPosition, "the pointer on it");
                Assert.True(!view.hud.Panel.LockedControls.Contains(6) && view.Locked == HudControlPanel.kLockable - 1, "every control but 6 locked");
                Assert.True(view.hud.player.controller.MovementLocked && view.blocker.enabled, "the hero held, the blocker on");
                Press(four, true);
                Press(four, false);
                view.hud.Frames(2);
                Assert.True(!hint.isDone, "control 4 does nothing");
                Press(six, true);
                view.hud.Frames(1);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.PressControl), "the press on 6: step 2 done");
                AssertReleased(view, hint, "press");
                Assert.True(!view.hud.player.controller.MovementLocked, "the hero free");
            }
        }

        public static void AHintDestroyedWhileShownGivesItsLocksBack()
        {
            using (var view = new View())
            {
                var hint = view.flags.Hint<MoveTutorialHint>("move");
                view.hud.Frames(2);
                Assert.True(hint.isShown && view.Locked == HudControlPanel.kLockable, "shown and locked");
                TarneEngine.Object.DestroyImmediate(hint.gameObject);
                Assert.True(view.Locked == 0 && !view.blocker.enabled && view.hud.player.controller.AttackEnabled, "destroyed: the locks go with it");
                Assert.True(!TutorialManager.Instance.IsStepDone(Step.Move), "the step stays open");
            }
        }

        public static void WeaponSwitchWaitsForAnotherWeapon()
        {
            using (var view = new View(Step.WeaponSlot))
            {
                LocalHero hero = view.hud.player;
                Weapon first = new Weapon(), second = new Weapon();
                hero.items = new System.Collections.Generic.List<Weapon> { first, second };
                hero.currentWeapon = first;
                var hint = view.flags.Hint<WeaponSwitchTutorialHint>("switch");
                hint.arrowA = new GameObject("arrowA");
                hint.arrowB = new GameObject("arrowB");
                hint.arrowA.transform.parent = hint.arrowB.transform.parent = hint.transform;
                bool shared = UserStateHUD.Instance.SharedFlag;
                try
                {
                    UserStateHUD.Instance.SharedFlag = false;
                    view.hud.Frames(3);
                    Assert.True(hint.isShown && view.Locked == HudControlPanel.kLockable - 2 && !view.hud.Panel.LockedControls.Contains(9), "controls 3 and 9 left");
                    Assert.True(!hint.arrowA.activeSelf && hint.arrowB.activeSelf, "slot closed: the slot's arrow");
                    UserStateHUD.Instance.SharedFlag = true;
                    view.hud.Frames(1);
                    Assert.True(hint.arrowA.activeSelf && !hint.arrowB.activeSelf && !hint.isDone, "slot open: the weapon's arrow");
                    hero.currentWeapon = second;
                    view.hud.Frames(1);
                    Assert.True(TutorialManager.Instance.IsStepDone(Step.WeaponSwitch), "another weapon: step 6 done");
                    AssertReleased(view, hint, "switch");
                }
                finally
                {
                    UserStateHUD.Instance.SharedFlag = shared;
                }
            }
        }

        // Only after step 8 and where another level follows this one: control 16 alone free and the
        // hero held until the first screen is chosen.
        public static void OpenScreenWaitsForTheFirstScreenWhereALevelFollows()
        {
            using (var view = new View())
            {
                LocalHero hero = view.hud.player;
                byte here = (byte)GameApp.Instance.worldState.levelId;
                var level = new LevelConfig { levelId = here, areaId = hero.data.currentArea, nextLevelId = here, sceneName = "hint_level" };
                GameConfig.Instance.levels[level.sceneName] = level;
                int screen = ScreenTabs.SelectedScreen;
                try
                {
                    ScreenTabs.SelectedScreen = 0;
                    var hint = view.flags.Hint<OpenScreenTutorialHint>("open");
                    view.hud.Frames(2);
                    Assert.True(!hint.isShown && view.Locked == 0, "the level leads nowhere: not shown");
                    level.nextLevelId = (byte)(here + 1);
                    view.hud.Frames(2);
                    Assert.True(!hint.isShown && view.Locked == 0, "step 8 not done: not shown, the first steps keep the hero free");
                    TutorialManager.Instance.MarkStepDone(Step.ScreenThree);
                    view.hud.Frames(2);
                    Assert.True(hint.isShown && hint.target != null && hint.target == view.hud.Panel.GetControlObject(OpenScreenTutorialHint.kControl),
                                "a level follows: shown on the button of control 16");
                    Assert.True(!view.hud.Panel.LockedControls.Contains(OpenScreenTutorialHint.kControl) && view.Locked == HudControlPanel.kLockable - 1,
                                "every control but 16 locked");
                    Assert.True(hero.controller.MovementLocked && view.blocker.enabled, "the hero held, the blocker on");
                    ScreenTabs.SelectedScreen = 2;
                    view.hud.Frames(1);
                    Assert.True(!hint.isDone, "another screen does nothing");
                    ScreenTabs.SelectedScreen = OpenScreenTutorialHint.kScreen;
                    view.hud.Frames(1);
                    Assert.True(TutorialManager.Instance.IsStepDone(Step.OpenScreen), "the first screen: the step done");
                    AssertReleased(view, hint, "open");
                    Assert.True(!hero.controller.MovementLocked, "the hero free");
                }
                finally
                {
                    ScreenTabs.SelectedScreen = screen;
                    GameConfig.Instance.levels.Remove(level.sceneName);
                }
            }
        }

        static void Tap(HudStage hud)
        {
            EngineHost.Touch(5, 0, 100, 100);
            hud.Frames(1);
            EngineHost.Touch(5, 3, 100, 100);
            hud.Frames(2);
        }

        // The question declined leaves the fence up, so the next tap must ask it again.
        public static void DeclinedRewardIsAskedAgain()
        {
            using (var view = new View(Step.OpenScreen))
            {
                MessageBox box = MessageBoxRig.Make();
                view.hud.Keep(box.gameObject);
                SaveFixture.UseFolder("TutorialStepHints");
                SaveFixture.NewProfile().SetValue(5);
                var hint = view.flags.Hint<RewardPagesTutorialHint>("reward");
                TweenPlayer[] pages = new TweenPlayer[3];
                for (int i = 0; i < pages.Length; ++i)
                {
                    var page = new GameObject("page" + i);
                    page.transform.parent = hint.transform;
                    pages[i] = page.AddComponent<TweenPlayer>();
                }
                hint.pageOne = pages[0];
                hint.pageTwo = pages[1];
                hint.pageThree = pages[2];
                UserStateHUD.Instance.GetEnemyTargets()["enemy"] = new HudTarget();
                try
                {
                    view.hud.Frames(2);
                    Assert.True(hint.isShown && view.Locked == HudControlPanel.kLockable && view.hud.player.controller.MovementLocked, "shown and fenced");
                    Assert.True(hint.currentPage == pages[0] && !pages[1].gameObject.activeSelf && !pages[2].gameObject.activeSelf, "on the first page");
                    for (int page = 0; page < 3; ++page)
                        hint.OnPageTurned();
                    Assert.True(hint.pagesFinished && box.GetMessageId() == MessageId.TutorialReward, "three pages: the question");
                    hint.OnMessageBoxButton(box.Current, 1);
                    Assert.True(!box.Exists() && !hint.isDone, "declined: the box closes, no reward");
                    view.hud.Frames(2);
                    Assert.True(!box.Exists(), "no tap, no question");
                    Tap(view.hud);
                    Assert.Equal(MessageId.TutorialReward, box.GetMessageId(), "the next tap asks again");
                    Tap(view.hud);
                    Assert.Equal(MessageId.TutorialReward, box.GetMessageId(), "a tap while it is up leaves it");
                    // The OK answers as its finger lifts: that release is no tap that asks again.
                    EngineHost.Touch(5, 0, 100, 100);
                    view.hud.Frames(1);
                    hint.OnMessageBoxButton(box.Current, 0);
                    EngineHost.Touch(5, 3, 100, 100);
                    view.hud.Frames(2);
                    Assert.True(TutorialManager.Instance.IsStepDone(Step.RewardPages) && GameApp.Instance.profile.GetValue() == 105, "taken: 100 granted, step 10 done");
                    AssertReleased(view, hint, "reward");
                    Assert.True(!view.hud.player.controller.MovementLocked && !box.Exists(), "the hero free, the box gone");
                }
                finally
                {
                    UserStateHUD.Instance.GetEnemyTargets().Remove("enemy");
                    GameApp.saveFolderOverride = null;
                }
            }
        }
    }
}
