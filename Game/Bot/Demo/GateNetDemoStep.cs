using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's online world gate (setting demo.gatenet 1, beside demo.map and demo.stage naming
    // the level chosen): in the World hub the game menu's Co-op opens the lobby, whose taps make a
    // room, and the hub starts again online. Only then do the map stone's walk (MapDemoStep), the
    // map's taps (StageDemoStep) and the walk through the gate (GateDemoStep) play: the gate asks
    // the server to move her, and the server's answer loads the chosen level, still in the room.
    // A battle-map stage chosen instead is launched by the level action dialog, which online asks
    // the server too. The leg ends itself there.
    public sealed class GateNetDemoStep : MonoBehaviour
    {
        const string kLog = "gatenet: ";
        const float kTimeoutSeconds = 60f;
        public const string ShotName = "GateNet-arrived.png";
        public const string StageShotName = "GateNet-stage.png";

        // Frames in the arrived level before its picture, for the entry's fade to clear.
        const int kShotFrames = 120;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoGateNet, "0") == "1"; }
        }

        static bool sOnlineHub;

        // True while the hub's own walks wait for the room's hub.
        public static bool Waiting
        {
            get { return Enabled && !sOnlineHub; }
        }

        void Start()
        {
            if (!Enabled)
            {
                enabled = false;
                return;
            }
            StartCoroutine(Run());
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            while (OnlineDemoLobby.StartedLevel() == null || Application.loadedLevelName != GameLiterals.LevelKinds.Kind0)
                yield return null;
            LevelDriver offline = OnlineDemoLobby.StartedLevel();
            float since = Time.realtimeSinceStartup;
            // From before the room: the server asks her, its maker, to lay out the explore groups
            // of each level she starts in it (168).
            RepliesHeard heard = RepliesHeard.Begin();
            IEnumerator step = CoopDemoStep.LobbyAndRoom(since);
            while (step.MoveNext())
                yield return step.Current;
            if (GameFlags.Instance.roomId == -1)
            {
                Fail("no room made in the hub");
                yield break;
            }
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == offline)
            {
                if (Time.realtimeSinceStartup - since > kTimeoutSeconds)
                {
                    Fail("the room's hub did not start");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write(kLog + "room " + GameFlags.Instance.roomId + " made, " + Application.loadedLevelName + " started again online: "
                          + app.netSession.IsOnline());
            sOnlineHub = true;
            string chosen = StageDemoStep.Chosen;
            since = Time.realtimeSinceStartup;
            LevelConfig level;
            if (GameConfig.Instance.levels.TryGetValue(chosen, out level) && MapProgressTracker.IsMapLevel(level.levelId))
            {
                IEnumerator asked = StageAsked(chosen, since);
                while (asked.MoveNext())
                    yield return asked.Current;
                yield break;
            }
            while (Application.loadedLevelName != chosen || OnlineDemoLobby.StartedLevel() == null)
            {
                if (Time.realtimeSinceStartup - since > 3f * kTimeoutSeconds)
                {
                    Fail("no move to " + chosen + " from the gate");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write(kLog + "the server moved her to " + Application.loadedLevelName + ", online: " + app.netSession.IsOnline()
                          + ", room " + GameFlags.Instance.roomId);
            for (int i = 0; i < kShotFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(ShotName);
            yield return null;
            FlowLog.Write(kLog + "arrived (" + ShotName + ")");
            if (FindObjectsOfType(typeof(ExploreItemGroup)).Length > 0)
            {
                IEnumerator layout = heard.Await(ExploreLayoutReply, kLayoutSeconds);
                while (layout.MoveNext())
                    yield return layout.Current;
                if (!heard.Heard(ExploreLayoutReply))
                {
                    Fail("the server never asked her to lay out " + chosen + "'s explore group (" + ExploreLayoutReply + ")");
                    yield break;
                }
                FlowLog.Write(kLog + "the server asked her to lay out " + chosen + "'s explore group (" + ExploreLayoutReply + ") and she answered with its states");
            }
            heard.End();
            Application.Quit();
        }

        const short ExploreLayoutReply = 168;
        const float kLayoutSeconds = 20f;

        // A battle-map stage goes by the level action dialog, whose launch online only asks the
        // server (162, status 1): no reply of the game's starts it, and the hub stays.
        IEnumerator StageAsked(string chosen, float since)
        {
            while (!StageDemoStep.Launched)
            {
                if (Time.realtimeSinceStartup - since > 3f * kTimeoutSeconds)
                {
                    Fail(chosen + " was not launched on the map");
                    yield break;
                }
                yield return null;
            }
            for (int i = 0; i < kShotFrames; ++i)
                yield return null;
            Application.CaptureScreenshot(StageShotName);
            yield return null;
            FlowLog.Write(kLog + chosen + " asked of the server, still in " + Application.loadedLevelName + " online: "
                          + GameApp.Instance.netSession.IsOnline() + " (" + StageShotName + ")");
            Application.Quit();
        }

        void Fail(string why)
        {
            FlowLog.Write(kLog + "failed: " + why);
            Application.Quit();
        }
    }
}
