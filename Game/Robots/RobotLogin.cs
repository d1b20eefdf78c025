using TarneEngine;

namespace TarneGame
{
    // The robot's login: its own connection to the server's robot port and the game login (12)
    // with its character's name; the answer's handler posts event 1.
    public sealed class RobotLogin
    {
        public const int DefaultPort = 10290;
        // The wait the session's sync starts from, in seconds.
        const float kSyncStart = 3f;

        public void Run(RobotUser robot)
        {
            string host;
            int port;
            if (!NetSettings.TryParseEndpoint(NetSettings.Robot, out host, out port))
            {
                Debug.LogWarning("robot " + robot.RobotNumber + ": the robot endpoint \"" + NetSettings.Robot + "\" is no host:port; using 127.0.0.1:" + DefaultPort);
                host = "127.0.0.1";
                port = DefaultPort;
            }
            // The room request names the robot by its flags.
            robot.Flags.characterName = robot.CharacterName;
            robot.Connect(host, port);
            NetworkSession session = robot.Driver.Session;
            session.ResetBuffers();
            session.syncTime = kSyncStart;
            session.Heard();
            // A login starts outside any room.
            robot.Flags.inRoom = 0;
            robot.Send(new GameLoginMessage(robot.CharacterName, 0, 1, NetSettings.GameLoginText));
            Debug.Log("robot " + robot.RobotNumber + ": logging in as " + robot.CharacterName + " at " + host + ":" + port);
        }
    }
}
