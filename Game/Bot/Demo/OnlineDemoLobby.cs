using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's co-op room (OnlineDemoStep.openLobby): once the hero has stood in the first level
    // (with the portal walk on, the level past the hub) for its offline shots, the co-op lobby
    // opens and logs in; the demo's touches make a room, which the server starts, and the room's
    // level loads online with the hero announced to the server; then the mode match queues and its
    // match loads the versus level; on the demo's tour the room ends in a hit the server answers
    // and is left for the hub. It outlives the level loads it waits through. (In play the
    // world scene's menu opens the lobby and the match.)
    public sealed class OnlineDemoLobby : MonoBehaviour
    {
        // Frames in the first level before the lobby opens: the demo's offline shots come first.
        public const int OfflineFrames = 180;
        public const float TimeoutSeconds = 60f;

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
            for (int i = 0; i < OfflineFrames; ++i)
                yield return null;
            CoopLobbyScreen lobby = LobbyScreenBuilder.OpenLobby();
            FlowLog.Write("online: the co-op lobby opens in " + Application.loadedLevelName);
            // The lobby hides its panels as it starts; the list shows after that, and logs in.
            yield return null;
            lobby.ShowRoomList();
            float since = Time.realtimeSinceStartup;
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
            // The lobby's screen lives on the interface root, which outlasts the level load.
            Destroy(lobby.gameObject);
            while (StartedLevel() == null || StartedLevel() == offline)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("the room's level did not start");
                    yield break;
                }
                yield return null;
            }
            int entered = FlowLog.Written;
            LocalHero hero = app.GetWorldState().LocalPlayer;
            FlowLog.Write("online: " + Application.loadedLevelName + " entered " + (app.netSession.IsOnline() ? "online" : "offline") +
                          ", the hero at " + (hero == null ? "none" : hero.Position.ToString()));
            if (DemoTour.Enabled)
            {
                // A coroutine of its own: the engine runs no nested ones.
                StartCoroutine(LeaveTheRoom(app.GetWorldState()));
                yield break;
            }
            // The queue, once the demo's heads-up display leg has opened its menu: the co-op session
            // ends, the mode match panel opens in the menu's state 37 and logs in itself, the demo taps
            // Queue, and the match the server makes with its demo peer loads the versus level online.
            // (The tutorial's press on the menu button wrote the same line in the hub.)
            while (!FlowLog.ContainsSince(entered, QueueAfter))
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("the heads-up display's leg did not end");
                    yield break;
                }
                yield return null;
            }
            app.EndNetworkSession();
            SceneChangeRequest flow = app.MainController;
            if (flow == null)
            {
                Fail("no scene controller to hold the match's state");
                yield break;
            }
            flow.Set(MatchQueuePanel.PartyState, true, true, false);
            while (flow.Current != MatchQueuePanel.PartyState)
                yield return null;
            LevelDriver coop = StartedLevel();
            ModeMatchPanel match = LobbyScreenBuilder.OpenModeMatch();
            FlowLog.Write("online: the mode match opens in " + Application.loadedLevelName);
            since = Time.realtimeSinceStartup;
            while (!match.queued)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("nobody queued");
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write("online: queued for the " + match.mode + " mode");
            while (StartedLevel() == null || StartedLevel() == coop)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("no match started");
                    yield break;
                }
                yield return null;
            }
            if (match != null)
                Destroy(match.gameObject);
            hero = app.GetWorldState().LocalPlayer;
            FlowLog.Write("online: matched: " + Application.loadedLevelName + " entered " + (app.netSession.IsOnline() ? "online" : "offline") +
                          " in play mode " + app.netSession.playMode + ", the hero at " + (hero == null ? "none" : hero.Position.ToString()));
            Destroy(gameObject);
        }

        // The tour's end of the room: the server's demo peer seen beside the hero for a while, a hit
        // whose outcome the server answers, then the room left and the hero walked to the level's
        // portal to the hub, whose question the demo answers.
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
            FlowLog.Write("online: " + figure.data.record.name + " beside the hero in " + Application.loadedLevelName);
            float until = Time.time + PeerSeconds;
            while (Time.time < until && Time.realtimeSinceStartup - since < TimeoutSeconds)
                yield return null;
            bool done = false;
            string failure = null;
            StartCoroutine(CoopDemoStep.ServerHit(world, why => { failure = why; done = true; }));
            while (!done)
                yield return null;
            if (failure != null)
            {
                Fail(failure);
                yield break;
            }
            world.LeaveRoom();
            GameApp.Instance.EndNetworkSession();
            WorldSceneController.OpenHudMode(GameApp.Instance);
            DemoTour.CoopDone = true;
            FlowLog.Write("online: left the room in " + Application.loadedLevelName);
            // By the level's way back, as the errand walks it: past the level's own NPC, not up to it.
            GameObject portal = QuestFieldDemoStep.HubPortal();
            GameObject way = GameObject.Find(QuestFieldDemoStep.WayBackName);
            LocalHero hero = world.LocalPlayer;
            if (portal != null && hero != null)
            {
                FlowLog.Write("level: walking to the portal to the World hub");
                since = Time.realtimeSinceStartup;
                if (way != null)
                {
                    hero.MoveTo(way.transform.position);
                    while (hero != null && hero.transform != null && Flat(way.transform.position - hero.Position).magnitude > QuestFieldDemoStep.WayReached
                           && Time.realtimeSinceStartup - since < TimeoutSeconds)
                        yield return null;
                }
                if (hero != null && hero.transform != null)
                    hero.MoveTo(portal.transform.position);
            }
            Destroy(gameObject);
        }

        static Vector3 Flat(Vector3 v)
        {
            v.y = 0f;
            return v;
        }

        // Game seconds the peer stands beside the hero before the hit: the room's picture is taken then.
        public const float PeerSeconds = 8f;

        // The flow line the heads-up display's leg ends with.
        const string QueueAfter = "hud screen 0";

        void Fail(string why)
        {
            FlowLog.Write("online: failed: " + why);
            GameApp.Instance.EndNetworkSession();
            WorldSceneController.OpenHudMode(GameApp.Instance);
            Destroy(gameObject);
        }
    }
}
