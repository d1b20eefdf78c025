namespace TarneGame
{
    // The online play's shared switches: the player's server id, the login name, the current room
    // and its parameters, the party leader and the shared quest chain. Message handlers write them.
    public class GameFlags
    {
        static GameFlags s_Instance;

        public string characterName;
        public int serverValue;
        // The level's play clock; its limit is the level's (1500 by default) or the room-join reply's
        // minutes x 60.
        public PlayClock matchTimer = new PlayClock();
        public SessionValue sessionValue = new SessionValue();
        // -1: no room.
        public short roomId = -1;
        // The room this player made, as the create reply named it; 1 while in it.
        public string roomName = "";
        public byte inRoom;
        public int playerId;
        public byte roomParamA;
        public short sharedChain;
        // Set when this player leads the party: the tracked chain is shared online.
        public bool shareQuestChain;
        public byte roomParamB;
        public short roomParamC;
        public byte roomParamD;
        public byte roomParamE;
        public bool verboseLog;
        public int leaderId;
        // The area of the latest panel, map or level invitation.
        public int InviteArea;
        // The resumed game's ready mark.
        public bool readyFlag;

        public static GameFlags Instance
        {
            get
            {
                if (s_Instance == null)
                {
                    s_Instance = new GameFlags();
                    s_Instance.shareQuestChain = false;
                }
                return s_Instance;
            }
        }

        public string CharacterName { get { return characterName; } set { characterName = value; } }
        public int ServerValue { get { return serverValue; } set { serverValue = value; } }
        public PlayClock MatchTimer { get { return matchTimer; } }
        public SessionValue SessionValue { get { return sessionValue; } }
        public short RoomId { get { return roomId; } set { roomId = value; } }
        public int PlayerId { get { return playerId; } set { playerId = value; } }
        public byte RoomParamA { get { return roomParamA; } set { roomParamA = value; } }
        public short SharedChain { get { return sharedChain; } set { sharedChain = value; } }
        public bool ShareQuestChain { get { return shareQuestChain; } set { shareQuestChain = value; } }
        public byte RoomParamB { get { return roomParamB; } set { roomParamB = value; } }
        public short RoomParamC { get { return roomParamC; } set { roomParamC = value; } }
        public byte RoomParamD { get { return roomParamD; } set { roomParamD = value; } }
        public byte RoomParamE { get { return roomParamE; } set { roomParamE = value; } }
        public bool VerboseLog { get { return verboseLog; } set { verboseLog = value; } }
        public int LeaderId { get { return leaderId; } set { leaderId = value; } }
        // The room's leader is the host: its world table is the session's.
        public bool IsHost { get { return playerId != 0 && leaderId == playerId; } }

        // The room-join reply gives the match's length in minutes.
        public void SetMatchMinutes(int minutes)
        {
            matchTimer.SetLimit(minutes * 60);
        }

        public bool IsInRoom()
        {
            return GameApp.Instance.netSession.IsOnline() && roomId != -1;
        }
    }
}
