using TarneEngine;

namespace TarneGame
{
    // The robot's way into a game: after a random 2-4 s it makes a room of its own (the server's
    // answer starts it), unless its 1-3 s join wait ends first, when it asks for the room list,
    // whose answer joins a listed room. Then it waits for the game's start (event 5).
    public sealed class RobotRoom
    {
        public const string RoomName = "Robot room";
        const short kMaxPlayers = 999;

        // 0 start, 1 waiting for a timer, 2 asked.
        public byte CurrentStep;
        // Whether the request was for a room of its own rather than the list.
        public bool MakesRoom;
        public readonly CooldownTimer CreateTimer = new CooldownTimer();
        public readonly CooldownTimer JoinTimer = new CooldownTimer();

        public void Step(RobotUser robot, int eventCode)
        {
            if (robot.Connection == null)
                return;
            switch (CurrentStep)
            {
                case 0:
                    CreateTimer.Start(Random.Range(2, 5), false);
                    JoinTimer.Start(Random.Range(1, 4), false);
                    CurrentStep = 1;
                    MakesRoom = false;
                    break;
                case 1:
                    // Both ready in one frame: the room is made.
                    if (CreateTimer.IsReady())
                    {
                        robot.Send(CreateRequest(robot));
                        CurrentStep = 2;
                        MakesRoom = true;
                        Debug.Log("robot " + robot.RobotNumber + ": making a room");
                    }
                    else if (JoinTimer.IsReady())
                    {
                        robot.Send(new RoomListMessage(0, (short)robot.Level, 0, 0));
                        CurrentStep = 2;
                        Debug.Log("robot " + robot.RobotNumber + ": asking for the rooms");
                    }
                    break;
            }
        }

        // The room of the robot's group, in the scene it stands in.
        public static CreateRoomMessage CreateRequest(RobotUser robot)
        {
            RobotNavigator navigator = robot.Navigator;
            return new CreateRoomMessage(robot.CharacterName, 0, 4, false, 0, navigator.Group, (short)robot.Level,
                robot.Driver.Session.LastPing, 1, kMaxPlayers, 0, RoomName, navigator.Group, navigator.Scene);
        }
    }
}
