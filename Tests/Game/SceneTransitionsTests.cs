using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The HUD's scene transitions: the exit fade with its listener and locks, the entry's tip panel
    // held, kept at least 2 s and ended by the ready phase, the camera's kick, and the tutorial's
    // own locks kept through both.
    public static class SceneTransitionsTests
    {
        static SceneTransitionsTests()
        {
            TutorialFinished.Mark();
        }

        sealed class Listener : ITransitionListener
        {
            public readonly List<bool> heard = new List<bool>();

            public void OnTransitionDone(bool entered)
            {
                heard.Add(entered);
            }
        }

        // The scene's fader: a quad named as the scenes name theirs, fading at `speed` alpha a second.
        sealed class Fader : System.IDisposable
        {
            public readonly GameObject holder;
            public readonly ScreenFader fader;

            public Fader(float speed)
            {
                holder = new GameObject(GameLiterals.SceneEffects.FaderName);
                var shown = (Renderer)holder.AddComponent("MeshRenderer");
                var material = new Material(Shader.Find("LevelColor"));
                material.SetColor(GameLiterals.SceneEffects.ColorProperty, new Color(0f, 0f, 0f, 0f));
                shown.sharedMaterials = new[] { material };
                fader = holder.AddComponent<ScreenFader>();
                fader.speed = speed;
            }

            public void Dispose()
            {
                Object.DestroyImmediate(holder);
            }
        }

        static void Frames(int count)
        {
            HostClock.Frames(count, 0.1f);
        }

        static List<int> Locks(HudStage stage)
        {
            var locks = new List<int>(stage.Panel.LockedControls);
            locks.Sort();
            return locks;
        }

        public static void TheExitTellsItsListenerOnceWhenBlackAndKeepsTheTutorialsLocks()
        {
            using (var stage = new HudStage())
            using (var screen = new Fader(4f))
            {
                PanelSwitcher switcher = PanelSwitcher.Live;
                Assert.True(switcher != null && switcher.transform.IsChildOf(stage.root.transform) && !switcher.exit.gameObject.activeSelf, "the HUD's switcher, its transitions off");
                stage.Panel.LockedControls.Add(5);
                var listener = new Listener();
                switcher.ShowWithData(PanelSwitcher.ExitPanel, listener);
                Assert.True(switcher.exit.gameObject.activeSelf && Locks(stage).Count == HudControlPanel.kLockable, "running: every control locked");
                Frames(1);
                Assert.True(listener.heard.Count == 0 && screen.fader.Alpha > 0f && screen.fader.Alpha < 1f, "fading");
                Frames(4);
                Assert.True(screen.fader.IsOpaque() && !switcher.exit.gameObject.activeSelf, "black, and the transition went off");
                Assert.True(listener.heard.Count == 1 && listener.heard[0] == false, "told once, false");
                Assert.True(Locks(stage).Count == 1 && Locks(stage)[0] == 5, "the tutorial's lock stays: " + string.Join(",", Locks(stage).ConvertAll(i => i.ToString()).ToArray()));
                Frames(3);
                Assert.Equal(1, listener.heard.Count, "not again");
                switcher.ClearData();
                Assert.True(switcher.exit.listener == null && switcher.entry.listener == null, "cleared listeners");
            }
        }

        public static void TheEntryHoldsItsTipAtLeastTwoSecondsThenFadesInWithTheKick()
        {
            HostClock.WarmUp();
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            var flow = new GameObject("flow").AddComponent<RecordingController>();
            SceneChangeRequest flowBefore = GameApp.Instance.mainController;
            LevelContext levelBefore = GameApp.Instance.levelContext;
            BundleRegistry registry = GameApp.Instance.BundleRegistry;
            var pending = new BundleEntry { name = "piece", kind = 1, refCount = 1 };
            var cameraObject = new GameObject("camera");
            Dictionary<byte, List<string>> hints = GameConfig.Instance.hintTexts;
            List<string> hintsBefore;
            hints.TryGetValue(0, out hintsBefore);
            try
            {
                hints[0] = new List<string> { "hint.0.move" };
                GameApp.Instance.mainController = flow;
                GameApp.Instance.levelContext = new LevelContext();
                cameraObject.tag = "MainCamera";
                var camera = (Camera)cameraObject.AddComponent(typeof(Camera));
                camera.fieldOfView = 60f;
                registry.AddEntry(pending);
                using (var stage = new HudStage())
                using (var screen = new Fader(2f))
                {
                    PanelSwitcher switcher = PanelSwitcher.Live;
                    LoadingTipPanel tips = switcher.entry.tipPanel;
                    stage.Panel.LockedControls.Add(2);
                    var listener = new Listener();
                    switcher.ShowWithData(PanelSwitcher.EntryPanel, listener);
                    Frames(1);
                    Assert.True(tips.gameObject.activeSelf && tips.waitingObject.activeSelf && !tips.readyObject.activeSelf, "waiting with a tip");
                    Assert.True(tips.tipLabel.text.Length > 0 && tips.tipLabel.text == LocalizationManager.Instance.GetText("hint.0.move"), "the tip's text: " + tips.tipLabel.text);
                    Assert.True(Locks(stage).Count == HudControlPanel.kLockable && stage.player.controller.MovementLocked, "locked, the hero held");

                    Frames(4);
                    pending.error = "failed";
                    Frames(10);
                    Assert.True(!tips.ready, "loads done at 0.5 s: still waiting at 1.5 s");
                    Frames(6);
                    Assert.True(tips.ready && tips.readyObject.activeSelf && !tips.waitingObject.activeSelf, "ready after 2 s");

                    switcher.hold = true;
                    Frames(30);
                    Assert.True(tips.gameObject.activeSelf && listener.heard.Count == 0, "held: the tip panel stays");
                    switcher.hold = false;
                    Frames(1);
                    Assert.True(!tips.gameObject.activeSelf && switcher.entry.fade.gameObject.activeSelf, "the ready phase is over: the fade plays");
                    Assert.True(listener.heard.Count == 1 && listener.heard[0], "told once, true, before the fade-in ends");
                    CameraFovKick kick = switcher.entry.fade.kick;
                    Assert.True(kick.mode == CameraFovKick.ModeNarrow && kick.baseFieldOfView == 60f, "the kick narrows back to 60");
                    float start = kick.startTime;
                    kick.Begin(CameraFovKick.ModeWiden);
                    Assert.True(kick.mode == CameraFovKick.ModeNarrow && kick.startTime == start, "a second kick while one runs is ignored");
                    Frames(1);
                    Assert.True(camera.fieldOfView > 60f && camera.fieldOfView <= 100f, "wide: " + camera.fieldOfView);
                    Assert.True(switcher.entry.gameObject.activeSelf && Locks(stage).Count == HudControlPanel.kLockable, "still locked while fading in");

                    Frames(12);
                    Assert.True(camera.fieldOfView == 60f && kick.IsIdle(), "back on the base exactly");
                    Assert.True(!switcher.entry.gameObject.activeSelf, "the entry went off");
                    Assert.True(Locks(stage).Count == 1 && Locks(stage)[0] == 2 && !stage.player.controller.MovementLocked, "the tutorial's lock kept, the hero free");
                    Assert.Equal(1, listener.heard.Count, "told only once");
                }
            }
            finally
            {
                if (hintsBefore != null)
                    hints[0] = hintsBefore;
                else
                    hints.Remove(0);
                registry.entries.Remove(pending);
                GameApp.Instance.mainController = flowBefore;
                GameApp.Instance.levelContext = levelBefore;
                Object.DestroyImmediate(flow.gameObject);
                Object.DestroyImmediate(cameraObject);
            }
        }

        // Where no level's switcher is loaded, the world's pages still work through a bare one,
        // which a level's switcher replaces.
        // Each enabling flashes white and kicks the camera; without a fader of its own it finds the
        // scene's.
        public static void TheEntryFlashPlaysEachTimeItIsEnabled()
        {
            using (var screen = new Fader(2f))
            {
                var flashObject = new GameObject("Flash");
                try
                {
                    flashObject.SetActive(false);
                    EntryFlash flash = flashObject.AddComponent<EntryFlash>();
                    flash.kick = flashObject.AddComponent<CameraFovKick>();
                    flashObject.SetActive(true);
                    Assert.True(flash.fader == screen.fader && screen.fader.IsOpaque(), "the scene's fader, white");
                    Assert.Equal(CameraFovKick.ModeNarrow, flash.kick.mode, "the kick runs");
                    Frames(10);
                    Assert.True(screen.fader.IsClear(), "cleared at its speed");
                    flashObject.SetActive(false);
                    flashObject.SetActive(true);
                    Assert.True(screen.fader.IsOpaque(), "white again on the next enabling");
                }
                finally
                {
                    Object.DestroyImmediate(flashObject);
                }
            }
        }

        // The flag outlives the level that set it and goes to the first level switcher that
        // starts: a bare one keeps it, a second level's switcher finds it spent.
        public static void ALevelLeftThroughTheExitIsEnteredThroughTheEntry()
        {
            PanelSwitcher.EnterNextLevel();
            PanelSwitcher bare = PanelSwitcher.Instance;
            Frames(1);
            Assert.True(bare.entry == null && PanelSwitcher.EntryDue, "a bare switcher leaves the entry to the level's");
            using (var stage = new HudStage())
            {
                Frames(1);
                PanelSwitcher switcher = PanelSwitcher.Live;
                Assert.True(switcher.entry.gameObject.activeSelf && switcher.entry.tipPanel.gameObject.activeSelf && !PanelSwitcher.EntryDue,
                            "the level's switcher shows its entry with the tip as it starts");
                Assert.True(switcher.entry.listener == null && !switcher.exit.gameObject.activeSelf, "no listener, the exit off");
            }
            using (var stage = new HudStage())
            {
                Frames(1);
                Assert.True(!PanelSwitcher.Live.entry.gameObject.activeSelf, "the next level, not left through the exit, starts without it");
            }
        }

        public static void ALevelsSwitcherReplacesTheBareOne()
        {
            PanelSwitcher bare = PanelSwitcher.Instance;
            Assert.True(bare != null && bare.entry == null, "a bare switcher");
            bare.busy = true;
            using (var stage = new HudStage())
            {
                Assert.True(PanelSwitcher.Instance != bare && PanelSwitcher.Instance.entry != null && PanelSwitcher.Instance.busy, "the HUD's, with the page state");
                PanelSwitcher.Instance.busy = false;
            }
            Frames(1);
            Assert.True(bare == null, "the bare one went");
        }
    }
}
