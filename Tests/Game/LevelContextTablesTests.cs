using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The level context's unit tables, its pause and its free controlled-unit ids.
    public static class LevelContextTablesTests
    {
        class CountingEnemy : Enemy
        {
            public int despawned;
            public override void Despawn() { ++despawned; }
        }

        class CountingUnit : ControlledUnit
        {
            public int released;
            public override void Release() { ++released; }
        }

        public static void ADuplicateEnemyNameIsRefused()
        {
            var context = new LevelContext();
            var first = new CountingEnemy();
            var second = new CountingEnemy();
            context.RegisterEnemy("e1", first);
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => context.RegisterEnemy("e1", second));
            Assert.True(log.Count == 1 && log[0].Key == LogType.Error, "one error line");
            Assert.True(context.GetOrNull("e1") == first && second.despawned == 1 && first.despawned == 0, "the newcomer despawned");
            context.UnregisterEnemy("e1");
            context.UnregisterEnemy("e1");
            Assert.True(context.GetOrNull("e1") == null && context.Enemies.Count == 0, "unregistered, twice harmlessly");
        }

        public static void PausingStopsTimeOnlyOffline()
        {
            var context = new LevelContext();
            GameApp app = GameApp.Instance;
            LocalHero previous = app.GetWorldState().LocalPlayer;
            var hero = new LocalHero { controller = new PlayerInputController() };
            app.worldState.LocalPlayer = hero;
            try
            {
                context.SetPaused(true);
                Assert.True(Time.timeScale == 0f && hero.controller.paused, "offline: time stops, the controller pauses");
                context.SetPaused(false);
                Assert.True(Time.timeScale == 1f && !hero.controller.paused, "resumed");
                RecordingConnection.Install(true);
                context.SetPaused(true);
                Assert.True(Time.timeScale == 1f && hero.controller.paused, "online: only the controller pauses");
                context.SetPaused(false);
            }
            finally
            {
                RecordingConnection.Uninstall();
                Time.timeScale = 1f;
                app.worldState.LocalPlayer = previous;
            }
        }

        // Leaving the level takes the hero's aura with it unless the aura is kept.
        public static void LeavingTheLevelDropsTheHerosAuraUnlessKept()
        {
            GameApp app = GameApp.Instance;
            LocalHero previous = app.GetWorldState().LocalPlayer;
            try
            {
                foreach (bool kept in new[] { false, true })
                {
                    var hero = new LocalHero { auraEffect = new GameObject("Aura"), auraKept = kept };
                    app.worldState.LocalPlayer = hero;
                    new LevelContext().SetupUnits();
                    Assert.Equal(kept, hero.auraEffect != null, kept ? "a kept aura stays" : "the aura goes");
                    if (hero.auraEffect != null)
                        Object.DestroyImmediate(hero.auraEffect);
                }
            }
            finally
            {
                app.worldState.LocalPlayer = previous;
            }
        }

        public static void AFreeControlledUnitId()
        {
            var context = new LevelContext();
            context.RegisterControlledUnit("unit0", new CountingUnit());
            context.RegisterControlledUnit("unit1", new CountingUnit());
            Assert.Equal(2, (int)context.ReportUnitsOnline(), "offline, ids 0 and 1 taken: 2");
            GameApp app = GameApp.Instance;
            LocalHero previous = app.GetWorldState().LocalPlayer;
            app.worldState.LocalPlayer = new LocalHero { playerSlot = 2 };
            RecordingConnection.Install(true);
            try
            {
                context.RegisterControlledUnit("unit32", new CountingUnit());
                Assert.Equal(33, (int)context.ReportUnitsOnline(), "online, slot 2: 2 x 16 or i, 32 taken: 33");
            }
            finally
            {
                RecordingConnection.Uninstall();
                app.worldState.LocalPlayer = previous;
                context.RemoveControlledUnit("unit32");
            }
            var taken = new CountingUnit();
            context.RegisterControlledUnit("unit1", taken);
            Assert.True(context.GetControlledUnit("unit1") != taken, "a taken key keeps its unit");
            var unit = (CountingUnit)context.GetControlledUnit("unit0");
            context.AddUnique(unit);
            context.AddUnique(unit);
            context.LateUpdate(0f);
            Assert.True(context.GetControlledUnit("unit0") == null && unit.released == 2, "removed once at the late update, released by the table and by itself");
            Assert.True(context.pendingRemovals.Count == 0, "the list emptied");
        }

        public static void AStoppedStageStillRecyclesItsPools()
        {
            var context = new LevelContext { stageState = 2 };
            var enemy = new MovingEnemy();
            context.RegisterEnemy("e", enemy);
            context.Update(0.1f);
            Assert.Equal(0, enemy.moves, "stage 2 updates no unit");
            context.stageState = 0;
            context.Update(0.1f);
            Assert.Equal(1, enemy.moves, "otherwise each enemy moves once");
            Assert.Equal(0, LevelContext.KindOf("World"), "the first name: kind 0");
            Assert.Equal(1, LevelContext.KindOf("Area1"), "Area1: kind 1");
            Assert.Equal(1, LevelContext.KindOf("BossYard"), "the boss yard: kind 1 as well");
            Assert.Equal(1, LevelContext.KindOf("Catacomb"), "the generated catacomb: kind 1 as well");
            Assert.Equal(1, LevelContext.KindOf("WaveYard"), "the map's wave yard: kind 1 as well");
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => LevelContext.KindOf("Nowhere"));
            Assert.True(log.Count == 1 && log[0].Key == LogType.Error, "another name: kind 0 with an error line");
        }

        public static void TheVersusClockRunsByPlayMode()
        {
            var context = new LevelContext { versusClock = new PlayClock() };
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            LocalHero previous = world.LocalPlayer;
            world.LocalPlayer = new LocalHero { team = 0 };
            int mode = app.netSession.playMode;
            RecordingConnection.Install(true);
            try
            {
                app.netSession.playMode = 3;
                context.UpdateVersusClock();
                Assert.True(!context.versusClock.running, "mode 3 alone: stopped");
                world.players.Add(new Player { team = 0 });
                context.UpdateVersusClock();
                Assert.True(context.versusClock.running, "mode 3 with a player: running");
                app.netSession.playMode = 4;
                context.UpdateVersusClock();
                Assert.True(!context.versusClock.running, "mode 4, one team: stopped");
                world.players[0].team = 1;
                context.UpdateVersusClock();
                Assert.True(context.versusClock.running, "mode 4, another team: running");
                app.netSession.playMode = 5;
                context.versusClock.running = false;
                context.UpdateVersusClock();
                Assert.True(!context.versusClock.running, "mode 5 is left alone");
            }
            finally
            {
                RecordingConnection.Uninstall();
                app.netSession.playMode = mode;
                world.players.Clear();
                world.LocalPlayer = previous;
            }
        }

        // One spawn table row: a name, the certain and drawn counts, five groups of a name and three
        // integers each.
        public static PackedRecordTable SpawnTable(string point, int certain, int drawn, string[] groups)
        {
            var table = new PackedRecordTable { rowCount = 1, columnCount = 23 };
            table.columnDescriptors = new int[23];
            int word = 0, text = 0;
            for (int c = 0; c < 23; ++c)
            {
                bool isText = c == 0 || c >= 3 && (c - 3) % 4 == 0;
                table.columnDescriptors[c] = isText ? text++ << 8 : 1 | word++ << 8 | 32 << 24;
            }
            table.rowTexts = new[] { new string[text] };
            table.rowWords = new[] { new int[word] };
            table.AccessString(0, 0, point, true);
            table.AccessInt(0, 1, certain, true);
            table.AccessInt(0, 2, drawn, true);
            for (int k = 0; k < groups.Length; ++k)
            {
                table.AccessString(0, 3 + 4 * k, groups[k], true);
                table.AccessInt(0, 4 + 4 * k, 10 + k, true);
            }
            return table;
        }

        public static void TwoCertainGroupsAndOneDrawnOfTheRest()
        {
            var names = new[] { "g0", "g1", "g2", "g3", "g4" };
            for (int i = 0; i < names.Length; ++i)
                GameConfig.Instance.enemiesByName[names[i]] = new EnemyConfig { id = i, name = names[i], typeName = "trooper" };
            GameConfig.Instance.enemiesByName["bad"] = new EnemyConfig { id = 9, name = "bad", typeName = "NoSuchKind" };
            var point = new GameObject("Site1");
            var script = point.AddComponent<EnemySpawnPointScript>();
            try
            {
                LevelContext.SetupRandomSpawns(SpawnTable("Site1", 2, 1, names), new[] { point }, new GameObject[0]);
                Assert.Equal(3, script.entries.Count, "two certain and one drawn");
                Assert.True(script.entries[0].count == 10 && script.entries[1].count == 11, "entries 0 and 1 first");
                Assert.True(script.entries[2].count >= 12 && script.entries[2].count <= 14, "then one of 2 to 4");
                Assert.Equal((int)EnemyType.Trooper, script.entries[0].kind, "the type named ignoring case");
                script.entries.Clear();
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() =>
                    LevelContext.SetupRandomSpawns(SpawnTable("Site1", 5, 0, new[] { "g0", "missing", "bad" }), new[] { point }, new GameObject[0]));
                Assert.True(script.entries.Count == 1 && log.Count == 2, "an unknown name and an unknown type: one error line each, skipped");
            }
            finally
            {
                Object.DestroyImmediate(point);
                foreach (string name in names)
                    GameConfig.Instance.enemiesByName.Remove(name);
                GameConfig.Instance.enemiesByName.Remove("bad");
            }
        }

        public static void DoorsFaceTheSideOfTheirFirstEnd()
        {
            var go = new GameObject("Door");
            go.tag = TagNames.twoEnded;
            var door = go.AddComponent<TwoEndedDoor>();
            door.endA = new GameObject("A");
            door.endB = new GameObject("B");
            door.side = 5;
            try
            {
                // d = A - B along x, A facing +z: d x forward points down.
                door.endA.transform.position = new Vector3(1, 0, 0);
                LevelContext.OrientDoors();
                Assert.Equal(1, door.side, "(1, 0, 0) x (0, 0, 1) is down: side 1");
                door.endA.transform.position = new Vector3(-1, 0, 0);
                LevelContext.OrientDoors();
                Assert.Equal(0, door.side, "the other way up: side 0");
                door.mode = 1;
                door.endA.transform.position = new Vector3(1, 0, 0);
                LevelContext.OrientDoors();
                Assert.Equal(0, door.side, "another mode is left alone");
            }
            finally
            {
                Object.DestroyImmediate(door.endA);
                Object.DestroyImmediate(door.endB);
                Object.DestroyImmediate(go);
            }
        }

        class MovingEnemy : Enemy
        {
            public int moves;
            public override void UpdateFrame(float dt) { ++moves; }
        }
    }
}
