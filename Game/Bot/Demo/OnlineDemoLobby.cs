using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's co-op room (setting demo.online 1): once the hero has stood in the first level
    // (with the portal walk on, the level past the hub) for its offline shots, the game menu's
    // Co-op opens the co-op lobby, which logs in; the demo's touches make a room (on the demo's
    // tour the step's own, once the list is in), which the lobby starts, and the room's level loads
    // online with the hero announced to the server. On the demo's tour the server's demo peer is
    // seen beside the hero, she fires at an enemy until the server answers the hit, the online
    // HUD's Leave (yes) leaves the room for the hub, and there the game menu's Quit ends the tour.
    // All of it by touches; the lobby's own login is told once its room list is in. It outlives the
    // level loads it waits through.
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
            RoomListReply before = RoomListReply.Last;
            StartCoroutine(TellTheLogin(before));
            if (DemoTour.Enabled)
            {
                IEnumerator make = MakeTheRoom(before, since);
                while (make.MoveNext())
                    yield return make.Current;
            }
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
                IEnumerator look = LookAround();
                while (look.MoveNext())
                    yield return look.Current;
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
            Application.CaptureScreenshot(RoomShot);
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
            Application.CaptureScreenshot(LeftShot);
            // The room's level: the leave loads the next one, which may be in already.
            FlowLog.Write("online: left the room in " + level);
            IEnumerator quit = QuitInTheHub();
            while (quit.MoveNext())
                yield return quit.Current;
            Destroy(gameObject);
        }

        public const string RoomsShot = "Lobby-Rooms.png";
        public const string CreateShot = "Lobby-Create.png";
        public const string OnlineShot = "online-level.png";
        public const string HudShot = "Coop-Hud.png";
        public const string RoomShot = "Coop-room.png";
        public const string LeftShot = "Coop-left.png";
        public const string AfterShot = "World-after-room.png";
        public const string EndShot = "World-end.png";
        public const string MenuShot = "Demo-GameMenu.png";
        public const string QuitShot = "Demo-quit.png";
        public const string RoomName = "Tarne Room";
        public const string RoomPassword = "42";
        // Frames a screen that came up is given before its picture, as a player's eye takes it in.
        const int kLookFrames = 30;
        // Frames the room's level is given to settle (the hero announced, the camera on her) before
        // the stick moves her.
        const int kSettledFrames = 120;
        // Frames the hero stands in the hub after the room before the game menu's Quit.
        const int kHubFrames = 300;

        static IEnumerator Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                yield return null;
        }

        // The tour's room, made by the lobby's taps once its list is in: the list's Create, the
        // room's name typed over the one offered, the password option with its number, Create.
        static IEnumerator MakeTheRoom(RoomListReply before, float since)
        {
            while (RoomListReply.Last == null || RoomListReply.Last == before)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                    yield break;
                yield return null;
            }
            IEnumerator step = Frames(kLookFrames);
            while (step.MoveNext())
                yield return step.Current;
            Application.CaptureScreenshot(RoomsShot);
            CoopLobbyScreen lobby = CoopLobbyScreen.Instance;
            if (lobby == null)
                yield break;
            var create = lobby.createPanel.GetComponent<RoomCreatePanel>();
            IEnumerator[] steps =
            {
                OnlineTaps.WhenShown(lobby.roomList.createButton, Time.realtimeSinceStartup, "the list's Create"),
                OnlineTaps.WhenShown(create.nameInput.gameObject, Time.realtimeSinceStartup, "the room's name field"),
                OnlineTaps.Retype(create.nameInput, RoomName),
                Frames(kLookFrames),
            };
            foreach (IEnumerator s in steps)
                while (s.MoveNext())
                    yield return s.Current;
            Application.CaptureScreenshot(CreateShot);
            IEnumerator[] rest =
            {
                OnlineTaps.WhenShown(create.passwordToggle, Time.realtimeSinceStartup, "the password option"),
                OnlineTaps.WhenShown(create.passwordInput.gameObject, Time.realtimeSinceStartup, "the password field"),
                OnlineTaps.Retype(create.passwordInput, RoomPassword),
                OnlineTaps.WhenShown(create.createButton, Time.realtimeSinceStartup, "the create panel's Create"),
            };
            foreach (IEnumerator s in rest)
                while (s.MoveNext())
                    yield return s.Current;
        }

        // The room's level as the tour shows it: its first picture, then the move stick's corner
        // dragged for a second, photographed half-way.
        IEnumerator LookAround()
        {
            IEnumerator step = Frames(kSettledFrames);
            while (step.MoveNext())
                yield return step.Current;
            Application.CaptureScreenshot(OnlineShot);
            StartCoroutine(BotGestures.Drag(BotInput.Canvas(144f, 480f), BotInput.Canvas(264f, 480f), 1f));
            step = Frames(kLookFrames);
            while (step.MoveNext())
                yield return step.Current;
            Application.CaptureScreenshot(HudShot);
            step = Frames(kLookFrames + 2);
            while (step.MoveNext())
                yield return step.Current;
        }

        // Back in the hub the HUD's Menu opens the game menu, whose Quit saves and leads to the title.
        static IEnumerator QuitInTheHub()
        {
            float since = Time.realtimeSinceStartup;
            while (Application.loadedLevelName != GameLiterals.LevelKinds.Kind0 || !WorldSceneController.IsReady)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    FlowLog.Write("online: failed: no hub after the room");
                    yield break;
                }
                yield return null;
            }
            IEnumerator step = Frames(kLookFrames);
            while (step.MoveNext())
                yield return step.Current;
            Application.CaptureScreenshot(AfterShot);
            step = Frames(kHubFrames);
            while (step.MoveNext())
                yield return step.Current;
            Application.CaptureScreenshot(EndShot);
            yield return null;
            var opener = (GameMenuButton)Object.FindObjectOfType(typeof(GameMenuButton));
            step = OnlineTaps.WhenShown(opener == null ? null : opener.gameObject, Time.realtimeSinceStartup, "the HUD's Menu");
            while (step.MoveNext())
                yield return step.Current;
            GameMenuScreen menu = null;
            since = Time.realtimeSinceStartup;
            while ((menu = (GameMenuScreen)Object.FindObjectOfType(typeof(GameMenuScreen))) == null)
            {
                if (Time.realtimeSinceStartup - since > OnlineTaps.TimeoutSeconds)
                {
                    FlowLog.Write("online: failed: the HUD's Menu opened no game menu");
                    yield break;
                }
                yield return null;
            }
            step = Frames(kLookFrames);
            while (step.MoveNext())
                yield return step.Current;
            Application.CaptureScreenshot(MenuShot);
            int mark = FlowLog.Written;
            step = OnlineTaps.WhenShown(menu.QuitButton, Time.realtimeSinceStartup, "the game menu's Quit");
            while (step.MoveNext())
                yield return step.Current;
            since = Time.realtimeSinceStartup;
            while (!FlowLog.ContainsSince(mark, "title"))
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                    yield break;
                yield return null;
            }
            step = Frames(kLookFrames);
            while (step.MoveNext())
                yield return step.Current;
            Application.CaptureScreenshot(QuitShot);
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
