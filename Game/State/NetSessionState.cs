namespace TarneGame
{
    // Whether the game plays alone or online, in which play mode, and whether a match runs.
    // IsOffline and IsOnline are not complements: a closed connection in mode 1 is neither.
    public class NetSessionState
    {
        // 0 alone, 1 online.
        public int connectionMode;
        // 0-2 co-operative, 3-5 versus, 4 and 5 the team modes.
        public int playMode;
        // 1 once the server admitted the player; until then no message above opcode 100 is sent.
        public int joined;
        // 2 and 3 a match is running.
        public int matchState;
        public int counter;

        public NetSessionState(int connectionMode, int playMode)
        {
            this.connectionMode = connectionMode;
            this.playMode = playMode;
            matchState = 0;
        }

        public int ConnectionMode { get { return connectionMode; } set { connectionMode = value; } }
        public int PlayMode { get { return playMode; } set { playMode = value; } }
        public int Joined { get { return joined; } set { joined = value; } }
        public int MatchState { get { return matchState; } set { matchState = value; } }
        public int Counter { get { return counter; } set { counter = value; } }
        // The battle map stage's mode, set as a map stage starts.
        public int stageMode;
        public int StageMode { get { return stageMode; } set { stageMode = value; } }

        static NetworkConnection Client
        {
            get { return GameApp.Instance.netClient; }
        }

        public bool IsOffline()
        {
            return connectionMode == 0 || Client == null;
        }

        public bool IsOnline()
        {
            return IsConnected() && connectionMode == 1;
        }

        public bool IsConnected()
        {
            NetworkConnection client = Client;
            return client != null && client.IsOpen;
        }

        public bool IsCoopMode()
        {
            return playMode >= 0 && playMode <= 2;
        }

        public bool IsVersusMode()
        {
            return playMode >= 3 && playMode <= 5;
        }

        public bool IsTeamMode()
        {
            return playMode == 4 || playMode == 5;
        }

        public bool IsPlayMode3()
        {
            return playMode == 3;
        }

        public bool IsPlayMode4()
        {
            return playMode == 4;
        }

        public bool IsPlayMode5()
        {
            return playMode == 5;
        }

        public bool IsMatchActive()
        {
            return IsActiveMatchState(matchState);
        }

        public static bool IsActiveMatchState(int state)
        {
            return state == 2 || state == 3;
        }
    }
}
