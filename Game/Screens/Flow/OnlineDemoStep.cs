using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // The demo's visit to the game server (setting demo.online 1, as scripts/play sets it): once
    // started, the game's login step, the account, the synchronised session time and one page of
    // the room list, told in one flow line; then the game plays on offline (or, with openLobby
    // set, it gives way to the co-op lobby, online). It runs the session's tick and the dispatch
    // of replies itself while it is under way.
    public class OnlineDemoStep : MonoBehaviour
    {
        public enum Phase { Idle, LoggingIn, Syncing, Listing, Reported, Offline, Failed }

        // Game seconds the whole visit may take.
        public const float TimeoutSeconds = 30f;
        // Scenarios keep the session to go on with it.
        public bool stayOnline;
        // Set: the co-op lobby follows the report. Clear: the game plays on offline, as the demo
        // does until the level start runs online (the lobby's rooms start a game, and a level
        // started online announces the hero to the server).
        public bool openLobby;
        // The lobby it opened, or null.
        public CoopLobbyScreen Lobby { get; private set; }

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
                        if (openLobby)
                            StartCoroutine(LobbyAndMatch());
                        else
                            GoOffline();
                    }
                    break;
            }
            if (phase != Phase.Reported && phase != Phase.Offline && Time.time - startedAt > TimeoutSeconds)
                Fail("no answer in " + TimeoutSeconds + " s (" + phase + ")");
        }

        // The demo's online part once play starts (the world scene's menu would open the lobby):
        // the lobby, where the demo's touches make a room that starts; then the mode match
        // panel, which queues, is matched and comes back.
        IEnumerator LobbyAndMatch()
        {
            GameApp app = GameApp.Instance;
            while (!app.firstLevelRequested)
                yield return null;
            Lobby = LobbyScreenBuilder.OpenLobby();
            FlowLog.Write("online: the co-op lobby opens");
            // The lobby hides its panels as it starts; the list shows after that.
            yield return null;
            Lobby.ShowRoomList();
            while (!(GameFlags.Instance.inRoom == 1 && app.netSession.joined == 1))
                yield return null;
            FlowLog.Write("online: room \"" + GameFlags.Instance.roomName + "\" made in the lobby starts in play mode " + app.netSession.playMode);
            yield return Wait(1f);
            Destroy(Lobby.gameObject);
            Lobby = null;
            app.EndNetworkSession();
            ModeMatchPanel match = LobbyScreenBuilder.OpenModeMatch();
            FlowLog.Write("online: the mode match panel opens");
            while (!(match.queued && app.netSession.joined == 1))
                yield return null;
            FlowLog.Write("online: matched in play mode " + app.netSession.playMode);
            yield return Wait(2f);
            match.RequestClose();
            Destroy(match.gameObject);
            FlowLog.Write("online: back from the match queue");
            GoOffline();
        }

        static IEnumerator Wait(float seconds)
        {
            float until = Time.realtimeSinceStartup + seconds;
            while (Time.realtimeSinceStartup < until)
                yield return null;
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
