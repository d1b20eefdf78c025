using System.Collections;
using System.Globalization;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's co-op leg (setting demo.coop 1, scripts/play's co-op pass): in the first level
    // the game logs in, makes a room there and starts it; the server's demo peer joins it and
    // enters the level beside the hero once the hero has. Every second the peer's place is told
    // in a flow line, and a few seconds in a screenshot shows the two; then the hero walks into the
    // spawn area and hits an enemy, whose health is the server's answer. It outlives the level
    // loads it waits through. The peer aims upwards as it walks, and its figure bends to it.
    // (In play the lobby's panels make and start the room.)
    public sealed class CoopDemoStep : MonoBehaviour
    {
        public const float TimeoutSeconds = 30f;
        // Seconds of the peer's walk that are told, and the first the screenshot may be taken at:
        // from then on in the first frame the peer stands ahead in the middle of the hero's view
        // (its walk starts only once the hero's first pose reaches the server; until then it
        // stands in the hero's own place, out of view), else at the last told second.
        public const int ToldSeconds = 8;
        public const int ShotSecond = 3;
        // Metres ahead of the camera, and the middle of the view's width, left free by the HUD.
        public const float ShotDepth = 3f;
        public const float ShotMiddle = 0.1f;
        public const string ShotName = "Coop-Peer.png";
        // Metres the hero walks forward in the room's level; where he walks to meet the enemies,
        // and the damage past their shield the demo's hit deals.
        public const float StepForward = 2f;
        public static readonly Vector3 SpawnArea = new Vector3(0f, 0f, 14f);
        public const int DemoDamage = 10;

        // Set on the carrier the launch's step makes; the launch's own step only decides.
        public bool carrier;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoop, "0") == "1"; }
        }

        // The setting is read once: with the leg off the step costs nothing.
        void Start()
        {
            if (carrier)
            {
                StartCoroutine(Run());
                return;
            }
            if (Enabled)
            {
                var go = new GameObject("CoopDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<CoopDemoStep>().carrier = true;
            }
            enabled = false;
        }

        internal static RemotePlayer ShownFigure(WorldState world)
        {
            foreach (Player p in world.players)
            {
                var remote = p as RemotePlayer;
                if (remote != null && remote.gameObject != null && remote.gameObject.activeSelf && remote.IsInLocalScene())
                    return remote;
            }
            return null;
        }

        IEnumerator Run()
        {
            GameApp app = GameApp.Instance;
            float since = Time.realtimeSinceStartup;
            while (OnlineDemoLobby.StartedLevel() == null || app.GetWorldState() == null || app.GetWorldState().LocalPlayer == null)
                yield return null;
            LevelDriver offline = OnlineDemoLobby.StartedLevel();
            WorldState world = app.GetWorldState();
            var step = gameObject.AddComponent<OnlineDemoStep>();
            step.stayOnline = true;
            step.Begin();
            while (step.Current != OnlineDemoStep.Phase.Reported)
            {
                if (step.Current == OnlineDemoStep.Phase.Failed || Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("not logged in");
                    yield break;
                }
                yield return null;
            }
            CharacterRecord record = app.playerData.record;
            app.netClient.Send(new CreateRoomMessage("Coop Room", 0, 4, false, 0, record.byteB, record.level,
                NetworkSession.Instance.LastPing, 0, 999, record.trackedChain, "", record.byteB, world.LevelId));
            while (GameFlags.Instance.roomId == -1)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("no room made");
                    yield break;
                }
                yield return null;
            }
            app.netClient.Send(new Message9());
            FlowLog.Write("co-op: room \"" + GameFlags.Instance.roomName + "\" made in " + Application.loadedLevelName + ", starting");
            while (OnlineDemoLobby.StartedLevel() == null || OnlineDemoLobby.StartedLevel() == offline)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("the room's level did not start");
                    yield break;
                }
                yield return null;
            }
            // A few steps forward: the hero's pose tells the server where the peer walks beside.
            LocalHero hero = world.LocalPlayer;
            if (hero != null && hero.transform != null)
                hero.MoveTo(hero.Position + hero.transform.forward * StepForward);
            RemotePlayer figure = null;
            while ((figure = ShownFigure(world)) == null)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    Fail("no peer beside the hero");
                    yield break;
                }
                yield return null;
            }
            string name = figure.data.record.name;
            FlowLog.Write("co-op: " + name + " entered " + Application.loadedLevelName + " beside the hero at " + Place(world.LocalPlayer));
            bool toldAim = false, shot = false;
            for (int second = 0; second < ToldSeconds; ++second)
            {
                float until = Time.time + 1f;
                while (Time.time < until)
                {
                    if (!shot && second + 1 >= ShotSecond && Ahead(figure))
                        shot = Shoot(name);
                    yield return null;
                }
                if (world.FindUnitById(figure.playerId) != figure)
                {
                    Fail(name + " left");
                    yield break;
                }
                FlowLog.Write("co-op: " + name + " at " + Place(figure));
                if (!toldAim && figure.aimAngle > 1f)
                {
                    toldAim = true;
                    FlowLog.Write("co-op: " + name + " aims " + Mathf.RoundToInt(figure.aimAngle) + " degrees up, its upper body bent");
                }
                if (!shot && second + 1 == ToldSeconds)
                    shot = Shoot(name);
            }
            bool done = false;
            string failure = null;
            StartCoroutine(ServerHit(world, why => { failure = why; done = true; }));
            while (!done)
                yield return null;
            if (failure != null)
            {
                Fail(failure);
                yield break;
            }
            Destroy(gameObject);
        }

        // Into the spawn area: the first enemy of group 0 in play takes a hit as a shot of the
        // hero's weapon deals it; online its health is what the server answers. The demo's co-op
        // room in the lobby ends with it too. A coroutine of its own (the engine runs no nested
        // ones): done is told null, or why it failed.
        internal static IEnumerator ServerHit(WorldState world, System.Action<string> done)
        {
            world.LocalPlayer.MoveTo(SpawnArea);
            float since = Time.realtimeSinceStartup;
            Enemy enemy = null;
            while ((enemy = FirstInPlay(world, 0)) == null)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    done("no enemy of group 0 in play");
                    yield break;
                }
                yield return null;
            }
            int health = enemy.Health;
            enemy.TakeHit(new HitReport { Amount = enemy.ValuePool + DemoDamage, FromWeapon = true, WeaponKind = 3, Point = enemy.Position, damageType = 2 });
            while (enemy.Health == health)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds)
                {
                    done("no answer to the hit on " + enemy.unitName);
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write("co-op: enemy " + enemy.GroupId + "/" + enemy.memberIndex + " health " + enemy.Health + " from the server");
            done(null);
        }

        static bool Ahead(RemotePlayer figure)
        {
            Camera view = Camera.main;
            if (view == null)
                return false;
            Vector3 at = view.WorldToViewportPoint(figure.Position + Vector3.up);
            return at.z > ShotDepth && Mathf.Abs(at.x - 0.5f) < ShotMiddle;
        }

        static bool Shoot(string name)
        {
            Application.CaptureScreenshot(ShotName);
            FlowLog.Write("co-op: " + ShotName + " shows " + name + " beside the hero");
            return true;
        }

        static Enemy FirstInPlay(WorldState world, byte group)
        {
            foreach (Enemy e in world.GetCurrentSceneList(group).Values)
                if (e != null && e.IsTargetable())
                    return e;
            return null;
        }

        static string Place(Player unit)
        {
            Vector3 p = unit.Position;
            return p.x.ToString("0.0", CultureInfo.InvariantCulture) + " " + p.z.ToString("0.0", CultureInfo.InvariantCulture);
        }

        void Fail(string why)
        {
            FlowLog.Write("co-op: failed: " + why);
            GameApp.Instance.EndNetworkSession();
            Destroy(gameObject);
        }
    }
}
