using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The launch controller through the host's frames, over the test project's record tables.
    public static class LaunchControllerTests
    {
        const float kFrame = 0.1f;
        const float kClipLength = 2f;

        // A loading screen whose Animation holds the loading clip, made here rather than loaded.
        static GameObject LoadingWithClip()
        {
            var go = new GameObject("Loading");
            var animation = (Animation)go.AddComponent(typeof(Animation));
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, kClipLength, 1));
            animation.AddClip(clip, GameLiterals.Launch.LoadingClip);
            go.AddComponent<LoadingScreen>();
            return go;
        }

        static LaunchController Make(GameObject loading, Func<int> saveCheck)
        {
            HostClock.WarmUp();
            var controller = new GameObject("Launch").AddComponent<LaunchController>();
            controller.loadingScreen = loading;
            controller.saveFileCheck = saveCheck;
            return controller;
        }

        // Frames until the condition holds, the distinct states seen in order.
        static void RunUntil(LaunchController c, Func<bool> done, List<int> states, int limit, string what)
        {
            for (int i = 0; i < limit && !done(); ++i)
            {
                EngineHost.RunFrame(kFrame);
                if (states.Count == 0 || states[states.Count - 1] != c.Current)
                    states.Add(c.Current);
            }
            Assert.True(done(), "within " + limit + " frames: " + what);
        }

        public static void ALaunchLoadsWaitsForTheClipAndShowsTheTitle()
        {
            SaveFixture.UseFolder("LaunchFlow");
            int fresh = SaveFixture.NewProfile().GetValue();
            GameApp.Instance.profile.loaded = false;
            GameApp.Instance.profile.SetValue(9);
            LaunchController.savesReady = false;
            GameObject loading = LoadingWithClip();
            LaunchController c = Make(loading, () => 2);
            var states = new List<int>();
            var progress = new List<float>();
            LoadingScreen screen = loading.GetComponent<LoadingScreen>();
            RunUntil(c, () => c.loadPhase == LaunchController.kPhaseLoading && c.Current == 1, states, 5, "loading");
            Assert.True(GameApp.Instance.MainController == c && GameApp.Instance.netSession.connectionMode == 0, "the flow controller, offline");
            Assert.True(RecordTableStore.Instance.tableRequests[39] == 0, "table 39 not marked");
            Assert.True(RecordTableStore.Instance.tableRequests[GameConfig.QuestEventTable] == 1, "the quest events' table marked");
            RunUntil(c, () =>
            {
                progress.Add(screen.progress);
                Assert.Exactly(RecordTableStore.Instance.progress / 100f, screen.progress, "the store's percentage over 100");
                return c.loadPhase == LaunchController.kPhaseFinished;
            }, states, 3000, "the tables loaded");
            Assert.True(progress[0] == 0 && progress.Count > 3, "from 0, a step a frame: " + progress.Count);
            for (int i = 1; i < progress.Count; ++i)
                Assert.True(progress[i] >= progress[i - 1], "never backwards");
            // The clip still plays: progress full, the title not yet.
            loading.GetComponent<Animation>()[GameLiterals.Launch.LoadingClip].time = 0;
            EngineHost.RunFrame(kFrame);
            Assert.Exactly(1f, screen.progress, "full once loaded");
            Assert.True(c.Current == 1 && !GameApp.Instance.profile.loaded, "waiting for the clip");
            // The host does not advance clips: the end is set by hand.
            EngineHost.RunFrame(kFrame);
            Assert.True(c.Current == 1, "still waiting");
            loading.GetComponent<Animation>()[GameLiterals.Launch.LoadingClip].time = kClipLength;
            RunUntil(c, () => c.Current == 2, states, 4, "the title");
            Assert.Equal("0 1 0 2", string.Join(" ", states.ConvertAll(s => s.ToString()).ToArray()), "the launch's states");
            Assert.True(c.loadingScreen == null && loading == null, "the loading screen destroyed by the exit of 1");
            Assert.True(GameApp.Instance.profile.loaded && LaunchController.savesReady, "saves checked and ready");
            Assert.Equal(fresh, GameApp.Instance.profile.GetValue(), "no save files: the defaults");
            Assert.Equal(LaunchController.DemoCharacter, GameApp.Instance.playerData.record.name, "the demo character");
            Assert.True(c.titlePanel != null && c.titlePanel.activeSelf, "the title panel");

            // Panels: 3 keeps the title, 2 again re-activates the same one, 39 is made once.
            GameObject title = c.titlePanel;
            c.Request(3);
            EngineHost.RunFrame(kFrame);
            Assert.True(c.titlePanel == title && title.activeSelf, "3 keeps the title up");
            c.Request(18);
            EngineHost.RunFrame(kFrame);
            Assert.True(title.activeSelf && c.panel18 != null, "3 leaves it active on exit; 18 shown");
            c.Request(2);
            EngineHost.RunFrame(kFrame);
            Assert.True(c.titlePanel == title && title.activeSelf && !c.panel18.activeSelf, "the same instance again; 18 hidden");
            c.Request(39);
            EngineHost.RunFrame(kFrame);
            Assert.True(!title.activeSelf && c.panel39 != null, "2 hidden on exit; 39 made");
            GameObject made = c.panel39;
            c.Request(39);
            EngineHost.RunFrame(kFrame);
            Assert.True(made == null && c.panel39 != null, "39 again: its exit destroys it, its entry makes a new one");
            c.Request(5);
            EngineHost.RunFrame(kFrame);
            Assert.True(c.panel39 == null, "gone on leaving");
            Object.DestroyImmediate(title);
            Object.DestroyImmediate(c.panel18);
            Object.DestroyImmediate(c.gameObject);
            GameApp.Instance.MainController = null;
            GameApp.saveFolderOverride = null;
        }

        public static void ALoadedProfileMarksNoTablesAndAMissingClipFinishes()
        {
            GameApp.Instance.profile.loaded = true;
            RecordTableStore store = RecordTableStore.Instance;
            byte[] before = (byte[])store.tableRequests.Clone();
            var bare = new GameObject("Loading");
            bare.AddComponent<LoadingScreen>();
            LaunchController c = Make(bare, () => { throw new InvalidOperationException("not asked once loaded"); });
            var states = new List<int>();
            List<KeyValuePair<LogType, string>> log = null;
            log = EngineHost.CaptureLog(() => RunUntil(c, () => c.Current == 2, states, 3000, "the title"));
            Assert.Equal(Convert.ToBase64String(before), Convert.ToBase64String(store.tableRequests), "no table marked");
            Assert.Equal("0 1 0 2", string.Join(" ", states.ConvertAll(s => s.ToString()).ToArray()), "still loads through 1");
            int missing = 0;
            foreach (var entry in log)
                if (entry.Value.Contains("counted as finished"))
                    ++missing;
            Assert.Equal(1, missing, "a screen without its Animation finishes, logged once");
            Assert.True(bare == null, "and is destroyed");
            Object.DestroyImmediate(c.titlePanel);
            Object.DestroyImmediate(c.gameObject);
            GameApp.Instance.MainController = null;
        }

        // The launch's load opens the cloud reload of a pause or quit (the flag a completed save
        // sets) without a save of its own, but not while box 57 waits for its answer.
        public static void TheLaunchLoadOpensTheCloudReloadOnceNothingWaits()
        {
            var root = (GameObject)Object.Instantiate(ResourceLoader.LoadLocalized(GameLiterals.Managers.UiRootFolder, GameLiterals.Managers.UiRootName));
            GameApp app = GameApp.Instance;
            SaveFixture.UseFolder("LaunchReloadGate");
            SaveFixture.NewProfile();
            SaveFixture.NewCharacter("Aria");
            app.profile.AddSaveName("Aria");
            app.profile.saveName = "Aria";
            Assert.True(app.SaveAll(), "a saved main character");
            var cases = new[] { new { What = "a save that loads", Check = (Func<int>)null }, new { What = "damaged save files", Check = (Func<int>)(() => 1) } };
            foreach (var c in cases)
            {
                app.profile.loaded = false;
                CloudSaveManager.saveCompleted = false;
                var bare = new GameObject("Loading");
                bare.AddComponent<LoadingScreen>();
                LaunchController launch = Make(bare, c.Check);
                EngineHost.CaptureLog(() => RunUntil(launch, () => launch.Current == 2, new List<int>(), 3000, c.What + ": the title"));
                MessageBoxPanel shown = MessageBox.Instance.Current;
                if (c.Check == null)
                    Assert.True(CloudSaveManager.saveCompleted && shown == null && app.playerData.record.name == "Aria", c.What + ": Aria loaded, the reload's flag set");
                else
                {
                    Assert.True(!CloudSaveManager.saveCompleted && shown != null && shown.MessageId == MessageId.DamagedSave, c.What + ": box 57 waits, the flag not set");
                    shown.NotifyHandler(0);
                    Assert.True(CloudSaveManager.saveCompleted && app.profile.loaded, c.What + ": answered, the new profile saved");
                }
                Object.DestroyImmediate(launch.titlePanel);
                Object.DestroyImmediate(launch.gameObject);
            }
            CloudSaveManager.saveDamaged = false;
            GameApp.Instance.MainController = null;
            GameApp.saveFolderOverride = null;
            Object.DestroyImmediate(root);
        }

        public static void TheSaveCheckByResult()
        {
            var c = new GameObject("Launch").AddComponent<LaunchController>();
            c.enabled = false;
            // The UI root with its box, as the boot makes it.
            var root = (GameObject)Object.Instantiate(ResourceLoader.LoadLocalized(GameLiterals.Managers.UiRootFolder, GameLiterals.Managers.UiRootName));
            MessageBox box = MessageBox.Instance;
            Assert.True(box != null && box.transform.parent == root.transform, "the root carries the box");
            SaveFixture.UseFolder("LaunchSaveCheck");
            PlayerProfile profile = GameApp.Instance.profile;
            int fresh = SaveFixture.NewProfile().GetValue();
            GameApp.Instance.profile = profile;
            foreach (int result in new[] { 0, 1, 2, 3 })
            {
                profile.loaded = false;
                profile.SetValue(7);
                CloudSaveManager.saveDamaged = false;
                c.saveFileCheck = () => result;
                c.RunSaveCheck();
                bool damaged = result == 1 || result == 3;
                Assert.Equal(damaged, CloudSaveManager.saveDamaged, "damaged flag for " + result);
                Assert.Equal(result == 2 ? fresh : 7, profile.GetValue(), "reset only without save files: " + result);
                Assert.Equal(!damaged, profile.loaded, "loaded at once unless box 57 waits: " + result);
                if (!damaged)
                    continue;
                MessageBoxPanel shown = box.Current;
                Assert.True(shown != null && shown.MessageId == MessageId.DamagedSave && (int)shown.MessageId == LaunchController.kDamagedSaveBox
                    && shown.Kind == 2 && shown.IsModal && ReferenceEquals(shown.Handler, c), "box 57 asked of the controller, modal");
                Assert.Equal(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.SaveDamaged), shown.Label.text, "its text");
                MessageBoxPanel other = box.Panels[0];
                other.MessageId = MessageId.Message12;
                c.OnMessageBoxButton(other, 0);
                Assert.True(!profile.loaded && profile.GetValue() == 7 && box.Current == shown, "another box is ignored");
                shown.NotifyHandler(result);
                Assert.True(profile.loaded && profile.GetValue() == fresh && box.Current == null, "any button resets and loads");
            }
            profile.SetValue(4);
            c.RunSaveCheck();
            Assert.Equal(4, profile.GetValue(), "once a launch");
            Assert.Equal(LaunchController.DemoCharacter, profile.saveName, "the new profile's demo character");
            GameApp.saveFolderOverride = null;
            Object.DestroyImmediate(root);
            Object.DestroyImmediate(c.gameObject);
        }
    }
}
