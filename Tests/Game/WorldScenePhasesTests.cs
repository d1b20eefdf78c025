using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The world scene controller on a bare object, over whole script frames.
    public static class WorldScenePhasesTests
    {
        static List<string> sLines;

        static void Listen()
        {
            sLines = new List<string>();
            Application.RegisterLogCallback((text, stack, type) => sLines.Add(text));
        }

        static void StopListening()
        {
            Application.RegisterLogCallback(null);
        }

        static List<string> Matching(string prefix)
        {
            var found = new List<string>();
            foreach (string line in sLines)
                if (line.StartsWith(prefix, StringComparison.Ordinal))
                    found.Add(line);
            return found;
        }

        static void Frames(int count)
        {
            HostClock.Frames(count, 0.1f);
        }

        static void WithController(Action<WorldSceneController> test, bool recordsReady = true)
        {
            RecordTableStore store = RecordTableStore.Instance;
            bool wasLoaded = store.loaded;
            store.loaded = recordsReady;
            SceneChangeRequest previousController = GameApp.Instance.mainController;
            var holder = new GameObject("World");
            Listen();
            try
            {
                test(holder.AddComponent<WorldSceneController>());
            }
            finally
            {
                StopListening();
                Drop(holder);
                store.loaded = wasLoaded;
                GameApp.Instance.mainController = previousController;
                Time.timeScale = 1f;
            }
        }

        static void Drop(GameObject target)
        {
            if (target != null)
                TarneEngine.Object.DestroyImmediate(target, false);
        }

        public static void PhasesRunInOrderOneAFrame()
        {
            WithController(controller =>
            {
                WorldSceneController.IsReady = true;
                RecordTableStore.Instance.loaded = false;
                Frames(1);
                Assert.True(!WorldSceneController.IsReady, "not ready once the scene starts");
                Assert.True(GameApp.Instance.mainController == controller, "the game's current controller");
                Frames(5);
                Assert.Equal(WorldSceneController.PhaseWaitRecords, controller.phase, "the record tables not ready hold phase 1");
                RecordTableStore.Instance.loaded = true;
                var seen = new List<byte>();
                for (int i = 0; i < 6 && !WorldSceneController.IsReady; ++i)
                {
                    Frames(1);
                    seen.Add(controller.phase);
                }
                Assert.Equal("2,3,4,5,6", string.Join(",", Array.ConvertAll(seen.ToArray(), p => p.ToString())), "one phase a frame");
                Assert.True(WorldSceneController.IsReady, "ready after phase 5");
                // Entering screen 1 opens panel 1, which restarts the phases: the run from the last
                // phase 0 is the one that completes.
                string phases = string.Join("|", Matching("WorldSceneController: phase").ToArray());
                Assert.True(phases.EndsWith("WorldSceneController: phase 0|WorldSceneController: phase 1|WorldSceneController: phase 2|"
                    + "WorldSceneController: phase 3|WorldSceneController: phase 4|WorldSceneController: phase 5", StringComparison.Ordinal),
                    "the phases logged in order: " + phases);
                Frames(2);
                Assert.Equal(WorldSceneController.MainScreen, controller.Current, "the requested screen follows");
                WorldSceneController.MarkNotReady();
                Assert.True(!WorldSceneController.IsReady, "MarkNotReady");
            });
        }

        // Once ready, the main screen's HUD follows the session: online co-op play 2, versus 3,
        // back to 1 when the link goes; a mode that shows is not opened again.
        public static void TheMainScreenKeepsTheHudModeOfTheSession()
        {
            NetSessionState before = GameApp.Instance.netSession;
            WithController(controller =>
            {
                try
                {
                    var session = new NetSessionState(1, 0);
                    GameApp.Instance.netSession = session;
                    Frames(12);
                    GameHudRoot hud = GameHudRoot.Instance;
                    Assert.True(WorldSceneController.IsReady && controller.Current == WorldSceneController.MainScreen && hud != null, "ready on the main screen with a HUD");
                    Assert.Equal(GameHudRoot.ModeSolo, hud.ModeKind, "no link: solo");
                    RecordingConnection.Install(true);
                    Frames(1);
                    Assert.Equal(GameHudRoot.ModeOnline, hud.ModeKind, "online co-op");
                    PlayModeController shown = hud.CurrentMode;
                    Frames(2);
                    Assert.True(hud.CurrentMode == shown, "kept while it shows");
                    session.playMode = 3;
                    Frames(1);
                    Assert.Equal(GameHudRoot.ModeVersus, hud.ModeKind, "versus");
                    RecordingConnection.Uninstall();
                    Frames(1);
                    Assert.Equal(GameHudRoot.ModeSolo, hud.ModeKind, "the link gone: solo again");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    GameApp.Instance.netSession = before;
                    if (GameHudRoot.Instance != null)
                        Drop(GameHudRoot.Instance.gameObject);
                }
            });
        }

        public static void PanelSlotsFillOnce()
        {
            WithController(controller =>
            {
                Frames(8);
                var kept = new GameObject("kept");
                controller.panels[15] = kept;
                controller.OpenPanel(15);
                Assert.True(controller.GetPanel(15) == kept, "a filled slot is not loaded again");
                controller.ClosePanel(15);
                Frames(1);
                Assert.True(controller.GetPanel(15) == null && kept == null, "closing destroys the panel and clears its slot");
                sLines.Clear();
                controller.OpenPanel(26);
                Assert.True(controller.GetPanel(26) == null, "a panel without a prefab opens nothing");
                Assert.Equal("WorldSceneController: panel 26 has no prefab", string.Join("|", Matching("WorldSceneController: panel").ToArray()), "said once");
                var shared = new GameObject("shared");
                controller.panels[37] = shared;
                Assert.True(controller.GetPanel(38) == shared, "37 and 38 share one slot");
                controller.ClosePanel(38);
                Frames(1);
                Assert.True(controller.GetPanel(37) == null, "closing 38 closes the shared slot");
            });
        }

        // A ready controller with a message box and a battle wave manager of its own.
        static void WithBoxAndWaves(Action<WorldSceneController, MessageBox, BattleWaveManager> test)
        {
            MessageBox previousBox = MessageBox.Instance;
            BattleWaveManager previousWaves = BattleWaveManager.Instance;
            WithController(controller =>
            {
                Frames(8);
                MessageBox box = MessageBoxRig.Make();
                MessageBox.Instance = box;
                var waves = new GameObject("Waves").AddComponent<BattleWaveManager>();
                BattleWaveManager.Instance = waves;
                try
                {
                    test(controller, box, waves);
                }
                finally
                {
                    BattleWaveManager.Instance = previousWaves;
                    MessageBox.Instance = previousBox;
                    Drop(box.gameObject);
                    Drop(waves.gameObject);
                }
            });
        }

        public static void LostConnectionStopsTheGame()
        {
            WithBoxAndWaves((controller, box, waves) =>
            {
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    waves.battleOngoing = true;
                    connection.WorkerFailed = true;
                    Frames(1);
                    Assert.True(Time.timeScale == 0f && !box.Exists(), "in battle: frozen without a message");
                    Assert.Equal(0, GameApp.Instance.netSession.connectionMode, "the session no longer online");

                    Time.timeScale = 1f;
                    waves.battleOngoing = false;
                    GameApp.Instance.netSession.connectionMode = 1;
                    connection.WorkerFailed = false;
                    connection.WorkerEnded = true;
                    Frames(1);
                    Assert.True(Time.timeScale == 0f && box.Exists() && box.GetMessageId() == MessageId.Message1, "outside a battle: the modal box");
                    Assert.True(box.Current.IsModal, "modal");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        sealed class ReloadCounter : IScreenDataListener
        {
            public int reloads;
            public void OnLoadScreenData() { ++reloads; }
        }

        // The connection-lost box's answer: a map level's battle goes on with its next wave and the
        // session stays; elsewhere the session ends, the screens behind reload unless the main
        // screen is up, and the main screen is asked for. The game runs again either way.
        public static void ConnectionLostAnswerGoesOnOrLeaves()
        {
            var map = new LevelConfig { levelId = 78, nextLevelId = 79, areaId = 9, mapStage = 2, sceneName = "MapLostTest" };
            var cases = new[]
            {
                new { name = "map level", level = (byte)78, screen = WorldSceneController.MainScreen, wave = true, reloads = 0 },
                new { name = "elsewhere on the main screen", level = (byte)250, screen = WorldSceneController.MainScreen, wave = false, reloads = 0 },
                new { name = "elsewhere on another screen", level = (byte)250, screen = 25, wave = false, reloads = 1 },
            };
            GameConfig.Instance.levels[map.sceneName] = map;
            try
            {
                foreach (var c in cases)
                    AnswerConnectionLost(c.name, c.level, c.screen, c.wave, c.reloads);
            }
            finally
            {
                GameConfig.Instance.levels.Remove(map.sceneName);
            }
        }

        static void AnswerConnectionLost(string name, byte level, int screen, bool wave, int reloads)
        {
            WorldState world = GameApp.Instance.GetWorldState();
            byte levelBefore = world.levelId;
            var counter = new ReloadCounter();
            WithBoxAndWaves((controller, box, waves) =>
            {
                GameScreenManager.Instance.Register(counter);
                try
                {
                    world.levelId = level;
                    controller.currentState = screen;
                    GameApp.Instance.netSession.connectionMode = 1;
                    Time.timeScale = 0f;
                    box.ShowModal(controller, "lost", 2, MessageId.Message1);
                    controller.OnMessageBoxResult(box.Current);
                    Assert.True(!box.Exists() && Time.timeScale == 1f, name + ": the box hidden, the game runs");
                    Assert.Equal(wave, waves.NextWaveAsked, name + ": the next wave");
                    Assert.Equal(wave ? 1 : 0, GameApp.Instance.netSession.connectionMode, name + ": the session ended only when leaving");
                    Assert.Equal(reloads, counter.reloads, name + ": the screens behind reloaded");
                    Assert.True(wave ? !controller.pending : controller.pending && controller.Next == WorldSceneController.MainScreen, name + ": the main screen asked for only when leaving");
                }
                finally
                {
                    GameScreenManager.Instance.Unregister(counter);
                    GameApp.Instance.netSession.connectionMode = 0;
                    world.levelId = levelBefore;
                }
            });
        }

        public static void StatisticsUploadOncePerDay()
        {
            DateTime previous = GameApp.LastStatsUpload;
            try
            {
                WithController(controller =>
                {
                    var clock = new DateTime(2026, 3, 1, 12, 0, 0);
                    controller.now = () => clock;
                    controller.reachable = () => false;
                    GameApp.LastStatsUpload = clock.AddHours(-25);
                    controller.StartDailyUpload();
                    Assert.True(GameApp.LastStatsUpload == clock && controller.uploadsStarted == 0, "due: stamped although unreachable");
                    controller.reachable = () => true;
                    clock = clock.AddHours(23.9);
                    controller.StartDailyUpload();
                    Assert.Equal(0, controller.uploadsStarted, "counted from the last attempt");
                    clock = clock.AddHours(0.1);
                    controller.StartDailyUpload();
                    Assert.True(controller.uploadsStarted == 1 && GameApp.LastStatsUpload == clock, "24 hours on");
                    GameApp.LastStatsUpload = clock.AddDays(30);
                    controller.StartDailyUpload();
                    Assert.True(controller.uploadsStarted == 2 && GameApp.LastStatsUpload == clock, "a stamp in the future counts as due");
                    controller.StartDailyUpload();
                    Assert.Equal(2, controller.uploadsStarted, "and then waits a day again");
                });
            }
            finally
            {
                GameApp.LastStatsUpload = previous;
            }
        }
    }
}
