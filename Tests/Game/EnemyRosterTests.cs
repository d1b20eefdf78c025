using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // A roster of two entries (3 and 2 chargers) over the real charger bundle: resumed online after
    // the server knows two, released when its area is left, and its trigger's collider by quest.
    public static class EnemyRosterTests
    {
        const byte kGroup = 211;
        const int kTarget = 61;
        const string kName = "RosterTest";
        const float kStep = 0.25f;

        static WorldState World { get { return GameApp.Instance.GetWorldState(); } }

        static void Run(Action<EnemyRoster> body)
        {
            GameApp app = GameApp.Instance;
            LevelContext context = app.levelContext;
            bool ready = WorldSceneController.IsReady;
            QuestLog log = app.playerData.questLog;
            BundleEntry charger = BundleFixture.Loaded(BundleNames.charger);
            var group = new SpawnGroupConfig();
            group.entries.Add(new WaveEntry { kind = 0, count = 3, configKey = EnemyFixture.kRecord, minLevel = 1, maxLevel = 1 });
            group.entries.Add(new WaveEntry { kind = 0, count = 2, configKey = EnemyFixture.kRecord, minLevel = 1, maxLevel = 1 });
            SceneObjects.Run(() => EnemyFixture.With(() => {
                GameConfig.Instance.spawnGroups[kName] = group;
                app.levelContext = new LevelContext();
                WorldSceneController.IsReady = true;
                QuestManager.Instance.Clear();
                app.playerData.questLog = new QuestLog();
                try
                {
                    var roster = SceneObjects.Make(kName).AddComponent<EnemyRoster>();
                    roster.groupId = kGroup;
                    roster.questTargetId = kTarget;
                    for (int i = 0; i < 2; ++i)
                        roster.spawnMarkers.Add(SceneObjects.Make("Marker" + i, new Vector3(5f * i, 0f, 0f)));
                    body(roster);
                }
                finally
                {
                    foreach (Enemy e in World.GetCurrentSceneList(kGroup).Values)
                        e.Despawn();
                    World.GetCurrentSpawnPoint(kGroup);
                    GameConfig.Instance.spawnGroups.Remove(kName);
                    QuestManager.Instance.Clear();
                    app.playerData.questLog = log;
                    app.levelContext = context;
                    WorldSceneController.IsReady = ready;
                    BundleFixture.Remove(charger);
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        static void StepUntil(Func<bool> done, float seconds, string what)
        {
            float start = Time.time;
            while (!done())
            {
                Assert.True(Time.time - start < seconds, "within " + seconds + " s: " + what);
                EngineHost.RunFrame(kStep);
            }
        }

        static void AcceptTargetingQuest()
        {
            var quest = new Quest { id = 77, chainId = 9, kind = 2, chained = 1 };
            quest.objectives.Add(new QuestState.Conter("quest.counter." + kTarget, kTarget, 0, 0, 1));
            QuestManager.Instance.Add(quest);
            GameApp.Instance.playerData.questLog.Accept(77);
        }

        public static void OnlineTwoKnownToTheServerLeaveThreeToSpawnFromIndexTwo()
        {
            Run(roster => {
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    AcceptTargetingQuest();
                    roster.StartRoutine();
                    StepUntil(() => roster.awaitingServer, 5f, "the question to the server");
                    Assert.True(connection.Lines.Exists(l => l.StartsWith("138")), "138 asked: " + string.Join("|", connection.Lines.ToArray()));
                    // The server's answer: two of the group exist, one of them dead.
                    World.CreateSceneEnemy(kGroup, 0, 0, 0, 1, EnemyFixture.kRecord, Vector3.zero);
                    World.CreateSceneEnemy(kGroup, 1, 0, 0, 1, EnemyFixture.kRecord, Vector3.zero);
                    World.GetCurrentSceneEntry(kGroup, 1).Health = 0;
                    World.RefreshSpawnPoint(kGroup);
                    Assert.True(!roster.awaitingServer && roster.spawnedCount == 2 && roster.activeEnemies.Count == 1, "rebuilt: two counted, the live one in play");
                    var asked = new List<int>();
                    StepUntil(() => {
                        foreach (NetMessage m in connection.sent)
                        {
                            var query = m as SceneQueryRequest;
                            if (query == null || !query.Single || asked.Contains(query.SlotKey))
                                continue;
                            asked.Add(query.SlotKey);
                            World.NotifyGroupMember(kGroup, query.SlotKey);
                        }
                        return asked.Count == 3;
                    }, 20f, "three spawns");
                    Assert.Equal("2 3 4", string.Join(" ", asked.ConvertAll(i => i.ToString()).ToArray()), "the member indexes from 2");
                    Assert.True(roster.pendingCount == 0 && roster.activeEnemies.Count == 4, "each confirmed into play");
                    // A later state of an enemy in play confirms nothing, and a group snapshot while
                    // the roster runs does not count its enemies again.
                    World.NotifyGroupMember(kGroup, 2);
                    byte counted = roster.spawnedCount;
                    World.RefreshSpawnPoint(kGroup);
                    Assert.True(roster.pendingCount == 0 && roster.activeEnemies.Count == 4 && roster.spawnedCount == counted,
                                "no second spawn, no second count");
                    // The server resyncs the group when a member leaves it mid-fight (183): the
                    // enemies in play keep their posts and are neither counted nor spawned again.
                    var posts = roster.activeEnemies.ConvertAll(e => e.transform.position);
                    roster.Rebuild();
                    Assert.True(roster.activeEnemies.Count == 4 && roster.spawnedCount == counted, "a resync counts none again: " + roster.spawnedCount);
                    Assert.True(roster.activeEnemies.ConvertAll(e => e.transform.position).TrueForAll(p => posts.Contains(p)), "nobody moved to a new post");
                    foreach (Enemy e in new List<Enemy>(roster.activeEnemies))
                        e.Despawn();
                    StepUntil(() => !roster.routineRunning, 5f, "the roster cleared");
                    Assert.True(GameApp.Instance.playerData.questLog.IsCompleted(77), "its quest completed");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        public static void LeavingTheAreaStopsItWithoutTheQuestAndDespawnsAll()
        {
            Run(roster => {
                AcceptTargetingQuest();
                roster.AddMember();
                roster.StartRoutine();
                StepUntil(() => roster.activeEnemies.Count == 2, 10f, "two in play");
                var spawned = new List<Enemy>(roster.activeEnemies);
                roster.RemoveMember();
                Assert.True(!roster.routineRunning && !roster.enabled && roster.activeEnemies.Count == 0, "released: stopped, disabled, emptied");
                Assert.True(spawned.TrueForAll(e => !e.isActive && e.gameObject == null) && World.GetCurrentSceneList(kGroup).Count == 0,
                            "its enemies despawned and its record gone");
                for (int i = 0; i < 40; ++i)
                    EngineHost.RunFrame(kStep);
                Assert.True(roster.activeEnemies.Count == 0 && GameApp.Instance.playerData.questLog.IsActive(77), "no more spawns, its quest still open");
                roster.StartRoutine();
                Assert.True(roster.routineRunning, "a second start runs again once the scene enables it");
                roster.StopRoutine();
            });
        }

        // Troopers take posts: each one brought in is handed the group's next post in turn, round
        // again after the last, and walks home to that post's next one.
        public static void ItsTroopersTakeThePostsInTurn()
        {
            Run(roster => {
                BundleEntry trooper = BundleFixture.Loaded(BundleNames.trooper);
                try
                {
                    var troopers = new SpawnGroupConfig();
                    troopers.entries.Add(new WaveEntry { kind = 4, count = 3, configKey = EnemyFixture.kRecord, minLevel = 1, maxLevel = 1 });
                    GameConfig.Instance.spawnGroups[kName] = troopers;
                    GameObject a = SceneObjects.Make("PostA", new Vector3(3f, 0f, 4f));
                    GameObject b = SceneObjects.Make("PostB", new Vector3(3f, 0f, -4f));
                    a.AddComponent<PatrolPost>().next = b;
                    b.AddComponent<PatrolPost>().next = a;
                    roster.points.Add(a);
                    roster.points.Add(b);
                    roster.StartRoutine();
                    StepUntil(() => roster.activeEnemies.Count == 3, 10f, "three troopers in play");
                    Dictionary<byte, Enemy> table = World.GetCurrentSceneList(kGroup);
                    Assert.True(table[0].spawnRecord as GameObject == b && table[1].spawnRecord as GameObject == a
                                && table[2].spawnRecord as GameObject == b && roster.pointCursor == 3,
                                "A's next, B's next, then A's again");
                    Assert.Equal(a.transform.position, table[1].GetHomePoint(), "the second one's home is its post");
                    roster.StopRoutine();
                }
                finally
                {
                    BundleFixture.Remove(trooper);
                }
            });
        }

        public static void TheTriggerIsOpenOnlyWithATargetingQuest()
        {
            Run(roster => {
                GameObject zone = SceneObjects.Make("RosterZone");
                var box = zone.AddComponent<BoxCollider>();
                box.isTrigger = true;
                var trigger = zone.AddComponent<EnemyRosterTrigger>();
                trigger.roster = roster;
                EngineHost.RunFrame(kStep);
                Assert.True(!box.enabled, "closed at start");
                for (int i = 0; i < 8; ++i)
                    EngineHost.RunFrame(kStep);
                Assert.True(!box.enabled, "no targeting quest: stays closed");
                AcceptTargetingQuest();
                for (int i = 0; i < 5; ++i)
                    EngineHost.RunFrame(kStep);
                Assert.True(box.enabled, "with one: open within a second");
                trigger.OnPlayerEnter(SceneObjects.Make("Crate").AddComponent<BoxCollider>());
                Assert.True(!roster.routineRunning, "no player: nothing");
                GameObject body = SceneObjects.Make("Body");
                body.layer = LayerNumbers.playerBodyLayer;
                trigger.OnPlayerEnter(body.AddComponent<BoxCollider>());
                Assert.True(roster.routineRunning, "the player starts the roster");
                roster.StopRoutine();
            });
        }
    }
}
