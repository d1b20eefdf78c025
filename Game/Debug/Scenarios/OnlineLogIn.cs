using TarneEngine;

namespace TarneGame
{
    // The scenarios' login to the game server, below the game's screens: the login step, the
    // account, the synchronised session time and one page of the room list, told in one flow line;
    // then offline again unless the scenario keeps the session to go on with it. It runs the
    // session's tick and the dispatch of replies itself while it is under way. (In play the co-op
    // lobby and the mode match log in by themselves.)
    public class OnlineLogIn : MonoBehaviour
    {
        public enum Phase { Idle, LoggingIn, Syncing, Listing, Reported, Offline, Failed }

        // Game seconds the whole login may take.
        public const float TimeoutSeconds = 30f;
        public bool stayOnline;

        Phase phase = Phase.Idle;
        RoomListReply rooms;
        string user;
        float startedAt;

        public Phase Current { get { return phase; } }
        // The page of rooms the login saw, and the user it logged in as.
        public RoomListReply Rooms { get { return rooms; } }
        public string User { get { return user; } }

        public void Begin()
        {
            GameApp app = GameApp.Instance;
            user = PlayerData.LoginUser();
            RoomListReply.Last = null;
            startedAt = Time.time;
            phase = Phase.LoggingIn;
            app.playerData.SendLogin();
        }

        void Update()
        {
            if (phase == Phase.Idle || phase == Phase.Offline || phase == Phase.Failed)
                return;
            GameApp app = GameApp.Instance;
            NetworkSession session = NetworkSession.Instance;
            NetworkConnection connection = app.netClient;
            if (connection == null)
            {
                Fail("no connection");
                return;
            }
            ScreenNetPump.Step();
            switch (phase)
            {
                case Phase.LoggingIn:
                    if (app.netSession.connectionMode == 1)
                    {
                        session.ResetBuffers();
                        session.EnableTimeSync();
                        session.Heard();
                        phase = Phase.Syncing;
                    }
                    break;
                case Phase.Syncing:
                    if (session.IsSynced())
                    {
                        app.netClient.Send(new RoomListMessage(0, 1, 0, 0));
                        phase = Phase.Listing;
                    }
                    break;
                case Phase.Listing:
                    if (RoomListReply.Last != null)
                    {
                        rooms = RoomListReply.Last;
                        FlowLog.Write("online: logged in as " + user + " (id " + GameFlags.Instance.playerId + ") at " +
                                      app.netClient.host + ":" + app.netClient.port + ", synced, rtt " + session.LastPing + " ms, " +
                                      rooms.rooms.Count + " rooms");
                        phase = Phase.Reported;
                        if (stayOnline)
                            break;
                        GoOffline();
                    }
                    break;
            }
            if (phase != Phase.Reported && phase != Phase.Offline && Time.time - startedAt > TimeoutSeconds)
                Fail("no answer in " + TimeoutSeconds + " s (" + phase + ")");
        }

        public void GoOffline()
        {
            GameApp.Instance.EndNetworkSession();
            phase = Phase.Offline;
        }

        void Fail(string why)
        {
            FlowLog.Write("online: failed: " + why + "; " + (GameApp.Instance.netClient == null ? "" : GameApp.Instance.netClient.ErrorText));
            GameApp.Instance.EndNetworkSession();
            phase = Phase.Failed;
        }
    }
}
