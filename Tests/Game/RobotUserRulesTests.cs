using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The robot's own work: the launcher's numbering and its refused fields, the walk pattern in
    // the robot's axes, the character's health by level, the room action's timers (the room made
    // when both are ready at once) and the login over the robot's own connection.
    public static class RobotUserRulesTests
    {
        const float kFrame = 0.0625f;

        static RobotLauncher Launcher(string first, string count)
        {
            var launcher = SceneObjects.Make("Launcher").AddComponent<RobotLauncher>();
            launcher.FirstNumberText = first;
            launcher.CountText = count;
            return launcher;
        }

        static RobotUser Robot(string name)
        {
            var robot = SceneObjects.Make(name).AddComponent<RobotUser>();
            robot.enabled = false;
            return robot;
        }

        public static void TheLauncherNumbersItsRobotsFromTheFirstOnce()
        {
            SceneObjects.Run(() =>
            {
                RobotLauncher launcher = Launcher("100", "3");
                launcher.Press();
                Assert.True(launcher.Spawned && launcher.Robots.Count == 3, "three robots made");
                for (int i = 0; i < 3; ++i)
                {
                    RobotUser robot = launcher.Robots[i];
                    Assert.True(robot.RobotNumber == 100 + i && robot.gameObject.name == RobotLauncher.NamePrefix + (100 + i),
                                "robot " + i + ": " + robot.RobotNumber + " " + robot.gameObject.name);
                }
                launcher.Press();
                Assert.Equal(3, launcher.Robots.Count, "a second press makes none");
                foreach (RobotUser robot in launcher.Robots)
                    Object.Destroy(robot.gameObject);
            });
        }

        public static void FieldsThatMakeNoRobotsAreLoggedAndLeaveTheButton()
        {
            SceneObjects.Run(() =>
            {
                var cases = new[] { new[] { "x", "3" }, new[] { "100", "" }, new[] { "100", "0" }, new[] { "100", "201" },
                                    new[] { "100", "-2" }, new[] { "2147483647", "2" } };
                foreach (string[] c in cases)
                {
                    RobotLauncher launcher = Launcher(c[0], c[1]);
                    List<string> errors = SaveFixture.Errors(launcher.Press);
                    Assert.True(errors.Count == 1 && !launcher.Spawned && launcher.Robots.Count == 0,
                                "\"" + c[0] + "\", \"" + c[1] + "\": " + errors.Count + " errors, spawned " + launcher.Spawned);
                }
            });
        }

        public static void TheWalkPatternGoesRoundInTheRobotsAxesAndStands()
        {
            SceneObjects.Run(() =>
            {
                RobotUser robot = Robot("Walker");
                robot.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
                EngineHost.StepFrame(kFrame);
                float step = RobotUser.WalkSpeed * Time.deltaTime;
                // Turned a quarter right: its forward is world +x, its right world -z.
                Vector3[] world = { Vector3.right, Vector3.back, Vector3.left, Vector3.forward, Vector3.zero, Vector3.right };
                for (int i = 0; i < world.Length; ++i)
                {
                    Vector3 before = robot.transform.position;
                    robot.WalkOneStep();
                    Vector3 moved = robot.transform.position - before;
                    Assert.True((moved - world[i] * step).magnitude < 1e-3f, "call " + (i + 1) + " moved " + moved);
                }
                robot.ResetWalk();
                Assert.True(robot.WalkStep == 0 && robot.MoveDirection == Vector3.zero, "reset: from the start, standing");
            });
        }

        public static void TheCharactersHealthFollowsItsLevel()
        {
            SceneObjects.Run(() =>
            {
                RobotUser robot = Robot("Hale");
                robot.SetLevel(20);
                Assert.True(robot.MaxHealth == 1000 && robot.Health == 1000 && robot.MaxEnergy == 200 && robot.Energy == 200,
                            "level 20: " + robot.Health + " " + robot.Energy);
                for (int i = 0; i < 50; ++i)
                {
                    robot.CreateCharacter("Hale", 1, 0);
                    Assert.True(robot.Level >= 1 && robot.Level <= 20 && robot.Health == robot.Level * 40 + 200, "level " + robot.Level);
                }
            });
        }

        // The character lives in the robot's own player data, not the game's, and its weapons come
        // from its equipment: a place holding a weapon item gives that weapon, the others none.
        public static void TheCharacterAndItsWeaponsAreTheRobotsOwn()
        {
            SceneObjects.Run(() =>
            {
                RobotUser robot = Robot("Own");
                string gameName = GameApp.Instance.playerData.record.name;
                var item = new ItemData();
                item.subKind = 3;
                item.modelName = DropGenerator.WeaponItemCode(3, 1);
                foreach (float v in GameLiterals.Weapons.StarterStats)
                    item.stats.Add(new ItemStat(item.stats.Count, v));
                ItemBag bag = robot.Data.itemBag;
                bag.places[2] = new SlotEntry(1) { data = item };
                bag.occupied[2] = true;
                robot.CreateCharacter("Own7", 2, 1);
                Assert.True(robot.Data != GameApp.Instance.playerData && robot.App != GameApp.Instance && robot.Flags != GameFlags.Instance,
                            "detached state");
                Assert.True(robot.Data.record.name == "Own7" && robot.CharacterClass == 2 && robot.CharacterFlag == 1
                            && GameApp.Instance.playerData.record.name == gameName, "the robot's record: " + robot.Data.record.name);
                Assert.True(robot.Weapons.Count == 4 && robot.Weapons[0] == null && robot.Weapons[1] == null && robot.Weapons[3] == null
                            && robot.Weapons[2] != null && robot.Weapons[2].WeaponType == 3, "weapons from the equipment");
                robot.CreateCharacter("Own7", 2, 1);
                Assert.Equal(4, robot.Weapons.Count, "rebuilt, not appended");
            });
        }

        // The room action steps only on a connection; a first step starts both timers, and when
        // both are ready the room is made rather than the list asked for.
        public static void TheRoomIsMadeWhenBothTimersAreReadyAtOnce()
        {
            SceneObjects.Run(() =>
            {
                RobotUser robot = Robot("Host");
                robot.Flags.characterName = "Robot9";
                robot.SetLevel(7);
                var room = new RobotRoom();
                room.Step(robot, 0);
                Assert.Equal(0, (int)room.CurrentStep, "no connection: nothing");
                var connection = new RecordingConnection { online = true };
                robot.Connection = connection;
                room.Step(robot, 0);
                Assert.Equal(1, (int)room.CurrentStep, "the timers started");
                for (int i = 0; i < (int)(5f / kFrame); ++i)
                    EngineHost.StepFrame(kFrame);
                room.Step(robot, 0);
                room.Step(robot, 0);
                Assert.True(room.CurrentStep == 2 && connection.sent.Count == 1 && connection.sent[0] is CreateRoomMessage,
                            "one request, the room: " + string.Join(", ", connection.Lines.ToArray()));
                var made = (CreateRoomMessage)connection.sent[0];
                Assert.True(made.t1 == "Robot9" && made.v6 == 7 && made.t2 == RobotRoom.RoomName && made.v11 == robot.Navigator.Group && made.v12 == robot.Navigator.Scene,
                            RecordingConnection.Describe(made));
            });
        }

        // A request that leads nowhere starts the room action afresh: a room list the robot joins
        // none of (at once), or no room made or joined within 3 s; an answered one waits for the start.
        public static void ARoomRequestThatLeadsNowhereStartsAfresh()
        {
            SceneObjects.Run(() =>
            {
                RobotUser robot = Robot("Seeker");
                robot.SetLevel(3);
                robot.Connection = new RecordingConnection { online = true };
                RobotRoom room = robot.Room;
                room.CurrentStep = 2;
                room.AnswerTimer.Start(RobotRoom.AnswerSeconds, false);
                new RoomListReply().HandleFor(robot.Driver);
                Assert.Equal(0, (int)room.CurrentStep, "an empty list: afresh at once");
                room.Step(robot, 0);
                room.CurrentStep = 2;
                room.AnswerTimer.Start(RobotRoom.AnswerSeconds, false);
                for (int i = 0; i < (int)(2.9f / kFrame); ++i)
                    EngineHost.StepFrame(kFrame);
                room.Step(robot, 0);
                Assert.Equal(2, (int)room.CurrentStep, "within 3 s it waits");
                for (int i = 0; i < (int)(0.3f / kFrame) + 1; ++i)
                    EngineHost.StepFrame(kFrame);
                room.Step(robot, 0);
                Assert.Equal(0, (int)room.CurrentStep, "no answer in 3 s: afresh");
                room.CurrentStep = 2;
                room.Answered = true;
                room.AnswerTimer.Start(0f, false);
                room.Step(robot, 0);
                new RoomListReply().HandleFor(robot.Driver);
                Assert.Equal(2, (int)room.CurrentStep, "a room made or joined waits for the game's start");
            });
        }
    }
}
