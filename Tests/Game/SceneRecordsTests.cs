using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The world state's records per area and level: enemies by spawn point, explore blocks, flags.
    public static class SceneRecordsTests
    {
        static WorldState Fresh(byte area, byte level)
        {
            var world = new WorldState();
            world.SetCurrentLevel(area, level);
            return world;
        }

        public static void TheThirtyTypesAndTheirClasses()
        {
            int[] twins = { 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26 };
            int[] of = { 0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 12 };
            for (int i = 0; i < twins.Length; ++i)
                Assert.Equal(WorldState.CreateEnemy(of[i]).GetType(), WorldState.CreateEnemy(twins[i]).GetType(), "type " + twins[i]);
            var classes = new HashSet<System.Type>();
            for (int t = 0; t <= 12; ++t)
                classes.Add(WorldState.CreateEnemy(t).GetType());
            for (int t = 27; t <= 29; ++t)
                Assert.True(WorldState.CreateEnemy(t) is BossEnemy && classes.Add(WorldState.CreateEnemy(t).GetType()), "boss " + t);
            Assert.Equal(16, classes.Count, "sixteen classes");
            Assert.True(WorldState.CreateEnemy(30) == null && WorldState.CreateEnemy(-1) == null, "30 and -1: none");
        }

        public static void SceneEnemiesAndSnapshots()
        {
            EnemyFixture.With(SceneEnemiesAndSnapshotsWithRecords, EnemyFixture.Record(77), EnemyFixture.Record(1), EnemyFixture.Record(0));
        }

        static void SceneEnemiesAndSnapshotsWithRecords()
        {
            WorldState world = Fresh(1, 3);
            world.CreateSceneEnemy(2, 0, 4, 1, 5, 77, new Vector3(1, 2, 3));
            Enemy first = world.GetCurrentSceneEntry(2, 0);
            Assert.True(first is TrooperEnemy && first.unitName == "enemy_2_0" && first.configId == 77 && first.level == 5, "recorded with its fields");
            world.CreateSceneEnemy(2, 0, 6, 0, 1, 1, Vector3.zero);
            Assert.True(world.GetCurrentSceneEntry(2, 0) == first, "a recorded member index keeps its enemy");
            world.CreateSceneEnemy(2, 1, 30, 0, 1, 1, Vector3.zero);
            Assert.True(world.GetCurrentSceneEntry(2, 1) == null, "an unknown type records nothing");
            Dictionary<byte, Enemy> unknown = world.GetCurrentSceneList(9);
            unknown.Add(0, first);
            Assert.True(!world.HasSpawnPoint(9), "the table of an unknown spawn point is not stored");

            var records = new List<EnemySnapshotRecord> { new EnemySnapshotRecord { memberIndex = 5, enemyType = 0, health = 40, valuePool = 3, speed = 250 } };
            world.ApplySpawnPointSnapshot(new List<int> { 7 }, false, 2, records);
            Enemy replaced = world.GetCurrentSceneEntry(2, 5);
            Assert.True(world.GetCurrentSceneEntry(2, 0) == null && replaced is ChargerEnemy, "a full snapshot replaces the table");
            Assert.Equal("40 3 2.5 7", replaced.Health + " " + replaced.ValuePool + " " + replaced.statusEffects.moveSpeedPercent + " " + replaced.trackedIds[0], "its vitals, speed and ids");
            replaced.keepVitals = true;
            records[0].health = 1;
            world.ApplySpawnPointSnapshot(new List<int>(), true, 2, records);
            Assert.Equal(40, replaced.Health, "kept vitals stay");
            world.SetCurrentLevel(1, 4);
            Assert.True(world.GetCurrentSceneEntry(2, 5) == null, "another level has its own records");
        }

        public static void FlagsOfAnUnvisitedLevel()
        {
            WorldState world = Fresh(2, 8);
            world.SetSceneFlag(3, true);
            Assert.Equal(0, world.GetUnitCount(), "setting a flag on an unvisited level does nothing");
            Assert.True(!world.GetSceneFlag(3) && world.GetUnitCount() == 1, "reading makes the entries and answers false");
            world.SetSceneFlag(3, true);
            Assert.True(world.GetSceneFlag(3), "then it is set");
            world.ClearSceneFlags();
            Assert.True(!world.GetSceneFlag(3), "cleared");
        }

        public static void ExploreBlocksAndAShortSnapshot()
        {
            WorldState world = Fresh(0, 1);
            Assert.True(!world.HasExploreBlock(4) && world.GetExploreBlocks() == null, "nothing yet");
            world.SetExploreItemState(4, 0, ExploreItemStates.Open, 12);
            world.SetExploreItemState(4, 0, ExploreItemStates.Taken, 13);
            ExploreItemStatesInfo item = world.GetExploreBlocks()[4].items[0];
            Assert.Equal("Taken 13", item.state + " " + item.itemCode, "an item's state replaced");
            var records = new List<ExploreItemStatesInfo> {
                new ExploreItemStatesInfo(1, ExploreItemStates.Open), new ExploreItemStatesInfo(2, ExploreItemStates.Open),
                new ExploreItemStatesInfo(3, ExploreItemStates.Open),
            };
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => world.ApplyExploreBlockSnapshot(5, new List<byte> { 7, 8 }, records));
            Dictionary<byte, ExploreItemStatesInfo> items = world.GetExploreBlocks()[5].items;
            Assert.True(items.Count == 2 && items[7].itemCode == 1 && items[8].itemCode == 2, "only the pairs both lists hold");
            int errors = 0;
            foreach (KeyValuePair<LogType, string> line in log)
                if (line.Key == LogType.Error)
                    ++errors;
            Assert.Equal(1, errors, "the mismatch is one error line");
            world.RemoveExploreBlock(5);
            Assert.True(!world.HasExploreBlock(5), "removed");
        }

        static void Receive(short opcode, string hex)
        {
            ServerReplies.Receive(opcode, hex);
        }

        // 138's list form for spawn point 2: the record becomes the snapshot's enemies, each with its
        // vitals, and the scene's point of that index takes the survivors as its pending enemies; the
        // state-only form changes the vitals and keeps the record.
        public static void ASpawnPointSnapshotReplacesTheRecordAndRefreshesItsPoint()
        {
            EnemyFixture.With(() => SceneObjects.Run(() => {
                GameApp app = GameApp.Instance;
                WorldState world = app.GetWorldState();
                byte area = app.playerData.currentArea, level = world.levelId;
                RecordingConnection.Install(true);
                try
                {
                    world.SetCurrentLevel(1, 250);
                    GameObject site = SceneObjects.Make("Site");
                    site.tag = TagNames.enemySpawn;
                    var point = site.AddComponent<EnemySpawnPointScript>();
                    point.enabled = false;
                    point.groupId = 2;
                    world.CreateSceneEnemy(2, 0, 0, 0, 1, EnemyFixture.kRecord, Vector3.zero);
                    world.CreateSceneEnemy(2, 1, 0, 0, 1, EnemyFixture.kRecord, Vector3.zero);
                    // Member 5: health 40, pool 3, speed 2.5; a charger of the record at level 2,
                    // flagged, at (1, 2, 3); engaged: player 9.
                    Receive(138, "00 02 00 01 05 00000028 00000003 00FA 00 00000384 02 01 000A 0014 001E 01 00000009");
                    Dictionary<byte, Enemy> table = world.GetCurrentSceneList(2);
                    Enemy e = table.Count == 1 && table.ContainsKey(5) ? table[5] : null;
                    Assert.True(e is ChargerEnemy, "the snapshot's enemy replaces the two recorded");
                    Assert.Equal("40 3 2.5 1 2 9", e.Health + " " + e.ValuePool + " " + e.statusEffects.moveSpeedPercent + " " + e.variantFlag + " " + e.level
                                 + " " + e.trackedIds[0], "its vitals, speed, flag, level and engaged player");
                    Assert.True(point.pendingEnemies.Contains(e) && e.group == point, "the point of index 2 takes it as pending");
                    Receive(138, "00 02 01 01 05 00000007 00000001 0064 0000 0000 0000 00");
                    Assert.True(world.GetCurrentSceneEntry(2, 5) == e && e.Health == 7 && e.statusEffects.moveSpeedPercent == 1f,
                                "only states: the same enemy with new vitals");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    world.cities.Remove(1);
                    world.SetCurrentLevel(area, level);
                }
            }), EnemyFixture.Record(EnemyFixture.kRecord));
        }
    }
}
