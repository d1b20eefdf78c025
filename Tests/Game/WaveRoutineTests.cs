using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The wave routine of a manager in a scene of markers, over wave tables put in for the test and
    // the real enemy bundles: the waves a table gives, the skipped empty wave, the cap, the endless
    // last wave, and the faults that end or skip instead of hanging. Enemies are killed by hand
    // (their death, then their despawn), since nothing updates them here.
    public static class WaveRoutineTests
    {
        const int kStage = 7;
        const string kName = "wave_test";
        const string kSpecialName = "wave_test_l";
        const string kTrooperName = "wave_test_t";
        const string kShooterName = "wave_test_m";
        const float kStep = 0.25f;

        static WorldState World { get { return GameApp.Instance.GetWorldState(); } }

        sealed class Stage
        {
            public BattleWaveManager waves;
            public readonly List<Enemy> killed = new List<Enemy>();
        }

        // Columns wave (int), enemy (text), count, maximum and minimum level (ints).
        static PackedRecordTable Table(params object[][] rows)
        {
            var table = new PackedRecordTable { rowCount = (short)rows.Length, columnCount = 5 };
            table.columnDescriptors = new[] { 1 | 0 << 8 | 32 << 24, 0, 1 | 1 << 8 | 32 << 24, 1 | 2 << 8 | 32 << 24, 1 | 3 << 8 | 32 << 24 };
            table.rowTexts = new string[rows.Length][];
            table.rowWords = new int[rows.Length][];
            for (int r = 0; r < rows.Length; ++r)
            {
                table.rowTexts[r] = new string[1];
                table.rowWords[r] = new int[4];
                for (int c = 0; c < 5; ++c)
                {
                    if (rows[r][c] is string)
                        table.AccessString(r, c, (string)rows[r][c], true);
                    else
                        table.AccessInt(r, c, (int)rows[r][c], true);
                }
            }
            return table;
        }

        static object[] Row(int wave, string name, int count, int max = 1, int min = 1)
        {
            return new object[] { wave, name, count, max, min };
        }

        static EnemyConfig Named(string name, int id, string type)
        {
            EnemyConfig record = EnemyFixture.Record(id);
            record.name = name;
            record.typeName = type;
            return record;
        }

        // A manager over the table at the test's stage, with four first markers and as many second
        // ones as asked, the charger's and the diver's bundles loaded and the trooper's failed.
        static void Run(PackedRecordTable table, int specialMarkers, Action<Stage> body)
        {
            GameApp app = GameApp.Instance;
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            PackedRecordTable kept = store.tables[BattleWaveManager.kFirstWaveTable + kStage];
            LevelContext context = app.levelContext;
            int stage = BattleWaveManager.SelectedStage;
            bool ready = WorldSceneController.IsReady;
            var records = new[] { Named(kName, 901, "Charger"), Named(kSpecialName, 902, "KindL"), Named(kTrooperName, 903, "Trooper"), Named(kShooterName, 904, "KindM") };
            BundleEntry charger = BundleFixture.Loaded(BundleNames.charger);
            BundleEntry diver = BundleFixture.Loaded(BundleNames.diver);
            BundleEntry trooper = BundleFixture.Failed(BundleNames.trooper, "broken");
            // A character of level 1 with a balance, paid into by the battle's end.
            CharacterRecord record = app.playerData.record;
            app.playerData.record = new CharacterRecord { level = 1 };
            app.playerData.record.SetGold(0);
            app.playerData.record.SetExperience(0);
            SceneObjects.Run(() => EnemyFixture.With(() => {
                foreach (EnemyConfig r in records)
                    GameConfig.Instance.enemiesByName[r.name] = r;
                store.tables[BattleWaveManager.kFirstWaveTable + kStage] = table;
                app.levelContext = new LevelContext();
                BattleWaveManager.SelectedStage = kStage;
                WorldSceneController.IsReady = true;
                var stageOf = new Stage();
                try
                {
                    for (int i = 0; i < 4; ++i)
                        SceneObjects.Make("Spawn" + (4 - i), new Vector3(10f * i, 0f, 0f)).tag = TagNames.battleSpawnA;
                    for (int i = 0; i < specialMarkers; ++i)
                        SceneObjects.Make("Special" + i, new Vector3(0f, 0f, 10f * i)).tag = TagNames.battleSpawnB;
                    stageOf.waves = SceneObjects.Make(GameLiterals.Waves.ManagerName).AddComponent<BattleWaveManager>();
                    stageOf.waves.spawningAllowed = true;
                    body(stageOf);
                }
                finally
                {
                    WaveRewardPopup.Listener = null;
                    WaveRewardPopup.Hide();
                    foreach (Enemy e in World.GetCurrentSceneList(0).Values)
                        e.Despawn();
                    World.GetCurrentSpawnPoint(0);
                    foreach (EnemyConfig r in records)
                        GameConfig.Instance.enemiesByName.Remove(r.name);
                    store.tables[BattleWaveManager.kFirstWaveTable + kStage] = kept;
                    app.levelContext = context;
                    app.netSession.matchState = 0;
                    BattleWaveManager.SelectedStage = stage;
                    WorldSceneController.IsReady = ready;
                    BundleFixture.Remove(charger);
                    BundleFixture.Remove(diver);
                    // What the routine asked for and nothing loaded.
                    app.BundleRegistry.entries.RemoveAll(e => e.bundle == null && e.error == null && e.name == BundleNames.shooter);
                    BundleFixture.Remove(trooper);
                    app.playerData.record = record;
                }
            }, records));
        }

        static void Step(float seconds)
        {
            for (float t = 0f; t < seconds; t += kStep)
                EngineHost.RunFrame(kStep);
        }

        // Steps until the condition holds; fails after the seconds given.
        static void StepUntil(Func<bool> done, float seconds, string what)
        {
            float start = Time.time;
            while (!done())
            {
                Assert.True(Time.time - start < seconds, "within " + seconds + " s: " + what);
                EngineHost.RunFrame(kStep);
            }
        }

        static List<Enemy> Standing()
        {
            var standing = new List<Enemy>();
            foreach (Enemy e in GameApp.Instance.levelContext.enemies.Values)
                if (e.spawnIndex == 0 && e.isActive)
                    standing.Add(e);
            return standing;
        }

        static void Kill(Stage stage, Enemy e)
        {
            e.Die();
            e.Despawn();
            stage.killed.Add(e);
        }

        // Kills every enemy as it comes until the battle is over.
        static void FightToTheEnd(Stage stage, float seconds)
        {
            StepUntil(() => {
                foreach (Enemy e in Standing())
                    Kill(stage, e);
                return stage.waves.battleOver;
            }, seconds, "the battle's end");
        }

        static bool Logged(List<KeyValuePair<LogType, string>> log, string text)
        {
            foreach (var entry in log)
                if (entry.Value.Contains(text))
                    return true;
            return false;
        }

        public static void RowsOneOneThreeGiveThreeWavesAndTheEmptyOneIsSkipped()
        {
            Run(Table(Row(1, kName, 2), Row(1, kName, 1), Row(3, kName, 1)), 2, stage => {
                BattleWaveManager waves = stage.waves;
                StepUntil(() => waves.schedule != null, 5f, "the schedule");
                Assert.Equal("2 0 1", waves.schedule.waves[0].entries.Count + " " + waves.schedule.waves[1].entries.Count + " " +
                             waves.schedule.waves[2].entries.Count, "three waves, the second empty");
                Assert.True(waves.firstWaveNumber == 1 && waves.markers[0].name == "Spawn1" && waves.markerCount == 4, "the first row's number; markers by name");
                float firstEnd = -1f;
                StepUntil(() => {
                    foreach (Enemy e in Standing())
                        Kill(stage, e);
                    if (firstEnd < 0f && waves.waveNumber == 2)
                        firstEnd = Time.time;
                    return FlowLog.Contains("waves: wave 3 of 3");
                }, 60f, "the third wave");
                float gap = Time.time - firstEnd;
                Assert.True(gap > 9.5f && gap < 10.6f, "one countdown between the first and the third wave: " + gap);
                Assert.Equal(2, waves.waveNumber, "the skipped wave is not counted");
                Assert.Equal(3, stage.killed.Count, "the first wave's three killed");
                Assert.True(stage.killed[0].spawnPosition == waves.markers[0].transform.position
                            && stage.killed[1].spawnPosition == waves.markers[1].transform.position, "the markers in turn");
                FightToTheEnd(stage, 30f);
                Assert.Equal(3, waves.waveNumber, "two waves fought");
                Assert.True(WaveRewardPopup.Shown != null && !stage.waves.IsBattleOngoing(), "ended with its pop-up");

                // Closing it leaves through the battle screens' first panel, the exit transition.
                PanelSwitcher switcher = SceneObjects.Make("Switcher").AddComponent<PanelSwitcher>();
                GameObject exit = SceneObjects.Make("Exit");
                exit.SetActive(false);
                switcher.exit = exit.AddComponent<ExitTransition>();
                WaveRewardPopup.Hide();
                Assert.True(exit.activeSelf && ReferenceEquals(switcher.exit.listener, waves), "the exit transition runs for the manager");
                switcher.exit.listener = null;
                exit.SetActive(false);
            });
        }

        // A retry spawns the running wave again from its first enemy around the hero, its
        // standing enemies gone; a begun wave leaves the running one and cuts the countdown short.
        public static void ARetrySpawnsTheWaveAgainAtTheHeroAndBeginWaveGoesOn()
        {
            Run(Table(Row(1, kName, 3), Row(2, kName, 1)), 2, stage => {
                BattleWaveManager waves = stage.waves;
                LocalHero kept = World.LocalPlayer;
                var hero = new LocalHero();
                Vector3 at = new Vector3(100f, 0f, 50f);
                hero.Bind(SceneObjects.Make("Hero", at));
                World.LocalPlayer = hero;
                try
                {
                    StepUntil(() => Standing().Count == 3, 30f, "the first wave at the markers");
                    List<Enemy> first = Standing();
                    Kill(stage, first[0]);
                    waves.SpawnWaveAgain();
                    StepUntil(() => Standing().Count == 3 && !Standing().Exists(e => first.Contains(e)), 10f, "the wave again");
                    Assert.True(FlowLog.Contains("waves: wave 1 again at the hero") && waves.remainingEnemies == 3, "all three anew: " + waves.remainingEnemies);
                    foreach (Enemy e in Standing())
                        Assert.Near(BattleWaveManager.kHeroRing, Vector3.Distance(at, e.spawnPosition), 0.01f, "around the hero");
                    Assert.True(Standing()[0].spawnPosition != Standing()[1].spawnPosition, "each at its own place");

                    float begun = Time.time;
                    waves.BeginWave();
                    StepUntil(() => FlowLog.Contains("waves: wave 2 of 2"), 5f, "the next wave begun without its countdown");
                    Assert.True(FlowLog.Contains("waves: wave 1 left for the next") && Time.time - begun < 2.5f, "the first left: " + (Time.time - begun));
                    StepUntil(() => Standing().Count == 1, 5f, "the second wave's one");
                    Vector3 second = Standing()[0].spawnPosition;
                    Assert.True(waves.markers.Exists(m => m.transform.position == second), "at the markers again: " + second);
                }
                finally
                {
                    World.LocalPlayer = kept;
                }
            });
        }

        public static void TwelveEnemiesStandSevenAtATime()
        {
            Run(Table(Row(1, kName, 12)), 2, stage => {
                BattleWaveManager waves = stage.waves;
                StepUntil(() => Standing().Count == 7, 40f, "seven standing");
                Step(10f);
                Assert.True(Standing().Count == 7 && waves.pendingCount == 0, "still seven: " + Standing().Count);
                Kill(stage, Standing()[0]);
                float killed = Time.time;
                Assert.Equal(11, waves.remainingEnemies, "the kill counted");
                StepUntil(() => Standing().Count == 7, 3f, "the eighth");
                float waited = Time.time - killed;
                Assert.True(waited > 0f && waited <= 2.25f, "the eighth after one died, at the next 2 s check: " + waited);
                FightToTheEnd(stage, 60f);
                Assert.Equal(12, stage.killed.Count, "all twelve came");
            });
        }

        public static void InMatchState3TheLastWaveRepeatsOneLevelUp()
        {
            Run(Table(Row(1, kName, 1)), 2, stage => {
                BattleWaveManager waves = stage.waves;
                GameApp.Instance.netSession.matchState = 3;
                StepUntil(() => Standing().Count == 1, 30f, "the wave");
                Assert.Equal(1, (int)Standing()[0].level, "level 1 the first time");
                Kill(stage, Standing()[0]);
                StepUntil(() => Standing().Count == 1, 30f, "the wave again");
                Assert.True(FlowLog.Contains("waves: wave 2 of 1") && Standing()[0].level == 2 && waves.highestLevel == 2,
                            "again, numbered on, one level higher: " + Standing()[0].level);
                GameApp.Instance.netSession.matchState = 0;
                FightToTheEnd(stage, 30f);
                Assert.Equal(3, waves.waveNumber, "the repeat counted as a wave");
            });
        }

        // A table whose one wave is numbered 1201 pays 33.36 when it is cleared: a drop for any
        // draw, its icon on the pop-up, of an item row of the drawn kind at tier 1 to 5 (the test's
        // own rows). Thrice, since one drop kind in eight found a row even at the tier that the
        // kind's category gave.
        public static void AWinPayingOverAThirdOfAHundredDropsAnItemOfTheTable()
        {
            for (int i = 0; i < 3; ++i)
                Run(Table(Row(1201, kName, 1)), 2, stage => {
                    using (var pickups = new PickupStage())
                    {
                        foreach (int kind in WaveRewards.DropKinds)
                            for (int tier = 1; tier <= 5; ++tier)
                            {
                                string code = DropGenerator.GetDropKindName(kind, tier);
                                pickups.Put(GameConfig.Instance.statItems, code, new StatItemConfig { name = code, value1 = kind, kind = kind });
                            }
                        List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => FightToTheEnd(stage, 40f));
                        ItemIcon icon = WaveRewardPopup.ItemObject == null ? null : WaveRewardPopup.ItemObject.GetComponent<ItemIcon>();
                        Assert.True(stage.waves.waveNumber == 2 && Logged(log, "reward factor 33.36") && icon != null && icon.item != null,
                                    "one wave cleared, the drop's icon on the pop-up");
                        Assert.True(GameConfig.Instance.statItems.ContainsKey(icon.item.modelName), "an item of the table: " + icon.item.modelName);
                    }
                });
        }

        public static void ABattleWithoutATableOrWithAnOversizedWaveEndsAtOnce()
        {
            var cases = new[] {
                new { stage = 20, table = Table(Row(1, kName, 1)), line = "BattleWaveManager: stage 20 has no wave table" },
                new { stage = kStage, table = Table(Row(1, kName, 200), Row(1, kName, 56)), line = "BattleWaveManager: wave 1 holds 256 enemies, at most 255" },
            };
            foreach (var c in cases)
                Run(c.table, 2, stage => {
                    BattleWaveManager.SelectedStage = c.stage;
                    var log = EngineHost.CaptureLog(() => StepUntil(() => stage.waves.battleOver, 10f, "the end"));
                    Assert.True(Logged(log, c.line), "logged: " + c.line);
                    Assert.True(FlowLog.Contains("waves: battle ended without rewards") && WaveRewardPopup.Shown == null && Standing().Count == 0,
                                "ended without rewards, nothing spawned");
                });
        }

        // Nothing loads the shooter's bundle here: it is given up after 30 s.
        public static void ABundleThatNeverArrivesIsGivenUpAfterThirtySeconds()
        {
            Run(Table(Row(1, kShooterName, 1), Row(1, kName, 1)), 2, stage => {
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => StepUntil(() => stage.waves.remainingEnemies > 0, 40f, "the wave"));
                Assert.True(Logged(log, "bundle " + BundleNames.shooter + " timed out"), "the stalled bundle named");
                FightToTheEnd(stage, 40f);
                Assert.True(stage.killed.Count == 1 && WaveRewardPopup.Shown != null, "only the charger came; the wave and the battle ended");
            });
        }

        public static void MissingMarkersAndAFailedBundleSkipTheirEnemiesAndTheWaveStillEnds()
        {
            Run(Table(Row(1, kSpecialName, 2), Row(1, kTrooperName, 1), Row(1, kTrooperName, 1), Row(1, kName, 1)), 0, stage => {
                List<KeyValuePair<LogType, string>> log = null;
                log = EngineHost.CaptureLog(() => FightToTheEnd(stage, 60f));
                Assert.True(Logged(log, "no marker tagged " + TagNames.battleSpawnB), "the empty list named");
                int failures = log.FindAll(e => e.Value.Contains("bundle " + BundleNames.trooper + " failed: broken")).Count;
                Assert.Equal(1, failures, "the failed bundle logged once");
                Assert.True(stage.killed.Count == 1 && stage.waves.remainingEnemies == 0, "only the charger came; the rest counted as killed");
                Assert.True(WaveRewardPopup.Shown != null, "the wave ended and the battle with it");
            });
        }

        // A given-up battle leaves for the world scene at normal speed, its screens' data reloaded
        // unless the world scene was already asked for. The world state here has no level
        // configurations, so its entry only logs and the test stays in place.
        public static void LeavingAGivenUpBattleAsksForTheWorldSceneAndReloadsTheScreensOnce()
        {
            GameApp app = GameApp.Instance;
            SceneChangeRequest keptFlow = app.MainController;
            WorldState keptWorld = app.worldState;
            var flow = new GameObject("Flow").AddComponent<RecordingController>();
            flow.enabled = false;
            var holder = new GameObject("waves");
            BattleWaveManager waves = holder.AddComponent<BattleWaveManager>();
            var recorder = new ScreenDataRecorder();
            GameScreenManager screens = GameScreenManager.Instance;
            screens.Register(recorder);
            app.MainController = flow;
            try
            {
                foreach (int asked in new[] { -1, 3, 6 })
                {
                    app.worldState = new WorldState();
                    app.worldState.SetCurrentLevel(0, 250);
                    flow.nextState = asked;
                    flow.skipEnter = false;
                    recorder.reloads = 0;
                    waves.battleOver = true;
                    waves.quitRequested = true;
                    Time.timeScale = 0f;
                    List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => waves.LeaveBattle());
                    string at = "asked before: " + asked + ": ";
                    Assert.Equal(asked == 6 ? 0 : 1, recorder.reloads, at + "screen data reloads");
                    Assert.True(flow.pending && flow.nextState == 6 && flow.skipEnter && !flow.skipExit && !flow.keepPrevious,
                                at + "the world scene asked for without its entry step");
                    Assert.True(Time.timeScale == 1f && !waves.quitRequested && Logged(log, "cannot leave level 250"),
                                at + "normal speed, the quit taken, the world state entered");
                }
                // Without a pending quit the battle screens take over and nothing is asked.
                flow.nextState = -1;
                flow.pending = false;
                recorder.reloads = 0;
                waves.battleOver = false;
                waves.quitRequested = true;
                EngineHost.CaptureLog(() => waves.LeaveBattle());
                Assert.True(!flow.pending && recorder.reloads == 0 && !waves.quitRequested, "no quit pending: no world scene request");
            }
            finally
            {
                screens.Unregister(recorder);
                app.MainController = keptFlow;
                app.worldState = keptWorld;
                Time.timeScale = 1f;
                Object.DestroyImmediate(holder);
                Object.DestroyImmediate(flow.gameObject);
            }
        }
    }
}
