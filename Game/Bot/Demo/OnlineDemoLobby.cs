using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's co-op room (setting demo.online 1): once the hero has stood in the first level
    // (with the portal walk on, the level past the hub) for its offline shots, the game menu's
    // Co-op opens the co-op lobby, which logs in; the demo's touches make a room, which the lobby
    // starts, and the room's level loads online with the hero announced to the server. On the
    // demo's tour the server's demo peer is seen beside the hero, she fires at an enemy until the
    // server answers the hit, and the online HUD's Leave (yes) leaves the room for the hub. All of
    // it by touches; the lobby's own login is told once its room list is in. It outlives the level
    // loads it waits through.
    public sealed class OnlineDemoLobby : MonoBehaviour
    {
        // Frames in the first level before the lobby opens: the demo's offline shots come first.
        public const int OfflineFrames = 180;
        // Of them, the frames the game menu's taps take before the lobby shows.
        public const int MenuFrames = 40;
        public const float TimeoutSeconds = 60f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoOnline, "0") == "1"; }
        }

        public static OnlineDemoLobby Begin()
        {
            var carrier = new GameObject("OnlineDemoLobby");
            DontDestroyOnLoad(carrier);
            return carrier.AddComponent<OnlineDemoLobby>();
        }

        void Start()
        {
            StartCoroutine(Run());
        }

        // The lobby's login, as the server answered it: the account, the session's time and the
        // first page of rooms (a reply other than the one before the lobby opened).
        static IEnumerator TellTheLogin(RoomListReply before)
        {
            GameApp app = GameApp.Instance;
            float since = Time.realtimeSinceStartup;
            while (RoomListReply.Last == null || RoomListReply.Last == before)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                    yield break;
                yield return null;
            }
            NetworkSession session = NetworkSession.Instance;
            FlowLog.Write("online: logged in as " + PlayerData.LoginUser() + " (id " + GameFlags.Instance.playerId + ") at " +
                          app.netClient.host + ":" + app.netClient.port + ", " + (session.IsSynced() ? "synced" : "not synced") +
                          ", rtt " + session.LastPing + " ms, " + RoomListReply.Last.rooms.Count + " rooms");
        }

        // The level's driver once it has started; null before.
        internal static LevelDriver StartedLevel()
        {
            var level = (LevelDriver)Object.FindObjectOfType(typeof(LevelDriver));
            return level != null && level.Started ? level : null;
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            // With the demo's portal walk on, the lobby waits for the level the walk leads to.
            bool walk = PortalDemoStep.Enabled;
            // On the demo's tour the room comes after the Arena's battle, in the field the portal leads to.
            while (StartedLevel() == null || (walk && Application.loadedLevelName == GameLiterals.LevelKinds.FirstLevel)
                   || (DemoTour.Enabled && !(DemoTour.BattleDone && Application.loadedLevelName == GameLiterals.LevelKinds.Kind1)))
                yield return null;
            LevelDriver offline = StartedLevel();
            for (int i = 0; i < OfflineFrames - MenuFrames; ++i)
                yield return null;
            IEnumerator open = OnlineTaps.Lobby();
            while (open.MoveNext())
                yield return open.Current;
            float since = Time.realtimeSinceStartup;
            while (CoopLobbyScreen.Instance == null)
            {
                if (Time.realtimeSinceStartup - since > OnlineTaps.TimeoutSeconds)
                {
                    Fail("the game menu's Co-op opened no lobby");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write("online: the co-op lobby opens in " + Application.loadedLevelName);
            StartCoroutine(TellTheLogin(RoomListReply.Last));
            while (!(GameFlags.Instance.inRoom == 1 && app.netSession.joined == 1))
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("no room started in " + TimeoutSeconds + " s");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write("online: room \"" + GameFlags.Instance.roomName + "\" made in the lobby starts in play mode " +
                          app.netSession.playMode + ", level group " + app.GetWorldState().LevelId);
            while (StartedLevel() == null || StartedLevel() == offline)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("the room's level did not start");
                    yield break;
                }
                yield return null;
            }
            LocalHero hero = app.GetWorldState().LocalPlayer;
            FlowLog.Write("online: " + Application.loadedLevelName + " entered " + (app.netSession.IsOnline() ? "online" : "offline") +
                          ", the hero at " + (hero == null ? "none" : hero.Position.ToString()));
            if (DemoTour.Enabled)
            {
                // A coroutine of its own: the engine runs no nested ones.
                StartCoroutine(LeaveTheRoom(app.GetWorldState()));
                yield break;
            }
            Destroy(gameObject);
        }

        // The tour's end of the room: the server's demo peer seen beside the hero for a while, the
        // hero's fire at an enemy until the server answers the hit, the walk back to where she came
        // in, then the online HUD's Leave, whose yes leaves the room and the session for the level
        // after this one, the hub.
        IEnumerator LeaveTheRoom(WorldState world)
        {
            float since = Time.realtimeSinceStartup;
            RemotePlayer figure;
            while ((figure = CoopDemoStep.ShownFigure(world)) == null)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("no peer beside the hero");
                    yield break;
                }
                yield return null;
            }
            string level = Application.loadedLevelName;
            FlowLog.Write("online: " + figure.data.record.name + " beside the hero in " + level);
            float until = Time.time + PeerSeconds;
            while (Time.time < until && Time.realtimeSinceStartup - since < TimeoutSeconds)
                yield return null;
            bool done = false;
            string failure = null;
            StickWalk thumbs = gameObject.AddComponent<StickWalk>();
            StartCoroutine(CoopDemoStep.ServerHit(world, thumbs, why => { failure = why; done = true; }));
            while (!done)
                yield return null;
            if (failure != null)
            {
                Fail(failure);
                yield break;
            }
            // Back by the stick to where she came in: the leave takes her on to the hub at the place
            // she leaves from, and the spawn area's is the hub's map stone, which would open the map.
            GameObject start = GameObject.FindWithTag(GameLiterals.Tags.HeroStart);
            if (start != null)
            {
                FlowLog.Write("online: walking back to where she came in");
                thumbs.WalkTo(start.transform.position, HubDemoWalk.PlaceReach);
                since = Time.realtimeSinceStartup;
                while (thumbs.Walking && Time.realtimeSinceStartup - since <= TimeoutSeconds)
                    yield return null;
            }
            IEnumerator leave = OnlineTaps.LeaveRoom();
            while (leave.MoveNext())
                yield return leave.Current;
            since = Time.realtimeSinceStartup;
            while (GameApp.Instance.netSession.IsOnline())
            {
                if (Time.realtimeSinceStartup - since > OnlineTaps.TimeoutSeconds)
                {
                    Fail("the leave question's yes left no room");
                    yield break;
                }
                yield return null;
            }
            DemoTour.CoopDone = true;
            // The room's level: the leave loads the next one, which may be in already.
            FlowLog.Write("online: left the room in " + level);
            Destroy(gameObject);
        }

        // Game seconds the peer stands beside the hero before the hit: the room's picture is taken then.
        public const float PeerSeconds = 8f;

        void Fail(string why)
        {
            FlowLog.Write("online: failed: " + why);
            Destroy(gameObject);
        }
    }
}
