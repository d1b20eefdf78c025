using TarneEngine;

namespace TarneGame
{
    // The robot's way into a game: after a random 2-4 s it makes a room of its own (the server's
    // answer starts it), unless its 1-3 s join wait ends first, when it asks for the room list,
    // whose answer joins a listed room. Then it waits for the game's start (event 5). A request
    // that leads nowhere (a list it joins none of, a refusal, no answer in 3 s) starts it afresh,
    // rather than leaving the robot in the room state for good.
    public sealed class RobotRoom
    {
        public const string RoomName = "Robot room";
        public const float AnswerSeconds = 3f;
        const short kMaxPlayers = 999;

        // 0 start, 1 waiting for a timer, 2 asked.
        public byte CurrentStep;
        // Whether the request was for a room of its own rather than the list.
        public bool MakesRoom;
        // Whether the server made or joined the robot a room (events 3 and 4).
        public bool Answered;
        public readonly CooldownTimer CreateTimer = new CooldownTimer();
        public readonly CooldownTimer JoinTimer = new CooldownTimer();
        public readonly CooldownTimer AnswerTimer = new CooldownTimer();

        public void Retry(RobotUser robot)
        {
            if (CurrentStep != 2 || Answered)
                return;
            Debug.Log("robot " + robot.RobotNumber + ": no room from its request; asking afresh");
            CurrentStep = 0;
        }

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
                    Answered = false;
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
                    if (CurrentStep == 2)
                        AnswerTimer.Start(AnswerSeconds, false);
                    break;
                case 2:
                    if (AnswerTimer.IsReady())
                        Retry(robot);
                    break;
            }
        }

        // The room of the robot's group, in the scene it stands in.
        public static CreateRoomMessage CreateRequest(RobotUser robot)
        {
            RobotNavigator navigator = robot.Navigator;
            return new CreateRoomMessage(robot.Flags.characterName, 0, 4, false, 0, navigator.Group, (short)robot.Level,
                robot.Driver.Session.LastPing, 1, kMaxPlayers, 0, RoomName, navigator.Group, navigator.Scene);
        }
    }
}
