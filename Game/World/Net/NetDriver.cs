using System.Collections.Generic;

namespace TarneGame
{
    // The second client driver of the game (the robots of the debug build): the replies that
    // its connection receives are handled for it through NetReply.HandleFor, which moves it
    // through its lobby states (1 logged in, 3 room made, 4 room joined, 5 in a game).
    public abstract class NetDriver
    {
        public NetworkConnection Connection;
        // A driver owns its session.
        public NetworkSession Session = new NetworkSession();
        // Its own session state: whether it is in a game decides what SendOn lets through.
        public NetSessionState SessionState = new NetSessionState(0, 0);

        public int ownId;
        public bool loggedIn;
        // Set while a room request waits for its answer.
        public bool waiting;
        public short roomCode = -1;
        public bool hasRoom;
        public int leaderId;
        public bool isLeader;
        public byte levelGroup;
        public short startValue;
        // The two values a join and the game entry carry for the driver.
        public short joinValueA, joinValueB;
        // The driver's unit as the game entry announces it.
        public byte unitByteA, unitByteB;
        public int unitValueA, unitValueB;
        public readonly List<WeaponInfo> weapons = new List<WeaponInfo>();
        PlayerData playerData;

        // The driver's own player data, whose sections its player record carries; made when first
        // asked for.
        public PlayerData PlayerData
        {
            get { return playerData ?? (playerData = new PlayerData()); }
        }

        // Its lobby state; the robots' state objects follow it.
        public int State { get; private set; }

        public virtual void ChangeState(int state)
        {
            State = state;
        }

        // A queue notice: the battle ends (flag) or starts after a delay.
        public virtual void OnQueueNotice(bool ended, byte delay)
        {
        }

        // The server asks the driver, as an enemy group's authority, for the group's state (139).
        public virtual void OnGroupQuery(byte groupKey)
        {
        }

        // The game resumes for the driver in another scene (31).
        public virtual void OnSceneChanged(byte scene)
        {
        }

        // A room list joined none of its rooms.
        public virtual void OnNoRoomJoined()
        {
        }

        // An invitation came for the driver: it notes the time of the move asked for; a level's
        // names the place it would stand at (-1 for none).
        public virtual void OnInvited(int place)
        {
        }

        // The room accepted a level invitation: the driver enters the level and says so.
        public virtual void OnInvitedLevelEntered(byte level)
        {
        }

        // A die of 0 to 99; the robots join a listed room on a throw above 50.
        public virtual int Roll()
        {
            return TarneEngine.Random.Range(0, 100);
        }

        public void Send(NetMessage message)
        {
            if (Connection != null)
                Connection.SendOn(message, this);
        }
    }
}
