using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Elements opened by their start over the modal stage, with the content's decoration prefabs.
    public static class ClosableElementTests
    {
        static T Open<T>(ModalStage stage, string name) where T : InteractiveElement
        {
            T element = stage.Keep(new GameObject(name)).AddComponent<T>();
            stage.Frames(1);
            return element;
        }

        static string Decorations()
        {
            GameScreenManager s = GameScreenManager.Instance;
            return (s.StatusBarObject != null ? "bar " : "") + (s.CloseButtonObject != null ? "close " : "") + (s.ExtraPanelObject != null ? "extra" : "");
        }

        public static void TheFlagsChooseTheDecorations()
        {
            using (var stage = new ModalStage())
            {
                InteractiveElement plain = Open<InteractiveElement>(stage, "Plain");
                Assert.Equal(3, (int)plain.GetDecorationFlags(), "a plain element's flags");
                Assert.Equal("bar close ", Decorations(), "status bar and close-all button");
                Assert.True(Time.timeScale == 0f && !stage.hud.gameObject.activeSelf && stage.blocker.enabled && stage.player.controlPaused, "modal");
                plain.CloseNow();
                Assert.Equal("", Decorations(), "torn down");
                Assert.True(Time.timeScale == 1f && stage.hud.gameObject.activeSelf && !stage.blocker.enabled && !stage.player.controlPaused, "modal state left");

                TappableElement tappable = Open<TappableElement>(stage, "Tappable");
                Assert.Equal(7, (int)tappable.GetDecorationFlags(), "a tappable element's flags");
                Assert.Equal("bar close extra", Decorations(), "with the extra panel");
                tappable.CloseNow();

                SavingElement saving = Open<SavingElement>(stage, "Saving");
                Assert.Equal(11, (int)saving.GetDecorationFlags(), "a saving element's flags");
                Assert.Equal("bar close ", Decorations(), "bit 8 adds nothing");
                saving.CloseNow();
            }
        }

        public static void OnlyTheLastOpenedIsReachedAndOnlyARequestTearsDown()
        {
            using (var stage = new ModalStage())
            {
                InteractiveElement first = Open<InteractiveElement>(stage, "First");
                InteractiveElement second = Open<InteractiveElement>(stage, "Second");
                Assert.True(GameScreenManager.Instance.Elements.Count == 1 && GameScreenManager.Instance.Elements[0] == (IClosableElement)second, "only the second is listed");
                GameScreenManager.Instance.CloseAll(false);
                Assert.True(second.ClosePending && !first.ClosePending, "CloseAll marks only the second");

                // The forgotten first closes: the second's decorations and modal state stay.
                first.SetAutoClose(true);
                Object.DestroyImmediate(first.gameObject);
                Assert.Equal("bar close ", Decorations(), "the open element keeps its decorations");
                Assert.True(Time.timeScale == 0f && !stage.hud.gameObject.activeSelf, "and its modal state");

                Object.DestroyImmediate(second.gameObject);
                Assert.Equal("", Decorations(), "the requested one tears down when destroyed");
                Assert.True(Time.timeScale == 1f && stage.hud.gameObject.activeSelf, "and leaves the modal state");
                Assert.Equal(0, GameScreenManager.Instance.Elements.Count, "and unregisters");

                InteractiveElement quiet = Open<InteractiveElement>(stage, "Quiet");
                Object.DestroyImmediate(quiet.gameObject);
                Assert.Equal("bar close ", Decorations(), "no flag: the decorations stay");
                Assert.True(Time.timeScale == 0f && !stage.hud.gameObject.activeSelf, "and so does the modal state");
            }
        }

        // The NPC dialog's Talk: the talk starts before the dialog closes under it, and the HUD
        // must not come back over the talk's page until the talk itself ends.
        public static void ATalkOpenedFromAnElementKeepsTheHudHiddenUntilItEnds()
        {
            using (var stage = new ModalStage())
            {
                InteractiveElement dialog = Open<InteractiveElement>(stage, "Dialog");
                NpcTalkScreen.DialogText = "Search the fields";
                GameObject page = stage.Keep(new GameObject("Page"));
                GameObject host = stage.Keep(new GameObject("Talk"));
                host.SetActive(false);
                NpcTalkScreen talk = host.AddComponent<NpcTalkScreen>();
                talk.dialogPanel = page;
                talk.beginOnStart = true;
                host.SetActive(true);
                stage.Frames(1);
                try
                {
                    Assert.True(NpcTalkScreen.HoldsModal && page.activeSelf, "the talk is up with its page");
                    dialog.CloseNow();
                    Assert.True(!stage.hud.gameObject.activeSelf && stage.player.controlPaused, "the dialog's close leaves the HUD hidden under the talk");
                    Object.DestroyImmediate(host);
                    Assert.True(stage.hud.gameObject.activeSelf && !stage.player.controlPaused && !NpcTalkScreen.HoldsModal, "the talk's end brings it back");
                }
                finally
                {
                    NpcTalkScreen.DialogText = "";
                    NpcTalkScreen.Current = null;
                }
            }
        }

        public static void SixOpeningsReleaseTheAssetsOnce()
        {
            using (var stage = new ModalStage())
            {
                AssetUnloader.openCount = 0;
                var opened = new InteractiveElement[6];
                for (int i = 0; i < 5; ++i)
                    opened[i] = Open<InteractiveElement>(stage, "E" + i);
                var five = EngineHost.CaptureLog(() => opened[4].CloseNow());
                Assert.True(!five.Exists(m => m.Value == GameLiterals.UnloadedLine) && AssetUnloader.openCount == 5, "five openings: no release");
                opened[5] = Open<InteractiveElement>(stage, "E5");
                var six = EngineHost.CaptureLog(() =>
                {
                    opened[5].CloseNow();
                    opened[5].CloseNow();
                });
                Assert.Equal(1, six.FindAll(m => m.Value == GameLiterals.UnloadedLine).Count, "six: released once");
                Assert.Equal(0, AssetUnloader.openCount, "the counter restarts");
            }
        }

        public static void RealTimeStepsAreWholeMillisecondsWithCarry()
        {
            using (var stage = new ModalStage())
            {
                InteractiveElement e = stage.Keep(new GameObject("Clock")).AddComponent<InteractiveElement>();
                e.RealTimeStarted = false;
                Assert.Exactly(0f, e.TickRealTimeAt(10f), "the first tick");
                Assert.Near(0.016f, e.TickRealTimeAt(10.0164f), 1e-7f, "16.4 ms: 16");
                Assert.Near(0.017f, e.TickRealTimeAt(10.0328f), 1e-7f, "16.4 ms more with the carry: 17");
                Assert.Near(0f, e.TickRealTimeAt(9f), 1e-9f, "a clock going back adds nothing");
                Assert.Near(0f, e.RealTimeDelta, 1e-9f, "the property holds the last step");
            }
        }
    }
}
