using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Placement at the team spawns, the spawn root's children and checkpoints.
    public static class PlayerPlacementTests
    {
        static GameObject Point(string name, string tag, Vector3 position, float yaw, Transform parent)
        {
            var go = new GameObject(name);
            if (tag != null)
                go.tag = tag;
            go.transform.position = position;
            go.transform.rotation = Quaternion.Euler(0f, yaw, 0f);
            if (parent != null)
                go.transform.parent = parent;
            SceneObjects.Keep(go);
            return go;
        }

        static LocalHero Hero()
        {
            var hero = new LocalHero { maxHealth = 100, maxValue = 40, controller = new PlayerInputController() };
            hero.actionGuard = new PlayerReviveWindow(hero);
            hero.state = Player.IdleState;
            var body = new GameObject("Body");
            SceneObjects.Keep(body);
            hero.Bind(body);
            hero.worldState = GameApp.Instance.GetWorldState();
            return hero;
        }

        public static void TeamOneSlotFiveStandsOnTheSecondTeamOnePoint()
        {
            try
            {
                Point("T1b", TagNames.teamSpawnB, new Vector3(5, 0, 0), 90f, null);
                Point("T1a", TagNames.teamSpawnB, new Vector3(1, 0, 0), 0f, null);
                LocalHero hero = Hero();
                hero.team = 1;
                hero.playerSlot = 5;
                hero.Health = 3;
                hero.InitForLevel();
                Assert.Equal(new Vector3(5, 0, 0), hero.Position, "index 1 of the sorted points");
                Assert.True(hero.Health == 100 && hero.ValuePool == 40 && hero.state == Player.IdleState, "full vitals, idle");
            }
            finally
            {
                SceneObjects.Clear();
            }
        }

        // A round's (re)start (300) brings the hero back to her side's point with full vitals and
        // her button skills ready, wherever the last round left her.
        public static void ARoundStartPutsTheHeroBackOnHerSidesPointWithHerSkillsReady()
        {
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero previous = world.LocalPlayer;
            try
            {
                Point("T0", TagNames.teamSpawn, new Vector3(3, 0, 0), 0f, null);
                LocalHero hero = Hero();
                hero.team = 0;
                hero.playerSlot = 0;
                hero.Health = 7;
                hero.skillBar = new PlayerUi(hero);
                var skill = new ActiveSkill { lastUseTime = 12f, cooldown = 30f };
                hero.skillBar.AddSkillObject(skill);
                world.LocalPlayer = hero;
                new MatchStartResponse { round = 2 }.Handle();
                Assert.Equal(new Vector3(3, 0, 0), hero.Position, "on her side's point");
                Assert.True(hero.Health == 100 && hero.state == Player.IdleState, "full health, idle");
                Assert.Equal(-9999f, skill.lastUseTime, "the skill ready again");
            }
            finally
            {
                world.LocalPlayer = previous;
                CountdownOverlay.Close();
                SceneObjects.Clear();
            }
        }

        public static void SlotsFollowTheNamesAndDuplicatesAreReported()
        {
            try
            {
                GameObject root = Point("Root", TagNames.spawnRoot, Vector3.zero, 0f, null);
                Point("B", null, new Vector3(2, 0, 0), 0f, root.transform);
                Point("A", null, new Vector3(1, 0, 0), 0f, root.transform);
                Point("C", null, new Vector3(3, 0, 0), 0f, root.transform);
                LocalHero hero = Hero();
                hero.playerSlot = 0;
                hero.AttachToScene();
                Assert.Equal(new Vector3(1, 0, 0), hero.Position, "slot 0 on A");
                hero.playerSlot = 1;
                hero.AttachToScene();
                Assert.Equal(new Vector3(2, 0, 0), hero.Position, "slot 1 on B");
                Point("A", null, new Vector3(4, 0, 0), 0f, root.transform);
                int errors = 0;
                foreach (KeyValuePair<LogType, string> line in EngineHost.CaptureLog(() => hero.AttachToScene()))
                    if (line.Key == LogType.Error)
                        ++errors;
                Assert.Equal(1, errors, "one error line for the duplicate pair");
            }
            finally
            {
                SceneObjects.Clear();
            }
        }

        public static void ADownedHeroIsRevivedWithAQuarterAndOneMessageOnline()
        {
            foreach (bool online in new[] { false, true })
            {
                RecordingConnection connection = RecordingConnection.Install(online);
                try
                {
                    GameObject root = Point("Root", TagNames.spawnRoot, Vector3.zero, 0f, null);
                    Point("A", null, Vector3.zero, 0f, root.transform);
                    LocalHero hero = Hero();
                    hero.reviveRatio = 0.25f;
                    hero.actionGuard.active = true;
                    hero.AttachToScene();
                    Assert.True(!hero.IsDown && hero.Health == 25 && hero.ValuePool == 40, "revived with a quarter");
                    Assert.Equal(online ? "157 value=25" : "", string.Join("|", connection.Lines.ToArray()), online ? "online: one 157" : "offline: nothing sent");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    SceneObjects.Clear();
                }
            }
        }

        public static void AnUnknownCheckpointRevivesInPlaceAndAnEmptyListKeepsTheFigure()
        {
            try
            {
                LocalHero hero = Hero();
                hero.Position = new Vector3(7, 0, 7);
                hero.Health = 1;
                hero.ChangeState(Player.DeadState);
                hero.RespawnAtCheckpoint(99);
                Assert.True(hero.Position == new Vector3(7, 0, 7) && hero.Health == 100 && hero.state == Player.IdleState, "in place, revived");
                hero.team = 1;
                hero.playerSlot = 4;
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => hero.InitForLevel());
                bool named = false;
                foreach (KeyValuePair<LogType, string> line in log)
                    named |= line.Key == LogType.Error && line.Value.Contains(TagNames.teamSpawnB);
                Assert.True(named && hero.Position == new Vector3(7, 0, 7), "no team-1 points: the figure stays and the error names the list");
            }
            finally
            {
                SceneObjects.Clear();
            }
        }
    }
}
