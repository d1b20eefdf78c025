using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The robot's state machine over stepped frames with its work counted: create, log in once
    // 5-9 s after entry, the room's events, play timers and the two ways back to logging in,
    // including the unanswered login and a playing robot without a connection.
    public static class RobotStatesTests
    {
        const float kFrame = 0.0625f;

        sealed class Counts : IRobotActions
        {
            public int logins, walks, poses, combats, navigations, resets;
            public void RunLogin(RobotUser robot) { ++logins; }
            public void StepRoom(RobotUser robot, int eventCode) { }
            public void StepWalkPattern(RobotUser robot) { ++walks; }
            public void SendPose(RobotUser robot) { ++poses; }
            public void UpdateCombat(RobotUser robot) { ++combats; }
            public void UpdateNavigator(RobotUser robot) { ++navigations; }
            public void ResetNavigator(RobotUser robot) { ++resets; }
        }

        static RobotUser Robot(int number, out Counts counts)
        {
            var robot = SceneObjects.Make("Robot" + number).AddComponent<RobotUser>();
            robot.enabled = false;
            robot.RobotNumber = number;
            robot.Actions = counts = new Counts();
            robot.ChangeState(RobotUser.CreateStateId);
            return robot;
        }

        static void Tick(RobotUser robot, int frames)
        {
            for (int i = 0; i < frames; ++i)
            {
                EngineHost.StepFrame(kFrame);
                robot.Tick();
            }
        }

        public static void ANewRobotNamesItsCharacterAndLogsInOnceFiveToNineSecondsLater()
        {
            SceneObjects.Run(() =>
            {
                Counts n;
                RobotUser robot = Robot(7, out n);
                Tick(robot, 2);
                Assert.True(robot.State is RobotLoginState, "logging in two ticks after its construction");
                Assert.True(robot.CharacterName == RobotCreateState.NamePrefix + "7" && robot.CharacterClass >= 1 && robot.CharacterClass <= 4
                            && robot.CharacterFlag >= 0 && robot.CharacterFlag <= 1, "the character: " + robot.CharacterName + " " + robot.CharacterClass);
                float entered = Time.time;
                float firstLogin = -1f;
                for (int i = 0; i < 200; ++i)
                {
                    Tick(robot, 1);
                    if (n.logins == 1 && firstLogin < 0f)
                        firstLogin = Time.time - entered;
                }
                Assert.True(n.logins == 1 && firstLogin >= 5f && firstLogin <= 9f + 2 * kFrame, "one login 5-9 s in: " + firstLogin);
                robot.PendingEvent = RobotUser.LoggedInEvent;
                Tick(robot, 2);
                Assert.True(robot.State is RobotRoomState && robot.RoomStep == 0, "the answer brings the room, at its first step");
            });
        }

        public static void TheRoomSwallowsItsListEventsStepsOtherwiseAndStartsPlayingOnFive()
        {
            SceneObjects.Run(() =>
            {
                Counts n;
                RobotUser robot = Robot(1, out n);
                robot.ChangeState(RobotUser.RoomStateId);
                Tick(robot, 1);
                var cases = new[] { new { e = 3, steps = 0 }, new { e = 4, steps = 0 }, new { e = 0, steps = 1 }, new { e = 42, steps = 1 } };
                foreach (var c in cases)
                {
                    int before = robot.RoomStep;
                    robot.PendingEvent = c.e;
                    Tick(robot, 1);
                    Assert.Equal(c.steps, robot.RoomStep - before, "event " + c.e);
                }
                robot.PendingEvent = RobotUser.GameStartEvent;
                Tick(robot, 2);
                Assert.True(robot.State is RobotPlayingState && n.resets == 1, "event 5: playing, the navigator reset");
            });
        }

        public static void PlayingWalksAndPosesByTheTimersAndAMissingConnectionGoesBackToLogIn()
        {
            SceneObjects.Run(() =>
            {
                Counts n;
                RobotUser robot = Robot(2, out n);
                var connection = new RecordingConnection { online = true };
                robot.Connection = connection;
                robot.ChangeState(RobotUser.PlayingStateId);
                Tick(robot, 1);
                Tick(robot, 32);
                Assert.True(n.walks >= 3 && n.walks <= 4 && n.poses >= 8 && n.poses <= 10 && n.combats == 32 && n.navigations == 32,
                            "2 s of play: walks " + n.walks + ", poses " + n.poses);
                Assert.True(robot.State is RobotPlayingState && n.resets == 1, "connected: plays on");
                robot.Connection = null;
                Tick(robot, 1);
                Tick(robot, 1);
                Assert.True(robot.State is RobotLoginState && n.resets == 2, "no connection: back to logging in, not playing on unconnected");

                var session = (RobotPlayingState)RobotUser.CreateState(RobotUser.PlayingStateId);
                Assert.True(RobotUser.CreateState(4) == null && RobotUser.CreateState(-1) == null, "ids outside 0-3 make no state");
                robot.ChangeState(9);
                Assert.True(robot.PendingState == null && session != null, "and change nothing");
            });
        }

        public static void AnUnansweredLoginLogsInAfreshAfterThirtySeconds()
        {
            SceneObjects.Run(() =>
            {
                Counts n;
                RobotUser robot = Robot(3, out n);
                robot.ChangeState(RobotUser.LoginStateId);
                Tick(robot, 1);
                RobotUserState first = robot.State;
                Tick(robot, (int)(29f / kFrame));
                Assert.True(robot.State == first && n.logins == 1 && n.resets == 0, "29 s: still waiting for the answer");
                Tick(robot, (int)(2f / kFrame));
                Assert.True(robot.State is RobotLoginState && robot.State != first && n.resets == 1, "past 30 s: disconnected and logging in afresh");
            });
        }
    }
}
