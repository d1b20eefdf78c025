using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame.Tests
{
    // The lessons on an open screen over the content's HUD: the close-screen step's arrows and its
    // close, screen 3's one-frame step, and the bag button's loop that ends with it.
    public static class ScreenLessonHintsTests
    {
        sealed class Screens : IDisposable
        {
            readonly PlayerData mPlayer = GameApp.Instance.playerData;
            public readonly HudStage hud = new HudStage();
            public readonly TutorialHintBaseTests.Flags flags = new TutorialHintBaseTests.Flags();
            public readonly PlayerData player = new PlayerData();
            public readonly CloseAllButton close;
            public readonly PlayerStatusBar bar;

            public Screens(params Step[] done)
            {
                GameApp.Instance.playerData = player;
                player.record.ResetForNewGame();
                GameObject holder = hud.Keep(new GameObject("CloseAll"));
                close = holder.AddComponent<CloseAllButton>();
                close.Button = hud.Keep(new GameObject("Button"));
                CloseAllButton.Instance = close;
                bar = hud.Keep(new GameObject("StatusBar")).AddComponent<PlayerStatusBar>();
                PlayerStatusBar.Instance = bar;
                foreach (Step step in done)
                    TutorialManager.Instance.MarkStepDone(step);
            }

            public bool Held { get { return GameScreenManager.Instance.InputLocked && bar.ClicksDisabled; } }
            public bool Free { get { return !GameScreenManager.Instance.InputLocked && !bar.ClicksDisabled; } }

            public void Dispose()
            {
                ScreenTabs.SelectedScreen = 0;
                ItemSlot.selected = null;
                GameScreenManager.Instance.InputLocked = false;
                CloseAllButton.Instance = null;
                PlayerStatusBar.Instance = null;
                GameApp.Instance.playerData = mPlayer;
                flags.Dispose();
                hud.Dispose();
            }
        }

        static GameObject Arrow(TutorialHint hint, string name)
        {
            var arrow = new GameObject(name);
            arrow.transform.parent = hint.transform;
            return arrow;
        }

        static void Click(GameObject button)
        {
            UiEventListener listener = button.GetComponent<UiEventListener>();
            if (listener != null && listener.onClick != null)
                listener.onClick(button);
        }

        public static void CloseScreenWaitsForTheSixthPlaceThenClosesEverything()
        {
            using (var s = new Screens(Step.PressControl))
            {
                var hint = s.flags.Hint<CloseScreenTutorialHint>("close");
                hint.tapArrow = Arrow(hint, "tap");
                hint.waitArrow = Arrow(hint, "wait");
                hint.doneArrow = Arrow(hint, "done");
                GameObject prop = s.hud.Keep(new GameObject("Prop"));
                var part = (Collider)prop.AddComponent(typeof(BoxCollider));
                prop.AddComponent<InteractiveProp>();
                s.hud.Frames(2);
                Assert.True(hint.isShown && s.Held && !part.enabled && InteractiveProp.Current.tutorialLocked, "shown: screens, status bar and prop held");
                Assert.True(hint.tapArrow.activeSelf && !hint.waitArrow.activeSelf && !hint.doneArrow.activeSelf, "the tap arrow first");
                Click(s.close.Button);
                s.hud.Frames(1);
                Assert.True(!hint.isDone, "closing with the place empty does nothing");
                ItemSlot.selected = s.hud.Keep(new GameObject("Slot")).AddComponent<BackpackSlot>();
                s.hud.Frames(1);
                ItemSlot.selected = null;
                s.hud.Frames(1);
                Assert.True(!hint.tapArrow.activeSelf && hint.waitArrow.activeSelf, "an item picked: the wait arrow, and it stays");
                s.player.itemBag.occupied[ItemBag.kSixthPlace] = true;
                s.hud.Frames(1);
                Assert.True(!hint.tapArrow.activeSelf && !hint.waitArrow.activeSelf && hint.doneArrow.activeSelf, "the place filled: the done arrow");
                Click(s.close.Button);
                s.hud.Frames(1);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.CloseScreen) && hint.isDone, "the close: step 3 done");
                Assert.True(s.Free && part.enabled && !InteractiveProp.Current.tutorialLocked, "everything given back");
            }
        }

        public static void CloseScreenWaitsForAnOpenScreen()
        {
            using (var s = new Screens(Step.PressControl))
            {
                s.close.gameObject.SetActive(false);
                CloseAllButton.Instance = null;
                var hint = s.flags.Hint<CloseScreenTutorialHint>("close");
                s.hud.Frames(3);
                Assert.True(!hint.isShown && s.Free, "no close-all button: hidden");
                s.close.gameObject.SetActive(true);
                s.hud.Frames(2);
                Assert.True(hint.isShown, "shown once a screen is open");
                TarneEngine.Object.DestroyImmediate(hint.gameObject);
                Assert.True(s.Free && !TutorialManager.Instance.IsStepDone(Step.CloseScreen), "destroyed while shown: the screens given back, the step open");
            }
        }

        public static void ScreenThreeIsDoneOneFrameAfterShowingAndEndsTheLoop()
        {
            using (var s = new Screens())
            {
                s.player.skillTree.AvailablePoints = 1;
                GameObject skills = s.hud.Panel.PlainObject2;
                var bagLoop = skills.GetComponent<TweenPlayer>();
                ScalePulse pulse = skills.GetComponent<ScalePulse>();
                var loop = s.flags.Hint<AttentionLoopTutorialHint>("loop");
                var three = s.flags.Hint<ScreenThreeTutorialHint>("three");
                s.hud.Frames(2);
                Assert.True(loop.isShown && bagLoop != null && loop.animationPlayer == bagLoop && !three.isShown, "the Skills button's loop plays; screen 3 not open yet");
                Assert.True(pulse != null && pulse.target.transform.localScale.x < pulse.baseScale.x, "and the button pulses: "
                            + (pulse == null ? "no pulse" : pulse.target.transform.localScale + " of " + pulse.baseScale));
                ScreenTabs.SelectedScreen = ScreenThreeTutorialHint.kScreen;
                s.hud.Frames(1);
                Assert.True(three.isShown && s.Held && !three.isDone, "screen 3: shown, the screens held");
                s.hud.Frames(1);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.ScreenThree) && three.isDone && s.Free, "done the next frame, released");
                s.hud.Frames(1);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.AttentionLoop) && loop.isDone, "step 7 follows step 8");
            }
        }

        public static void StepEightsTabStripHintGivesTheOpenPropBack()
        {
            using (var s = new Screens())
            {
                GameObject prop = s.hud.Keep(new GameObject("Prop"));
                var part = (Collider)prop.AddComponent(typeof(BoxCollider));
                prop.AddComponent<InteractiveProp>().SetTutorialLock(true);
                GameScreenManager.Instance.InputLocked = true;
                s.bar.ClicksDisabled = true;
                var strip = s.flags.Hint<TabStripTutorialHint>("strip");
                s.hud.Frames(2);
                Assert.True(!strip.isShown && !strip.isDone && !part.enabled, "never shown; the lesson's locks held");
                TutorialManager.Instance.MarkStepDone(Step.ScreenThree);
                s.hud.Frames(1);
                Assert.True(strip.isDone && s.Free && part.enabled && !InteractiveProp.Current.tutorialLocked,
                            "step 8 done: the screens, the status bar and the prop given back");
            }
        }

        // Screen 3 is the skill tree over the play, counted once the menus' strip stands over it;
        // step 8's end gives the strip back: its blocked tabs cleared, so a tap on a tab acts again.
        public static void ScreenThreeCountsTheSkillTreeAndItsEndFreesTheStrip()
        {
            using (var s = new Screens())
            {
                s.player.SetGold(100);
                s.close.gameObject.SetActive(false);
                CloseAllButton.Instance = null;
                var three = s.flags.Hint<ScreenThreeTutorialHint>("three");
                var clean = s.flags.Hint<TabStripTutorialHint>("strip");
                ScreenTabs.SelectedScreen = ScreenThreeTutorialHint.kScreen;
                s.hud.Frames(3);
                Assert.True(!three.isShown, "screen 3 chosen with nothing on show: hidden");
                try
                {
                    SkillTreePanel tree = s.hud.Keep(new GameObject("Tree")).AddComponent<SkillTreePanel>();
                    s.hud.Frames(2);
                    ScreenTabs tabs = tree.tabs;
                    Assert.True(tabs != null && ScreenTabs.Instance == tabs && tabs.Listener as SkillTreePanel == tree, "the tree shows the menus' strip and listens to it");
                    s.hud.Keep(tabs.gameObject);
                    Assert.True(!three.isShown, "gold but no skill point: nothing to spend, hidden");
                    tabs.SetBlockedTabs(new[] { 0, 1, 2 });
                    s.player.skillTree.AvailablePoints = 1;
                    s.hud.Frames(1);
                    Assert.True(three.isShown && s.Held, "something to spend: shown, the screens held");
                    tabs.OnTabEvent(new ScreenTabEvent(0, ScreenTabEvent.Pressed));
                    Assert.True(!tabs.Expanded, "a blocked tab takes no tap");
                    s.hud.Frames(2);
                    Assert.True(TutorialManager.Instance.IsStepDone(Step.ScreenThree) && three.isDone && clean.isDone && s.Free,
                                "the skill tree on show is screen 3: done, released");
                    Assert.Equal(0, tabs.BlockedTabs.Length, "the strip's blocked tabs cleared");
                    s.hud.Frames(1);
                    Assert.True(tabs.Listener as SkillTreePanel == tree, "the tree listens to its strip again");
                    tabs.OnTabEvent(new ScreenTabEvent(0, ScreenTabEvent.Pressed));
                    Assert.True(tabs.Expanded, "a tap on the current screen's tab opens the expanded view");
                }
                finally
                {
                    SkillTreePanel.instance = null;
                }
            }
        }

        public static void StepSevenIsDoneAfterStepEightUnshownAndWaitsForABalance()
        {
            using (var s = new Screens())
            {
                s.player.SetGold(100);
                var loop = s.flags.Hint<AttentionLoopTutorialHint>("loop");
                s.hud.Frames(3);
                Assert.True(!loop.isShown, "gold but no skill point: nothing to spend, not shown");
                TutorialManager.Instance.MarkStepDone(Step.ScreenThree);
                s.hud.Frames(2);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.AttentionLoop) && loop.isDone && !loop.isShown, "done through its own check, never shown");
            }
        }
    }
}
