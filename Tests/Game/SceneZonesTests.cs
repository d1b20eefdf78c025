using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The battle prompt and the level portal with a hero walked in and out of their radius.
    public static class SceneZonesTests
    {
        const string kTarget = "ZoneTarget";

        sealed class Stage
        {
            public LocalHero hero;
            public readonly List<GameObject> made = new List<GameObject>();
            public readonly List<string> errors = new List<string>();

            public void At(float x)
            {
                hero.Transform.position = new Vector3(x, 0f, 0f);
                HostClock.Frames(1, 0.1f);
            }
        }

        static void Run(Action<Stage> test)
        {
            HostClock.WarmUp();
            GameApp app = GameApp.Instance;
            LevelContext previousContext = app.levelContext;
            LocalHero previousHero = app.GetWorldState().LocalPlayer;
            MessageBox previousBox = MessageBox.Instance;
            var stage = new Stage();
            var body = new GameObject("hero");
            stage.made.Add(body);
            stage.hero = new LocalHero { transform = body.transform, playerId = 77 };
            app.levelContext = new LevelContext();
            app.worldState.LocalPlayer = stage.hero;
            GameConfig.Instance.levels[kTarget] = new LevelConfig { levelId = 41, sceneName = kTarget };
            int selectedStage = BattleWaveManager.SelectedStage;
            Application.RegisterLogCallback((text, trace, type) =>
            {
                if (type == LogType.Error)
                    stage.errors.Add(text);
            });
            try
            {
                test(stage);
            }
            finally
            {
                Application.RegisterLogCallback(null);
                GameConfig.Instance.levels.Remove(kTarget);
                app.levelContext = previousContext;
                app.worldState.LocalPlayer = previousHero;
                MessageBox.Instance = previousBox;
                BattleWaveManager.Instance = null;
                BattleWaveManager.SelectedStage = selectedStage;
                PanelSwitcher.Instance.ClearData();
                foreach (GameObject each in stage.made)
                    if (each != null)
                        TarneEngine.Object.DestroyImmediate(each, false);
            }
        }

        static ScenePortalZone Portal(Stage stage, string target)
        {
            var holder = new GameObject("portal");
            stage.made.Add(holder);
            var portal = holder.AddComponent<ScenePortalZone>();
            portal.TargetLevelName = target;
            portal.TargetSceneNumber = 3;
            portal.ExtraValue = -2;
            return portal;
        }

        public static void OnlinePortalAsksOncePerEntry()
        {
            Run(stage =>
            {
                ScenePortalZone portal = Portal(stage, kTarget);
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    stage.At(2f);
                    Assert.Equal(0, connection.sent.Count, "exactly at the radius counts as outside");
                    for (int i = 0; i < 3; ++i)
                    {
                        stage.At(1f);
                        stage.At(0.5f);
                        stage.At(5f);
                    }
                    Assert.Equal(3, connection.sent.Count, "one request per entry");
                    Assert.Equal("162 UnitId=77 Status=2 Value=3 MatchState=0 SceneId=41 Extra=-2", connection.Lines[0], "the scene-change request");
                    Assert.Equal(-2, BattleWaveManager.SelectedStage, "its extra the stage a battle there runs");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
                Assert.True(!portal.Entered, "online never latches");
            });
        }

        public static void OfflinePortalOpensItsPanelOnce()
        {
            Run(stage =>
            {
                ScenePortalZone portal = Portal(stage, kTarget);
                stage.At(1f);
                Assert.True(portal.Entered && ReferenceEquals(PanelSwitcher.Instance.data, portal), "the confirmation panel with the portal");
                Assert.Equal(3, GameApp.Instance.netSession.MatchState, "the target scene stored");
                PanelSwitcher.Instance.ClearData();
                stage.At(5f);
                stage.At(1f);
                Assert.True(PanelSwitcher.Instance.data == null, "walking out and in again does nothing");
                GameApp.Instance.netSession.MatchState = 0;
            });
        }

        public static void ConfirmationPanelAsksAndYesFadesOut()
        {
            Run(stage =>
            {
                MessageBox box = MessageBoxRig.Make();
                stage.made.Add(box.gameObject);
                MessageBox.Instance = box;
                ScenePortalZone declined = Portal(stage, kTarget);
                stage.At(1f);
                Assert.True(box.Exists() && box.Current.Kind == 3 && ReferenceEquals(box.Current.Handler, PanelSwitcher.Instance),
                            "the portal's question in the yes-no box, answered to the switcher");
                PanelSwitcher.Instance.OnMessageBoxButton(box.Current, 1);
                Assert.True(!box.Exists() && PanelSwitcher.Instance.data == null && declined.Entered, "no: closed, the portal spent");

                var faderHolder = new GameObject(GameLiterals.SceneEffects.FaderName);
                stage.made.Add(faderHolder);
                ScreenFader fader = faderHolder.AddComponent<ScreenFader>();
                ScenePortalZone taken = Portal(stage, kTarget);
                stage.At(5f);
                stage.At(1f);
                Assert.True(box.Exists() && ReferenceEquals(PanelSwitcher.Instance.data, taken), "the second portal asks");
                PanelSwitcher.Instance.OnMessageBoxButton(box.Current, 0);
                Assert.True(!box.Exists() && PanelSwitcher.Instance.data == null, "yes: closed and cleared");
                Assert.True(fader.fading && fader.toColor.a == 1f && fader.fromColor.a == 0f, "and the scene fades to black before the level loads");
                ScreenFader.clearOnNextScene = false;
                GameApp.Instance.netSession.MatchState = 0;
            });
        }

        public static void PortalWithoutARecordIsInert()
        {
            Run(stage =>
            {
                ScenePortalZone offline = Portal(stage, "Nowhere");
                stage.At(1f);
                stage.At(5f);
                stage.At(1f);
                Assert.True(!offline.Entered && PanelSwitcher.Instance.data == null && offline.Inert, "offline: no panel");
                TarneEngine.Object.DestroyImmediate(offline.gameObject, false);
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    ScenePortalZone online = Portal(stage, "Nowhere");
                    stage.At(1f);
                    stage.At(5f);
                    stage.At(1f);
                    Assert.True(connection.sent.Count == 0 && online.Inert, "online: nothing sent");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
                Assert.Equal("ScenePortalZone: portal: level \"Nowhere\" has no record|ScenePortalZone: portal: level \"Nowhere\" has no record",
                    string.Join("|", stage.errors.ToArray()), "one error naming it on each path");
            });
        }

        public static void BattlePromptNeverStacks()
        {
            Run(stage =>
            {
                MessageBox box = MessageBoxRig.Make();
                stage.made.Add(box.gameObject);
                MessageBox.Instance = box;
                var waveHolder = new GameObject("waves");
                stage.made.Add(waveHolder);
                BattleWaveManager waves = waveHolder.AddComponent<BattleWaveManager>();
                BattleWaveManager.Instance = waves;
                waves.battleOngoing = true;
                var holder = new GameObject("prompt");
                stage.made.Add(holder);
                var zone = holder.AddComponent<BattlePromptZone>();
                stage.At(2f);
                Assert.True(!zone.PromptOpen, "at the radius: outside");
                stage.At(1f);
                Assert.True(zone.PromptOpen && !zone.Armed && box.Exists(), "inside: the prompt");
                stage.At(5f);
                Assert.True(!zone.Armed, "leaving with the prompt open keeps it disarmed");
                stage.At(1f);
                zone.OnMessageBoxResult(box.Current, 1);
                Assert.True(!box.Exists() && !zone.PromptOpen && !waves.battleOver, "declined");
                stage.At(0.5f);
                Assert.True(!zone.PromptOpen, "no second prompt while staying inside");
                stage.At(5f);
                stage.At(1f);
                Assert.True(zone.PromptOpen, "after leaving once it asks again");
                zone.OnMessageBoxResult(box.Current, 0);
                zone.OnMessageBoxResult(box.Current, 0);
                Assert.True(waves.battleOver && waves.quitRequested && WaveRewardPopup.Shown != null, "confirmed: the battle given up, its pop-up up");
                WaveRewardPopup.Listener = null;
                WaveRewardPopup.Hide();
                zone.Disabled = true;
                stage.At(5f);
                stage.At(1f);
                Assert.True(!zone.PromptOpen, "a disabled zone does nothing");
            });
        }
    }
}
