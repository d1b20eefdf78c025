using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The boss encounter on its trigger: which phases and colliders start it, offline at once with the
    // achievement begun and online only by the request, then by the server's answer; the introduction's end, by its chart or
    // after the time-out; a fight without a boss; the fight's end when the boss dies, or the
    // last of the level's bosses.
    public static class EncounterDirectorTests
    {
        const int kAchievement = 40;

        sealed class Recording : Achievement
        {
            public int begun;
            public Recording() : base(kAchievement, "", "", 0, new List<int>(), new List<int>(), new List<int>(), true) { }
            public override void OnBegin() { ++begun; }
        }

        sealed class Stage
        {
            public EncounterDirector director;
            public Recording achievement;
            public Collider hero;
        }

        static void Run(Action<Stage> body)
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            int phase = world.EncounterPhase;
            LevelContext context = app.levelContext;
            List<Achievement> achievements = AchievementManager.Instance.Achievements;
            while (achievements.Count <= kAchievement)
                achievements.Add(null);
            Achievement kept = achievements[kAchievement];
            SceneObjects.Run(() => EnemyFixture.With(() => {
                var stage = new Stage { achievement = new Recording() };
                achievements[kAchievement] = stage.achievement;
                app.levelContext = new LevelContext();
                try
                {
                    GameObject heroBody = SceneObjects.Make("HeroBody");
                    heroBody.layer = LayerNumbers.playerBodyLayer;
                    stage.hero = heroBody.AddComponent<BoxCollider>();
                    stage.director = SceneObjects.Make("BossArea").AddComponent<EncounterDirector>();
                    body(stage);
                }
                finally
                {
                    achievements[kAchievement] = kept;
                    world.EncounterPhase = phase;
                    app.levelContext = context;
                    app.netSession.matchState = 0;
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
                EngineHost.RunFrame(0.1f);
        }

        // The director's trigger message as the engine sends it.
        static void Enter(Stage stage)
        {
            stage.director.SendMessage("OnTriggerEnter", stage.hero, SendMessageOptions.RequireReceiver);
        }

        // The server's area state (179) as it arrives.
        static void Answer(byte state)
        {
            var reply = new AreaStateResponse();
            reply.Deserialize(new[] { state });
            reply.Handle();
        }

        // A boss of the level, dormant, bound to a plain object.
        static BossEnemy Boss()
        {
            var boss = EnemyFixture.Spawned<BossEnemy>(Vector3.zero, Vector3.zero);
            boss.unitName = "boss_test";
            boss.enemyType = 27;
            GameApp.Instance.levelContext.enemies[boss.unitName] = boss;
            boss.EnterDormant();
            return boss;
        }

        public static void ThePhasesThatIgnoreTheTriggerAndTheOfflineStart()
        {
            Run(stage => {
                WorldState world = GameApp.Instance.GetWorldState();
                foreach (int phase in new[] { 1, 3 })
                {
                    world.EncounterPhase = phase;
                    Frames(1);
                    Enter(stage);
                    Assert.True(world.EncounterPhase == phase && stage.achievement.begun == 0 && stage.director.current == EncounterDirector.IdleState,
                                "phase " + phase + ": the trigger does nothing");
                }
                world.EncounterPhase = 2;
                Boss();
                Collider drop = SceneObjects.Make("Potion02(Clone)").AddComponent<BoxCollider>();
                stage.director.SendMessage("OnTriggerEnter", drop, SendMessageOptions.RequireReceiver);
                Assert.True(world.EncounterPhase == 2 && stage.achievement.begun == 0 && stage.director.current == EncounterDirector.IdleState,
                            "a dropped item in the trigger starts nothing");
                Enter(stage);
                Assert.True(world.EncounterPhase == 1 && stage.achievement.begun == 1, "offline: running at once, achievement 40 begun");
                Assert.True(stage.director.current == EncounterDirector.LockState && GameApp.Instance.netSession.matchState == 1, "locked, the match running");
            });
        }

        public static void ALevelLoadedWithItsAreaOpenOpensItAgain()
        {
            Run(stage => {
                GameObject switched = SceneObjects.Make("AreaSwitch");
                switched.tag = TagNames.areaComponent;
                AreaComponent area = switched.AddComponent<AreaComponent>();
                area.enabled = false;
                GameObject holder = SceneObjects.Make("AreaProps");
                holder.tag = TagNames.areaObject;
                GameObject prop = SceneObjects.Make("Prop");
                prop.transform.parent = holder.transform;
                prop.SetActive(false);
                GameApp.Instance.GetWorldState().EncounterPhase = 3;
                Frames(1);
                Assert.True(area.enabled && prop.activeSelf && stage.director.idle, "the area component enabled, the props alive, idle");
            });
        }

        public static void OnlineInCoopOnlyTheRequestIsSent()
        {
            Run(stage => {
                RecordingConnection connection = RecordingConnection.Install(true);
                int mode = GameApp.Instance.netSession.playMode;
                WorldState hub = GameApp.Instance.GetWorldState();
                LocalHero previous = hub.LocalPlayer;
                hub.LocalPlayer = SkillFixture.Hero();
                try
                {
                    GameApp.Instance.netSession.playMode = 2;
                    Assert.True(GameApp.Instance.netSession.IsCoopMode(), "the co-op mode");
                    WorldState world = GameApp.Instance.GetWorldState();
                    world.EncounterPhase = 0;
                    Boss();
                    Frames(1);
                    Enter(stage);
                    Assert.True(connection.Lines.Count == 1 && connection.Lines[0].StartsWith("162 ") && connection.Lines[0].Contains("Value=1"),
                                "the request: " + string.Join("|", connection.Lines.ToArray()));
                    Assert.True(world.EncounterPhase == 0 && stage.achievement.begun == 0 && stage.director.current == EncounterDirector.IdleState,
                                "nothing else until the server answers");
                    Answer(1);
                    Assert.True(world.EncounterPhase == 1 && stage.director.current == EncounterDirector.LockState
                                && GameApp.Instance.netSession.matchState == 1, "the server's answer begins it: running, locked, the match on");
                    Frames(1);
                    EncounterState reached = stage.director.current;
                    Answer(1);
                    Assert.True(stage.director.current == reached && reached != EncounterDirector.LockState, "a second answer while it runs changes nothing");
                    world.EncounterPhase = 3;
                    stage.director.SetState(EncounterDirector.IdleState);
                    Answer(1);
                    Assert.True(world.EncounterPhase == 3 && stage.director.current == EncounterDirector.IdleState, "nor one once the area is open");
                }
                finally
                {
                    hub.LocalPlayer = previous;
                    GameApp.Instance.netSession.playMode = mode;
                    RecordingConnection.Uninstall();
                }
            });
        }

        public static void TheIntroductionEndsByItsChartOrAfterEightSeconds()
        {
            Run(stage => {
                BossEnemy boss = Boss();
                WorldState world = GameApp.Instance.GetWorldState();
                // Area1's introduction in short: played for a second, its last state tells the director.
                StatechartFSM intro = ChartFixture.Make("machine Intro\nstart Waiting\n\nstate Waiting\n  on IntroStart -> Playing\n\n" +
                    "state Playing\n  do WaitAction seconds=1\n  on FINISHED -> Done\n\nstate Done final\n  do IntroDoneAction\n");
                stage.director.introObject = intro.gameObject;
                world.EncounterPhase = 0;
                using (var hud = new HudStage())
                {
                    hud.root.OpenMode(GameHudRoot.ModeSolo);
                    Frames(1);
                    Enter(stage);
                    Frames(3);
                    Assert.True(stage.director.current == EncounterDirector.IntroState && boss.isActive && boss.state == BossEnemy.DormantState,
                                "the introduction: the boss revealed, still dormant");
                    Assert.Equal("Playing", intro.ActiveStateName, "the chart told to play");
                    Assert.True(!hud.root.CurrentMode.IsActive && hud.player.controller.paused, "locked: the HUD's controls put away, the hero paused");
                    Frames(14);
                    Assert.True(stage.director.current == EncounterDirector.FightState && boss.state == Enemy.CombatReadyState,
                                "the chart's last state: released, the boss fights");
                    Assert.True(hud.root.CurrentMode.IsActive && !hud.player.controller.paused, "released: the HUD's controls back");
                }
                ChartFixture.Destroy(intro);
                boss.Health = 0;
                boss.Die();
                Frames(2);
                Assert.True(stage.director.current == EncounterDirector.IdleState && world.EncounterPhase == 3, "the boss dead: the area opened");

                // A chart that never ends: the introduction is over after 8 s, with a warning.
                StatechartFSM silent = ChartFixture.Make("machine Silent\nstart Waiting\n\nstate Waiting\n  on IntroStart -> Stuck\n\nstate Stuck\n");
                stage.director.introObject = silent.gameObject;
                BossEnemy second = Boss();
                second.unitName = "boss_second";
                world.EncounterPhase = 2;
                GameApp.Instance.levelContext.enemies.Remove("boss_test");
                GameApp.Instance.levelContext.enemies[second.unitName] = second;
                Enter(stage);
                float start = Time.time;
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => {
                    while (stage.director.current != EncounterDirector.FightState && Time.time - start < 12f)
                        Frames(1);
                });
                float taken = Time.time - start;
                Assert.True(stage.director.current == EncounterDirector.FightState && taken > 7.9f && taken < 8.6f, "released after 8 s: " + taken);
                Assert.True(log.Exists(e => e.Key == LogType.Warning && e.Value.Contains("no end of the introduction")), "with a warning");
                ChartFixture.Destroy(silent);
            });
        }

        // Two bosses of one level share the encounter: the introduction reveals both, its end
        // releases both, and the area opens only once the second is dead too.
        public static void EveryBossOfTheLevelIsRevealedAndFoughtDown()
        {
            Run(stage => {
                BossEnemy first = Boss();
                BossEnemy second = Boss();
                second.unitName = "boss_second";
                // Boss() registers each under the same name.
                GameApp.Instance.levelContext.enemies[first.unitName] = first;
                GameApp.Instance.levelContext.enemies[second.unitName] = second;
                WorldState world = GameApp.Instance.GetWorldState();
                world.EncounterPhase = 0;
                using (var hud = new HudStage())
                {
                    hud.root.OpenMode(GameHudRoot.ModeSolo);
                    Frames(1);
                    Enter(stage);
                    Frames(3);
                    Assert.True(first.isActive && second.isActive && first.gameObject.activeSelf && second.gameObject.activeSelf,
                                "the introduction reveals both");
                    for (int i = 0; i < 100 && stage.director.current != EncounterDirector.FightState; ++i)
                        Frames(1);
                    Assert.True(first.state == Enemy.CombatReadyState && second.state == Enemy.CombatReadyState, "both released: "
                                + first.state + ", " + second.state);
                    foreach (BossEnemy boss in new[] { first, second })
                    {
                        Assert.True(stage.director.current == EncounterDirector.FightState && world.EncounterPhase == 1,
                                    "still fighting before " + boss.unitName + " dies: " + stage.director.current + ", phase " + world.EncounterPhase);
                        boss.Health = 0;
                        boss.Die();
                        Frames(2);
                    }
                }
                Assert.True(stage.director.current == EncounterDirector.IdleState && world.EncounterPhase == 3, "both dead: the area opened");
            });
        }

        // The hero walking in before the level's boss entered play is not locked out for the
        // introduction's time-out to fight no one: the encounter waits while he stands inside and
        // begins once a boss is there; once he has left, a boss coming starts nothing.
        public static void TheTriggerWaitsForABossWhileTheHeroStandsInside()
        {
            Run(stage => {
                WorldState world = GameApp.Instance.GetWorldState();
                LocalHero previous = world.LocalPlayer;
                world.LocalPlayer = SkillFixture.Hero();
                world.LocalPlayer.Bind(SceneObjects.Make("Hero"));
                try
                {
                    var area = stage.director.gameObject.AddComponent<BoxCollider>();
                    area.isTrigger = true;
                    area.size = new Vector3(8f, 2f, 8f);
                    world.LocalPlayer.Position = stage.director.transform.position + new Vector3(1f, 0f, 1f);
                    world.EncounterPhase = 0;
                    Frames(1);
                    Enter(stage);
                    Frames(3);
                    Assert.True(world.EncounterPhase == 0 && stage.achievement.begun == 0 && stage.director.current == EncounterDirector.IdleState,
                                "no boss in play: nothing begun, nothing locked");
                    BossEnemy boss = Boss();
                    Frames(2);
                    Assert.True(world.EncounterPhase == 1 && stage.achievement.begun == 1 && stage.director.current != EncounterDirector.IdleState,
                                "a boss there while he stands inside: it begins");

                    world.EncounterPhase = 2;
                    stage.director.SetState(EncounterDirector.IdleState);
                    GameApp.Instance.levelContext.enemies.Remove(boss.unitName);
                    Enter(stage);
                    world.LocalPlayer.Position = stage.director.transform.position + new Vector3(20f, 0f, 0f);
                    Frames(2);
                    Boss();
                    Frames(2);
                    Assert.True(world.EncounterPhase == 2 && stage.achievement.begun == 1 && stage.director.current == EncounterDirector.IdleState,
                                "left before a boss came: nothing begins");
                }
                finally
                {
                    world.LocalPlayer = previous;
                }
            });
        }

        public static void AFightWithoutABossGoesBackToIdle()
        {
            Run(stage => {
                WorldState world = GameApp.Instance.GetWorldState();
                world.EncounterPhase = 1;
                Frames(1);
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => {
                    stage.director.SetState(EncounterDirector.FightState);
                    Frames(2);
                });
                Assert.True(stage.director.current == EncounterDirector.IdleState && log.Exists(e => e.Value.Contains("a fight without a boss")),
                            "logged, back to idle");
            });
        }
    }
}
