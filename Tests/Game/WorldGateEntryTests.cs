using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The world's gate and the map trigger beside it, with a hero walked about them.
    public static class WorldGateEntryTests
    {
        static WorldGateEntryTests()
        {
            TutorialFinished.Mark();
        }

        const string kTarget = "GateTarget";

        sealed class Stage : IDisposable
        {
            readonly GameApp mApp = GameApp.Instance;
            readonly LevelContext mContext = GameApp.Instance.levelContext;
            readonly LocalHero mHero = GameApp.Instance.GetWorldState().LocalPlayer;
            readonly SceneChangeRequest mFlow = GameApp.Instance.mainController;
            readonly int mSelectedStage = BattleWaveManager.SelectedStage;
            readonly List<GameObject> mMade = new List<GameObject>();
            public readonly LocalHero hero;
            public readonly RecordingController flow;

            public Stage()
            {
                HostClock.WarmUp();
                hero = new LocalHero { transform = Make("hero").transform, playerId = 77 };
                mApp.levelContext = new LevelContext();
                mApp.worldState.LocalPlayer = hero;
                flow = Make("flow").AddComponent<RecordingController>();
                flow.throwOnUpdate = int.MinValue;
                mApp.mainController = flow;
                GameConfig.Instance.levels[kTarget] = new LevelConfig { levelId = 41, sceneName = kTarget };
                WorldMapScreen.CloseMap();
                flow.pending = false;
            }

            public GameObject Make(string name)
            {
                var go = new GameObject(name);
                mMade.Add(go);
                return go;
            }

            public void At(Vector3 where)
            {
                hero.Transform.position = where;
                HostClock.Frames(1, 0.1f);
            }

            // A switcher whose exit transition has no fade: it ends the frame after it starts.
            public PanelSwitcher Switcher()
            {
                GameObject holder = Make("switcher");
                var exit = new GameObject("exit");
                exit.transform.parent = holder.transform;
                exit.SetActive(false);
                PanelSwitcher switcher = holder.AddComponent<PanelSwitcher>();
                switcher.exit = exit.AddComponent<ExitTransition>();
                return switcher;
            }

            public void Dispose()
            {
                WorldMapScreen.CloseMap();
                GameConfig.Instance.levels.Remove(kTarget);
                mApp.levelContext = mContext;
                mApp.worldState.LocalPlayer = mHero;
                mApp.mainController = mFlow;
                mApp.worldState.CurrentStage = 0;
                BattleWaveManager.SelectedStage = mSelectedStage;
                foreach (GameObject each in mMade)
                    if (each != null)
                        TarneEngine.Object.DestroyImmediate(each, false);
            }
        }

        public static void TheTriggerOpensTheMapInsideItsRadiusOnce()
        {
            using (var stage = new Stage())
            {
                stage.Make("trigger").AddComponent<MapProximityTrigger>();
                stage.At(new Vector3(0f, 0f, 5f));
                Assert.True(!stage.flow.pending && !WorldMapScreen.IsOpen, "exactly 5 units away: closed");
                stage.At(new Vector3(0f, 0f, 4.9f));
                Assert.True(stage.flow.pending && stage.flow.nextState == WorldMapScreen.kScene && WorldMapScreen.IsOpen, "inside: scene 27 asked for");
                Assert.True(stage.flow.skipExit && !stage.flow.skipEnter && !stage.flow.keepPrevious, "its flags");
                stage.flow.pending = false;
                stage.At(new Vector3(0f, 0f, 1f));
                Assert.True(!stage.flow.pending, "already open: not asked again");
                WorldMapScreen.CloseMap();
                stage.flow.pending = false;
                stage.At(new Vector3(0f, 0f, 2f));
                Assert.True(!stage.flow.pending && !WorldMapScreen.IsOpen, "closed with the hero inside: not at once again");
                stage.At(new Vector3(0f, 0f, 8f));
                stage.At(new Vector3(0f, 0f, 3f));
                Assert.True(stage.flow.pending && WorldMapScreen.IsOpen, "out and back in: opened again");
            }
        }

        public static void TheIndicatorIsCheckedEveryTwoSeconds()
        {
            using (var stage = new Stage())
            {
                GameObject holder = stage.Make("gate");
                holder.SetActive(false);
                WorldGate gate = holder.AddComponent<WorldGate>();
                gate.Indicator = stage.Make("indicator");
                gate.Indicator.SetActive(false);
                holder.SetActive(true);
                Assert.True(ReferenceEquals(WorldGate.Instance, gate), "the live gate");
                HostClock.Frames(19, 0.1f);
                Assert.True(!gate.Indicator.activeSelf, "not before 2 s");
                HostClock.Frames(3, 0.1f);
                Assert.True(gate.Indicator.activeSelf, "shown within about 2 s, the tutorial's groups done");
                TarneEngine.Object.DestroyImmediate(holder);
                Assert.True(WorldGate.Instance == null, "cleared when destroyed");
            }
        }

        public static void EnteringOnlineAsksTheServerOncePerVisit()
        {
            using (var stage = new Stage())
            {
                stage.Switcher();
                WorldGate gate = stage.Make("gate").AddComponent<WorldGate>();
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    gate.Enter(null);
                    Assert.True(connection.sent.Count == 0 && !gate.Busy, "no destination: nothing");
                    gate.SetDestination(kTarget, 2);
                    Assert.Equal(2, GameApp.Instance.worldState.CurrentStage, "the stage kept as the current one");
                    gate.Enter(null);
                    gate.Enter(null);
                    Assert.Equal(1, connection.sent.Count, "one move per visit");
                    Assert.Equal("162 UnitId=77 Status=2 Value=0 MatchState=0 SceneId=41 Extra=2", connection.Lines[0], "the move to the level's stage 2");
                    Assert.Equal(2, BattleWaveManager.SelectedStage, "and the stage its battle runs");
                    gate.Leave(null);
                    gate.Enter(null);
                    Assert.Equal(2, connection.sent.Count, "walked out and in again: a second move");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            }
        }

        public static void EnteringOfflineLeavesForTheDestinationTakenAtTheEntry()
        {
            using (var stage = new Stage())
            {
                WorldGate gate = stage.Make("gate").AddComponent<WorldGate>();
                gate.SetDestination(kTarget, 1);
                gate.Enter(null);
                Assert.True(gate.Busy && gate.LeavingFor == null, "no switcher: busy, nothing started");
                gate.Leave(null);

                PanelSwitcher switcher = stage.Switcher();
                gate.Enter(null);
                Assert.True(switcher.exit.gameObject.activeSelf && ReferenceEquals(switcher.exit.listener, gate), "the exit fade runs with the gate as its listener");
                stage.flow.pending = false;
                gate.OpenMap("the map's collider");
                Assert.True(gate.DestinationLevel == null && stage.flow.pending && stage.flow.nextState == WorldMapScreen.kScene,
                            "the map opened again clears the destination");
                gate.SetDestination(kTarget, 3);
                Assert.True(gate.LeavingFor == kTarget && BattleWaveManager.SelectedStage == 1,
                            "the level being left for and its battle's stage stay those of the entry: " + BattleWaveManager.SelectedStage);
                switcher.ClearData();
            }
        }

        // The hero's body in the gate's trigger: with no stage chosen the map comes up, with one
        // the exit fade runs; walking out frees the gate for the next visit.
        public static void WalkingInOpensTheMapOrLeavesAndWalkingOutFreesTheGate()
        {
            using (var stage = new Stage())
            {
                PanelSwitcher switcher = stage.Switcher();
                WorldGate gate = stage.Make("gate").AddComponent<WorldGate>();
                GameObject body = stage.Make("body");
                body.layer = LayerNumbers.playerBodyLayer;
                Collider walker = body.AddComponent<BoxCollider>();
                Collider other = stage.Make("crate").AddComponent<BoxCollider>();

                gate.gameObject.SendMessage("OnTriggerEnter", other);
                Assert.True(!stage.flow.pending && !gate.Busy, "another body: nothing");
                gate.gameObject.SendMessage("OnTriggerEnter", walker);
                Assert.True(stage.flow.pending && stage.flow.nextState == WorldMapScreen.kScene && !gate.Busy, "no stage chosen: the map, not the fade");
                WorldMapScreen.CloseMap();
                stage.flow.pending = false;
                gate.gameObject.SendMessage("OnTriggerExit", walker);

                gate.SetDestination(kTarget, 1);
                gate.gameObject.SendMessage("OnTriggerEnter", walker);
                Assert.True(gate.Busy && switcher.exit.gameObject.activeSelf && !WorldMapScreen.IsOpen, "a stage chosen: the exit fade");
                gate.gameObject.SendMessage("OnTriggerExit", other);
                Assert.True(gate.Busy, "another body leaving frees nothing");
                gate.gameObject.SendMessage("OnTriggerExit", walker);
                Assert.True(!gate.Busy, "walked out: free again");
                switcher.ClearData();
            }
        }
    }
}
