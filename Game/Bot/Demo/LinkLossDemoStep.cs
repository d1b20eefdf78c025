using System.Collections;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Bot
{
    // The demo's link-loss leg (setting demo.linkloss 1, scripts/play's linkloss pass): in the
    // first level the game menu's Co-op opens the lobby, which logs in and lists the rooms, and the
    // list's Join joins the first, whose leader starts it. In the room's level the server closes the game connection (its drop-game): the game
    // stands under the lost-connection box (LinkLoss-box.png), whose tap lets the hero play on
    // alone. Online once more in a room she makes, the server sends her a frame longer than any the
    // client takes, and the box comes again (LinkLoss-failed.png). A third login is handed over to
    // the fixed host of a redirecting answer, and the close-all button leaves the lobby. Last the
    // server refuses the
    // lobby's login (its login-once), and the refusal's box is tapped away with the lobby; then the
    // server refuses a login outright, and its box's tap leaves the lobby for its web page; a last
    // login is handed over to a game server that is down, whose refused connect runs the lobby's
    // wait out into its box, tapped away with the lobby. All of it by touches; it outlives the
    // level loads it waits through.
    public sealed class LinkLossDemoStep : MonoBehaviour
    {
        public const string BoxShot = "LinkLoss-box.png";
        public const string FailedShot = "LinkLoss-failed.png";
        // Seconds each wait may take, from the step before it; the drop comes some seconds into
        // the room's level.
        public const float TimeoutSeconds = 40f;

        bool carrier;
        bool failed;
        bool finished;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoLinkLoss, "0") == "1"; }
        }

        void Start()
        {
            if (carrier)
            {
                StartCoroutine(Run());
                return;
            }
            if (Enabled)
            {
                var go = new GameObject("LinkLossDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<LinkLossDemoStep>().carrier = true;
            }
            enabled = false;
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            float since = Time.realtimeSinceStartup;
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null)
                yield return null;
            // The login and the room.
            since = Time.realtimeSinceStartup;
            IEnumerator step = OnlineTaps.Lobby();
            while (step.MoveNext())
                yield return step.Current;
            CoopLobbyScreen lobby;
            RoomListPanel list = null;
            while ((lobby = CoopLobbyScreen.Instance) == null || (list = lobby.roomList) == null || ScreenWait.IsShown
                   || app.netSession.connectionMode != 1 || list.FindSelectedRoom() == null)
            {
                if (Late(since, "the login listed no room"))
                    yield break;
                yield return null;
            }
            RoomInfo room = list.FindSelectedRoom();
            FlowLog.Write("linkloss: online at " + app.netClient.host + ":" + app.netClient.port + " as " + GameFlags.Instance.playerId
                          + ", \"" + room.name + "\" listed first");
            // The daily reward a first login of the day shows would cover the list.
            if (lobby.dailyRewardPanel != null && lobby.dailyRewardPanel.activeInHierarchy)
            {
                step = CoopDemoStep.TapWhenShown(lobby.dailyRewardPanel, since);
                while (step.MoveNext())
                    yield return step.Current;
            }
            LevelDriver before = OnlineDemoLobby.StartedLevel();
            since = Time.realtimeSinceStartup;
            step = CoopDemoStep.TapWhenShown(list.joinButton, since);
            while (step.MoveNext())
                yield return step.Current;
            while (GameFlags.Instance.roomId != room.roomId || OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == before
                   || !app.netSession.IsOnline())
            {
                if (Late(since, "the Join led into no level online"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("linkloss: \"" + room.name + "\" joined, " + Application.loadedLevelName + " entered online");

            // The drop: the server closes the connection.
            step = MeetTheLoss(BoxShot);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;

            // Online once more in a room of her own, where the server sends a frame no client reads.
            since = Time.realtimeSinceStartup;
            LevelDriver alone = OnlineDemoLobby.StartedLevel();
            step = OnlineTaps.Lobby();
            while (step.MoveNext())
                yield return step.Current;
            step = CoopDemoStep.MakeRoom(since);
            while (step.MoveNext())
                yield return step.Current;
            while (GameFlags.Instance.roomId == -1 || OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == alone
                   || !app.netSession.IsOnline())
            {
                if (Late(since, "the room of her own led into no level online"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("linkloss: a room of her own made, " + Application.loadedLevelName + " entered online again");
            step = MeetTheLoss(FailedShot);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;

            // Co-op a third time: the login answered with a hand-over to the fixed host; the lobby
            // lists its rooms online, and its close-all button leaves it, ending the session.
            since = Time.realtimeSinceStartup;
            step = OnlineTaps.Lobby();
            while (step.MoveNext())
                yield return step.Current;
            while ((lobby = CoopLobbyScreen.Instance) == null || lobby.roomList == null || ScreenWait.IsShown || app.netSession.connectionMode != 1
                   || lobby.roomList.rooms.Count == 0)
            {
                if (Late(since, "the handed-over login listed no room"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("linkloss: online through the fixed host " + NetSettings.Result11Host + " at " + app.netClient.host + ":" + app.netClient.port
                          + ", " + lobby.roomList.rooms.Count + " rooms listed");
            CloseAllButton close = null;
            while ((close = CloseAllButton.Instance) == null || close.Button == null)
            {
                if (Late(since, "no close-all button over the lobby"))
                    yield break;
                yield return null;
            }
            step = OnlineTaps.WhenShown(close.Button, since, "the close-all button");
            while (step.MoveNext())
                yield return step.Current;
            while (CoopLobbyScreen.Instance != null || app.netSession.connectionMode != 0)
            {
                if (Late(since, "the close-all button left the lobby open or the session up"))
                    yield break;
                yield return null;
            }

            // Co-op once more: the login refused for its version, and its box; then again, refused
            // by the server outright, whose box's tap leaves the lobby for the server's web page.
            step = Refused(MessageId.LoginRefusedVersion, "the login refused");
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            step = Refused(MessageId.LoginRefusedServer, "the server refused the login");
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;

            // Co-op a last time: the login accepted and handed over to a game server that is down.
            // The connect is refused and its error kept on the link; the lobby's wait for the
            // session runs out into its box, whose tap leaves the lobby.
            MessageBoxButton timedOut = null;
            step = LobbyBox(MessageId.Message18, "no box for the game server that is down", b => timedOut = b);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            NetworkConnection down = app.netClient;
            FlowLog.Write("linkloss: handed over to " + (down != null ? down.host + ":" + down.port : "no link") + ", which is down: \""
                          + (down != null ? down.ErrorText : "") + "\", open: " + (down != null && down.IsOpen) + "; box "
                          + (int)MessageId.Message18 + " \"" + BoxText(timedOut) + "\"");
            step = LeaveByBox(timedOut, "the lobby's time-out box", "the time-out box's tap");
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;

            // The server's drops pace the leg, which headless frames may outpace: it ends the run
            // itself, and its input's quit only bounds it.
            FlowLog.Write("linkloss: done");
            finished = true;
            Application.Quit();
            Destroy(gameObject);
        }

        // Co-op again, a login refused into the box of that identifier, and the box's tap.
        IEnumerator Refused(MessageId id, string what)
        {
            MessageBoxButton refusal = null;
            IEnumerator step = LobbyBox(id, "no box for " + what, b => refusal = b);
            while (step.MoveNext())
                yield return step.Current;
            if (failed)
                yield break;
            FlowLog.Write("linkloss: " + what + ": box " + (int)id + " \"" + BoxText(refusal) + "\"");
            step = LeaveByBox(refusal, "the box of " + what, "the box's tap");
            while (step.MoveNext())
                yield return step.Current;
        }

        // Co-op again, and the box of that identifier that the lobby's login ends in.
        IEnumerator LobbyBox(MessageId id, string why, System.Action<MessageBoxButton> found)
        {
            float since = Time.realtimeSinceStartup;
            IEnumerator step = OnlineTaps.Lobby();
            while (step.MoveNext())
                yield return step.Current;
            MessageBoxButton box = null;
            while ((box = BoxButton(id)) == null)
            {
                if (Late(since, why))
                    yield break;
                yield return null;
            }
            found(box);
        }

        // The box's tap, which leaves the lobby for the level, offline.
        IEnumerator LeaveByBox(MessageBoxButton box, string what, string told)
        {
            GameApp app = GameApp.Instance;
            float since = Time.realtimeSinceStartup;
            IEnumerator step = OnlineTaps.WhenShown(box.gameObject, since, what);
            while (step.MoveNext())
                yield return step.Current;
            while (CoopLobbyScreen.Instance != null || OnlineDemoLobby.StartedLevel() == null || app.GetWorldState().LocalPlayer == null
                   || ScreenWait.IsShown)
            {
                if (Late(since, what + " left no lobby for a level"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("linkloss: " + told + " left the lobby for " + Application.loadedLevelName + ", offline: " + (app.netSession.connectionMode == 0)
                          + ", time scale " + Time.timeScale);
        }

        // The lost-connection box over the standing game, photographed, and the tap that lets the
        // hero play on alone.
        IEnumerator MeetTheLoss(string shot)
        {
            GameApp app = GameApp.Instance;
            float since = Time.realtimeSinceStartup;
            MessageBoxButton lost = null;
            while ((lost = BoxButton(MessageId.Message1)) == null)
            {
                if (Late(since, "no lost-connection box"))
                    yield break;
                yield return null;
            }
            NetworkConnection link = app.netClient;
            FlowLog.Write("linkloss: the connection lost (" + (link != null ? link.ErrorText : "no link") + "), the game stands at time scale "
                          + Time.timeScale + " under the box \"" + BoxText(lost) + "\"");
            Application.CaptureScreenshot(shot);
            yield return null;
            since = Time.realtimeSinceStartup;
            IEnumerator step = OnlineTaps.WhenShown(lost.gameObject, since, "the lost-connection box");
            while (step.MoveNext())
                yield return step.Current;
            while (Time.timeScale != 1f || app.netSession.connectionMode != 0 || BoxButton(MessageId.Message1) != null)
            {
                if (Late(since, "the lost-connection box's tap let the game stand"))
                    yield break;
                yield return null;
            }
            FlowLog.Write("linkloss: the box's tap: " + Application.loadedLevelName + " played on alone");
        }

        // The shown button of a box of that identifier, or null.
        static MessageBoxButton BoxButton(MessageId id)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(MessageBoxButton)))
            {
                var button = (MessageBoxButton)o;
                Vector2 at;
                if (button.Panel != null && button.Panel.MessageId == id && BotScreen.CentreOf(button.gameObject, out at))
                    return button;
            }
            return null;
        }

        static string BoxText(MessageBoxButton button)
        {
            UiLabel label = button.Panel != null ? button.Panel.Label : null;
            return label != null ? label.text : "";
        }

        bool Late(float since, string why)
        {
            if (Time.realtimeSinceStartup - since <= TimeoutSeconds)
                return false;
            FlowLog.Write("linkloss: failed: " + why);
            failed = true;
            Destroy(gameObject);
            return true;
        }

        void OnApplicationQuit()
        {
            LegBound.AtQuit(carrier && !(finished || failed), "linkloss");
        }
    }
}
