using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op leg's visit to the kinds (setting demo.coop.kinds): after the peer's walk the hero
    // walks by the stick into the corner by the raised floor (KindsZone), where the server's demo
    // peer was in the diver's, the shooter's and the dasher's fight before her and so decides for
    // them. The replies the game dispatches are watched (NetworkLink.DispatchTrace) for the actions
    // of those enemies; each is told by what it did to its enemy, the frame after it was handled.
    // Once the diver's placement and wind-up, the shooter's shot and the dasher's dash are told, a
    // screenshot shows the corner; she fires at the dasher until the peer leaves it to her, and
    // walks back out of it.
    sealed class CoopKindsVisit
    {
        public const string ShotName = "Coop-Kinds.png";
        public const float TimeoutSeconds = 60f;
        // Along the raised floor's north side to its east, into the corner's east end: away from
        // where the three make for (their targets' places are the level's origin here, as the
        // peer names none), the last metres facing them; back the same way, east of the low cover
        // for the spawn area beyond it.
        static readonly Vector3 Beside = new Vector3(24f, 0f, -12f);
        static readonly Vector3 Stand = new Vector3(27f, 0f, -18f);
        static readonly Vector3 Corner = new Vector3(16f, 0f, -23f);
        static readonly Vector3[] WayOut = { Beside, new Vector3(6f, 0f, -11f) };
        const float WayReach = 1f;
        // Metres (flat) within which an enemy stands where an action put it, and the least jump
        // that tells a placement or a dash from the blend towards a pose.
        const float AtPlace = 0.5f;
        const float Jump = 1f;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopKinds, "0") == "1"; }
        }

        struct Arrival
        {
            public EnemyActionResponse action;
            public Enemy enemy;
            public Vector3 before;
        }

        readonly WorldState world;
        readonly List<Arrival> arrivals = new List<Arrival>();
        readonly System.Action<NetReply> previous;
        bool placed, woundUp, fired, dashed;
        // The shooter once its wind-up came: its own shot is looked for.
        EnemyKindM shooter;

        CoopKindsVisit(WorldState world)
        {
            this.world = world;
            previous = NetworkLink.DispatchTrace;
        }

        // A coroutine of its own (the engine runs no nested ones): done is told null, or why it failed.
        internal static IEnumerator Run(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            var visit = new CoopKindsVisit(world);
            NetworkLink.DispatchTrace = visit.Record;
            string failure = null;
            IEnumerator watch = visit.Watch(thumbs, why => failure = why);
            while (watch.MoveNext())
                yield return watch.Current;
            NetworkLink.DispatchTrace = visit.previous;
            done(failure);
        }

        // The peer acts on the server's clock, which a headless run's frames may outpace or lag: late
        // once the time is up on both.
        float since;
        Stopwatch wall;

        bool Late(float seconds)
        {
            return Time.realtimeSinceStartup - since > seconds && wall.Elapsed.TotalSeconds > seconds;
        }

        IEnumerator Watch(StickWalk thumbs, System.Action<string> fail)
        {
            since = Time.realtimeSinceStartup;
            wall = Stopwatch.StartNew();
            thumbs.WalkTo(Beside, WayReach);
            while (thumbs.Walking && !Late(TimeoutSeconds))
                yield return null;
            thumbs.WalkTo(Stand, WayReach);
            Vector3 view = Corner - Stand;
            thumbs.FaceWhileWalking(Mathf.Atan2(view.x, view.z) * Mathf.Rad2Deg);
            while (thumbs.Walking && !Late(TimeoutSeconds))
                yield return null;
            FlowLog.Write("co-op: the hero in KindsZone at " + Place(world.LocalPlayer.Position));
            bool told = false;
            while (!(placed && woundUp && fired && dashed))
            {
                if (Late(TimeoutSeconds))
                {
                    fail("the peer's actions did not all arrive:" + (placed ? "" : " no placement of the diver")
                         + (woundUp ? "" : " no wind-up of the diver") + (fired ? "" : " no shot of the shooter")
                         + (dashed ? "" : " no dash of the dasher"));
                    yield break;
                }
                if (!told)
                    told = TellFollowed();
                for (int i = 0; i < arrivals.Count; ++i)
                    Tell(arrivals[i]);
                arrivals.Clear();
                if (shooter != null && !fired)
                    LookForShot();
                yield return null;
            }
            Application.CaptureScreenshot(ShotName);
            FlowLog.Write("co-op: " + ShotName + " shows the kinds the peer decides for");
            IEnumerator fire = HandOverDasher(thumbs);
            while (fire.MoveNext())
                yield return fire.Current;
            thumbs.WalkAlong(WayOut, WayReach);
            while (thumbs.Walking && !Late(2f * TimeoutSeconds))
                yield return null;
        }

        // Seconds (on both clocks) for the dash to run its course and for her hit to hand it over;
        // metres within which her fire finds it.
        const float DashSeconds = 10f;
        const float HandOverSeconds = 25f;
        const float FireRange = 40f;

        // Her fire on the dasher from where she stands: hit, it is left to her by the peer (the
        // server's hand-over) in its chase, and her client decides for it from there. Told either
        // way; the leg goes on without it.
        IEnumerator HandOverDasher(StickWalk thumbs)
        {
            since = Time.realtimeSinceStartup;
            wall = Stopwatch.StartNew();
            EnemyKindN dasher = null;
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                foreach (Enemy e in context.enemies.Values)
                    if (e is EnemyKindN && e.isActive && e.IsTargetable())
                        dasher = (EnemyKindN)e;
            if (dasher == null)
            {
                FlowLog.Write("co-op: no dasher in play to fire at");
                yield break;
            }
            // Its dash runs its course first: the marker it leaves and the attack that ends it, back
            // to combat-ready.
            bool struck = false;
            while (dasher.IsInPlay() && !Late(DashSeconds))
            {
                struck |= dasher.State == EnemyKindN.EnemyKindNState8 || dasher.State == EnemyKindN.EnemyKindNState9
                          || dasher.State == EnemyKindN.EnemyKindNState10;
                if (struck && dasher.State == Enemy.CombatReadyState)
                    break;
                yield return null;
            }
            // A few frames of its own combat-ready state.
            for (int i = 0; i < 5; ++i)
                yield return null;
            var fighter = new Fighter(thumbs, null, false) { Preferred = dasher };
            while (!dasher.IsAuthority && dasher.IsInPlay() && !Late(HandOverSeconds))
            {
                fighter.Fight(FireRange, dasher.GroupId);
                yield return null;
            }
            fighter.Stop();
            // The frame after the hand-over her client has taken its first decision for it.
            yield return null;
            FlowLog.Write(dasher.IsAuthority ? "co-op: the dasher, hit, left to the hero by the peer: her client decides for it, "
                                               + KindStates.NameOf(dasher.State)
                                             : "co-op: the dasher was not left to the hero within " + HandOverSeconds + " s");
        }

        // Before each reply is handled: an action of one of the three kinds, with where its enemy stood.
        void Record(NetReply reply)
        {
            if (previous != null)
                previous(reply);
            var action = reply as EnemyActionResponse;
            if (action == null)
                return;
            Enemy e;
            world.GetCurrentSceneList(action.groupKey).TryGetValue(action.slotKey, out e);
            if ((e is EnemyKindL || e is EnemyKindM || e is EnemyKindN) && e.isActive && e.transform != null)
                arrivals.Add(new Arrival { action = action, enemy = e, before = e.transform.position });
        }

        // Once the three are in play with the peer deciding.
        bool TellFollowed()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return false;
            int followed = 0;
            foreach (Enemy e in context.enemies.Values)
                if ((e is EnemyKindL || e is EnemyKindM || e is EnemyKindN) && e.isActive && !e.IsAuthority)
                    ++followed;
            if (followed < 3)
                return false;
            FlowLog.Write("co-op: the diver, the shooter and the dasher in play, the peer deciding for them");
            return true;
        }

        void Tell(Arrival arrival)
        {
            Enemy e = arrival.enemy;
            EnemyActionResponse action = arrival.action;
            if (e.transform == null)
                return;
            Vector3 now = e.transform.position;
            int code = action.actionCode;
            if (e is EnemyKindL)
            {
                if (!placed && (code == 4 || code == 23 || code == 24) && StickWalk.Flat(now - action.position).magnitude < AtPlace
                    && StickWalk.Flat(arrival.before - action.position).magnitude >= Jump)
                {
                    placed = true;
                    FlowLog.Write("co-op: the diver placed by the peer's pose (code " + code + ") at " + Place(action.position)
                                  + ", " + Distance(arrival.before, action.position) + " m from where it stood");
                }
                else if (!woundUp && code == 25 && e.State == EnemyKindL.EnemyKindLState2)
                {
                    woundUp = true;
                    FlowLog.Write("co-op: the diver winds up at the peer's word (code 25)");
                }
            }
            else if (e is EnemyKindM)
            {
                if (shooter == null && code == 38 && e.State == EnemyKindM.EnemyKindMState2)
                {
                    shooter = (EnemyKindM)e;
                    FlowLog.Write("co-op: the shooter winds up to a shot at the peer's word (code 38)");
                }
            }
            else if (!dashed && (code == 42 || code == 43 || code == 44)
                     && (e.State == EnemyKindN.EnemyKindNState2 || e.State == EnemyKindN.EnemyKindNState3 || e.State == EnemyKindN.EnemyKindNState4))
            {
                // The agent moves by the offset to the dash point at once, as far as the ground lets it.
                float closer = StickWalk.Flat(arrival.before - action.vector).magnitude - StickWalk.Flat(now - action.vector).magnitude;
                if (closer >= Jump)
                {
                    dashed = true;
                    FlowLog.Write("co-op: the dasher dashes at the peer's word (code " + code + ") towards " + Place(action.vector)
                                  + ": " + Distance(arrival.before, now) + " m at once");
                }
            }
        }

        void LookForShot()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(EnemyShot)))
            {
                var shot = o as EnemyShot;
                if (shot == null || shot.owner != shooter || shot.spent || shot.transform == null)
                    continue;
                fired = true;
                FlowLog.Write("co-op: the shooter's shot in flight here, at " + Place(shot.transform.position));
                return;
            }
        }

        static string Place(Vector3 p)
        {
            return p.x.ToString("0.0", CultureInfo.InvariantCulture) + " " + p.z.ToString("0.0", CultureInfo.InvariantCulture);
        }

        static string Distance(Vector3 a, Vector3 b)
        {
            return StickWalk.Flat(a - b).magnitude.ToString("0.0", CultureInfo.InvariantCulture);
        }
    }
}
