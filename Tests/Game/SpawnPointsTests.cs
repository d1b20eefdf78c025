using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Spawn points: activation counting, the world tables kept across visits, the boss spread and
    // level draws, one enemy into play per frame as its bundles arrive, and a failed bundle.
    public static class SpawnPointsTests
    {
        const byte kGroup = 201;

        static WorldState World { get { return GameApp.Instance.GetWorldState(); } }

        static EnemySpawnPointScript Point(Vector3 at, params EnemySpawnEntry[] entries)
        {
            var point = SceneObjects.Make("Site", at).AddComponent<EnemySpawnPointScript>();
            point.ResetState();
            point.groupId = kGroup;
            foreach (EnemySpawnEntry entry in entries)
                point.AddEntry(entry);
            return point;
        }

        static EnemySpawnEntry Entry(int kind, int count, int min = 1, int max = 1)
        {
            return new EnemySpawnEntry { configKey = EnemyFixture.kRecord, kind = kind, count = count, minLevel = min, maxLevel = max };
        }

        static void Run(System.Action body)
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                try
                {
                    body();
                }
                finally
                {
                    World.GetCurrentSpawnPoint(kGroup);
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        public static void TwoActivationsSpawnOnceAndTheLastDeactivationReleases()
        {
            Run(() => {
                EnemySpawnPointScript point = Point(Vector3.zero, Entry(0, 2));
                point.AddMember();
                point.AddMember();
                Assert.Equal("1 2 2", point.spawnState + " " + World.GetCurrentSceneList(kGroup).Count + " " + point.pendingEnemies.Count, "spawned once");
                point.RemoveMember();
                Assert.Equal(1, point.spawnState, "one activation left: still spawned");
                point.RemoveMember();
                Assert.Equal("0 0", point.spawnState + " " + point.memberCount, "released");
                point.RemoveMember();
                Assert.Equal(0, point.memberCount, "a removal without an addition stays at 0");
            });
        }

        public static void ReenteringReusesTheSurvivorsAtFullHealth()
        {
            Run(() => {
                EnemySpawnPointScript point = Point(Vector3.zero, Entry(0, 3));
                point.AddMember();
                Dictionary<byte, Enemy> table = World.GetCurrentSceneList(kGroup);
                Enemy hurt = table[0], dead = table[1];
                Assert.True(hurt.isAuthority && hurt.group == point, "offline: the authority, in the group");
                point.RemoveMember();
                hurt.Health = 5;
                dead.Health = 0;
                point.pendingEnemies.Clear();
                point.AddMember();
                Assert.True(World.GetCurrentSceneList(kGroup)[0] == hurt && table.Count == 3, "no new enemies");
                Assert.Equal(hurt.maxHealth, hurt.Health, "the survivor back at full health");
                Assert.True(point.pendingEnemies.Count == 2 && !point.pendingEnemies.Contains(dead), "the dead one stays out");
            });
        }

        // Kinds 4, 0 and 12: a trooper, a charger and a drone. A post hands out its next post, where
        // the patrol goes first; a post without the post component leaves the enemy's record.
        public static void PostTakingKindsGetTheGroupsPostsInTurn()
        {
            Run(() => {
                EnemySpawnPointScript point = Point(Vector3.zero, Entry(4, 1), Entry(0, 1), Entry(12, 2));
                GameObject a = SceneObjects.Make("PostA", new Vector3(3f, 0f, 0f));
                GameObject next = SceneObjects.Make("PostA2", new Vector3(5f, 0f, 0f));
                a.AddComponent<PatrolPost>().next = next;
                GameObject bare = SceneObjects.Make("PostB", new Vector3(-3f, 0f, 0f));
                point.points.Add(a);
                point.points.Add(bare);
                point.AddMember();
                Dictionary<byte, Enemy> table = World.GetCurrentSceneList(kGroup);
                Assert.True(table[0].spawnRecord as GameObject == next && table[3].spawnRecord as GameObject == next,
                            "the trooper and the second drone get post A's next post, round again after the last");
                Assert.True(table[2].spawnRecord == null, "the bare post gives the first drone nothing");
                Assert.True(!(table[1].spawnRecord is GameObject) && point.pointCursor == 3, "the charger takes none and moves no cursor");
                Assert.Equal(new Vector3(5f, 0f, 0f), table[3].GetHomePoint(), "a post-taker's home is its post");
            });
        }

        // Online a group the world tables know asks with 138 (true); the server's question for the
        // list (139) is answered with the entries, the enemies held keeping their level, and the
        // prepared list is not flagged.
        public static void OnlineAKnownGroupSays138AndTheListKeepsTheHeldLevels()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                Run(() => {
                    EnemySpawnPointScript point = Point(Vector3.zero, Entry(0, 2, 1, 9), Entry(27, 1, 1, 9));
                    point.AddMember();
                    Assert.True(connection.sent.Exists(m => m.opcode == 139), "a new group: 139");
                    point.RemoveMember();
                    connection.sent.Clear();
                    point.AddMember();
                    var known = connection.sent.Find(m => m.opcode == 138) as GroupQueryRequest;
                    Assert.True(known != null && known.GroupKey == kGroup && known.Flag && !connection.sent.Exists(m => m.opcode == 139),
                                "a known group: 138 with true, no 139");
                    connection.sent.Clear();
                    new EnemyGroupQueryResponse { groupKey = kGroup }.Handle();
                    var list = connection.sent.Find(m => m.opcode == 137) as SceneStateRequest;
                    Dictionary<byte, Enemy> held = World.GetCurrentSceneList(kGroup);
                    Assert.True(list != null && list.Units.Count == 3 && !list.Flagged, "137: the three of the entries, a prepared list unflagged though a boss is among them");
                    for (int i = 0; i < 3; ++i)
                        Assert.True(list.Units[i].Slot == i && list.Units[i].Level == held[(byte)i].level && list.Units[i].EnemyType == held[(byte)i].enemyType,
                                    "member " + i + " as held");
                });
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }

        public static void BossesSpreadOverThePointAndLevelsAreDrawnInRange()
        {
            Run(() => {
                EnemySpawnPointScript point = Point(new Vector3(10f, 2f, 20f));
                point.transform.localScale = new Vector3(4f, 1f, 6f);
                float[] x = { 8f, 12f, 12f, 8f, 10f, 10f, 8f, 12f, 10f, 8f };
                float[] z = { 17f, 23f, 17f, 23f, 17f, 23f, 20f, 20f, 20f, 17f };
                EnemySpawnEntry boss = Entry(27, 10);
                for (int i = 0; i < 10; ++i)
                    Assert.Near(new Vector3(x[i], 2.1f, z[i]), point.SpawnPositionFor(boss), 0.0001f, "boss " + i);
                Assert.Near(new Vector3(10f, 2.1f, 20f), point.SpawnPositionFor(Entry(26, 1)), 0.0001f, "a champion at the centre");

                var drawn = new HashSet<int>();
                for (int i = 0; i < 200; ++i)
                {
                    Assert.Equal(3, (int)Entry(0, 1, 3, 3).DrawLevel(), "3 to 3");
                    drawn.Add(Entry(0, 1, 2, 4).DrawLevel());
                }
                Assert.True(drawn.Count == 3 && drawn.Contains(2) && drawn.Contains(4), "2 to 4: both ends included");
            });
        }

        // Ready once told so; its spawn only marks it active.
        sealed class Waiting : Enemy
        {
            public bool ready;
            public override bool AreAssetsReady() { return ready; }
            public override void Spawn() { isActive = true; }
        }

        public static void OneEnemyEntersPlayPerFrameAsItsBundlesArrive()
        {
            Run(() => {
                EnemySpawnPointScript point = Point(Vector3.zero);
                var a = new Waiting { unitName = "enemy_wait_a" };
                var b = new Waiting { unitName = "enemy_wait_b", ready = true };
                var c = new Waiting { unitName = "enemy_wait_c" };
                point.pendingEnemies.AddRange(new Enemy[] { a, b, c });
                point.ActivateNextPending();
                Assert.True(b.isActive && !a.isActive && point.activeEnemies[0] == b, "the second, whose assets are in, first");
                a.ready = c.ready = true;
                point.ActivateNextPending();
                Assert.True(a.isActive && !c.isActive, "one per frame");
                point.ActivateNextPending();
                Assert.True(c.isActive && point.pendingEnemies.Count == 0 && point.activeEnemies.Count == 3, "then the last");
            });
        }

        public static void AFailedBundleIsLoggedOnceAndItsKindSkipped()
        {
            Run(() => {
                BundleRegistry bundles = GameApp.Instance.BundleRegistry;
                bundles.Acquire(BundleNames.charger, 5);
                bundles.Find(BundleNames.charger).error = "not found";
                EnemySpawnPointScript point = Point(Vector3.zero);
                var other = new Waiting { unitName = "enemy_wait_other", enemyType = 2, ready = true };
                point.pendingEnemies.AddRange(new Enemy[] { new Waiting { enemyType = 0 }, new Waiting { enemyType = 13 }, other });
                try
                {
                    List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => point.ActivateNextPending());
                    int lines = 0;
                    foreach (var line in log)
                        if (line.Value == "bundle " + BundleNames.charger + " failed: not found")
                            ++lines;
                    Assert.Equal(1, lines, "one line for the bundle");
                    Assert.True(other.isActive && point.pendingEnemies.Count == 0, "the chargers dropped, the other kind in play");
                }
                finally
                {
                    bundles.UnloadAll();
                }
            });
        }
    }
}
