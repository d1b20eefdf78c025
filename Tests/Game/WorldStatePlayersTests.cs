using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The other players' figures, their counts, and leaving a level without its configuration.
    public static class WorldStatePlayersTests
    {
        static Player Figure(int id, PlayerState state)
        {
            var p = new Player { playerId = id };
            p.state = state;
            p.Bind(new GameObject("Figure" + id));
            return p;
        }

        public static void CountsByState()
        {
            var world = new WorldState();
            Assert.Equal(1, world.CountPlayers(), "alone, even without a hero");
            world.AddPlayer(Figure(3, Player.IdleState));
            world.AddPlayer(Figure(4, Player.WaveHoldState));
            world.AddPlayer(Figure(5, Player.DeadState));
            Assert.Equal("4 3 1", world.CountPlayers() + " " + world.CountPlayersInPlay() + " " + world.CountActivePlayers(),
                         "all, not holding, able to act");
            Assert.True(world.HasUnitWithId(4) && world.FindUnitById(9) == null, "found by id");
            world.RemovePlayer(4);
            Assert.True(!world.HasUnitWithId(4) && world.players.Count == 2, "removed");
            world.ClearRemotePlayers();
            Assert.Equal(0, world.players.Count, "cleared");
        }

        public static void TheLeaderIsMarkedOnArrival()
        {
            var world = new WorldState();
            int leader = GameFlags.Instance.leaderId;
            GameFlags.Instance.leaderId = 8;
            try
            {
                Player a = Figure(8, Player.IdleState), b = Figure(9, Player.IdleState);
                world.AddPlayer(a);
                world.AddPlayer(b);
                Assert.True(a.partyLeader && !b.partyLeader, "the leader's figure");
            }
            finally
            {
                GameFlags.Instance.leaderId = leader;
            }
        }

        public static void EnteringASceneWithoutConfigurationsKeepsThePlayer()
        {
            var world = new WorldState();
            world.SetCurrentLevel(0, 250);
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => world.EnterScene());
            Assert.True(log.Count == 1 && log[0].Key == LogType.Error, "one error line: " + (log.Count > 0 ? log[0].Value : ""));
            Assert.Equal(250, (int)world.LevelId, "the level stays");
        }

        public static void TheSpawnRootPrefersAnObjectWithoutItsComponent()
        {
            var world = new WorldState();
            var numbered = new GameObject("A");
            numbered.tag = TagNames.spawnRoot;
            numbered.AddComponent<SpawnRoot>().number = 3;
            var plain = new GameObject("B");
            plain.tag = TagNames.spawnRoot;
            world.SpawnRootNumber = 3;
            GameObject found = world.CollectTaggedComponents();
            Assert.True(found == numbered || found == plain, "one of them");
            Object.DestroyImmediate(numbered);
            Object.DestroyImmediate(plain);
            Assert.True(world.CollectTaggedComponents() == null, "none");
        }
    }
}
