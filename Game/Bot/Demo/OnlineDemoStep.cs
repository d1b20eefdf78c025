using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's visit to the game server (setting demo.online 1, as scripts/play sets it): once
    // started, the game's login step, the account, the synchronised session time and one page of
    // the room list, told in one flow line; then the game plays on offline, and with openLobby
    // set the co-op lobby follows in the first level. It runs the session's tick and the dispatch
    // of replies itself while it is under way.
    public class OnlineDemoStep : MonoBehaviour
    {
        public enum Phase { Idle, LoggingIn, Syncing, Listing, Reported, Offline, Failed }

        // Game seconds the whole visit may take.
        public const float TimeoutSeconds = 30f;
        // Scenarios keep the session to go on with it.
        public bool stayOnline;
        // Set (as the launch scene sets it): after the first level's offline start, the co-op
        // lobby opens and its room's game is played online (OnlineDemoLobby).
        public bool openLobby;

        Phase phase = Phase.Idle;
        RoomListReply rooms;
        string user;
        float startedAt;

        public Phase Current { get { return phase; } }
        // The page of rooms the visit saw, and the user it logged in as.
        public RoomListReply Rooms { get { return rooms; } }
        public string User { get { return user; } }

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoOnline, "0") == "1"; }
        }

        void OnEnable()
        {
            TitleMenu.Opened += BeginIfEnabled;
        }

        void OnDisable()
        {
            TitleMenu.Opened -= BeginIfEnabled;
        }

        void BeginIfEnabled()
        {
            if (Enabled && phase == Phase.Idle)
                Begin();
        }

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
                        session.lastReplyTime = Time.time;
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
                        if (openLobby)
                            OnlineDemoLobby.Begin();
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
