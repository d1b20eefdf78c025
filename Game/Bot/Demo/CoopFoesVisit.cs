using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op leg's visit to Area1's other foes (setting demo.coop.kinds, after the kinds' corner;
    // the server's demo-foes): the cover yard's four gunners, the berserker, the knight and the spawn
    // area's smasher, and at the leg's end the ranged zone's grenadier and drone, which the peer then
    // leaves to her client (Handed). The server's demo peer was in each
    // fight before her and decides for them: it names itself their target and sends each kind's own
    // actions. At each stop the hero waits until its foes are in play with the peer deciding and an
    // action of each has arrived (NetworkLink.DispatchTrace), at the brawlers' stops also their
    // dodges to both sides, each told with the state it put the foe in the frame after; then she
    // fires at each until the server's answer to her hit changes its
    // health or shield. She stands behind each foe as the peer sees it, out of the way of what it
    // fires at the peer.
    sealed class CoopFoesVisit
    {
        public const float TimeoutSeconds = 30f;
        const float WayReach = 1f;
        // Metres round which she steps when a body or a wall holds her, and how often.
        const float Detour = 3f;
        const int Detours = 4;
        // Metres within which her fire finds the stop's foe.
        const float FireRange = 40f;

        // A stop: the way to where she stands, the groups she fights there, the peer's actions she
        // waits for before she fires (later ones of the foe's round, which come only while she
        // stays: she moves on once her hit is answered) and whether the leg goes on without them
        // (the smasher's stop is in the spawn area, where its own fight comes at her).
        struct Stop
        {
            public Vector3[] way;
            public byte[] groups;
            public int[] awaited;
            public bool optional;
        }

        static Stop At(byte[] groups, params Vector3[] way)
        {
            return new Stop { way = way, groups = groups, awaited = new int[0] };
        }

        static Stop Awaiting(Stop stop, params int[] codes)
        {
            stop.awaited = codes;
            return stop;
        }

        static Vector3 P(float x, float z) { return new Vector3(x, 0f, z); }

        // Into the cover yard's zone, east of its south pillar (the steady and the rapid trooper),
        // then its north side (the shotgun and the plain trooper): a zone releases its foes soon
        // after she leaves it, so she fights each from inside its box. North round the yard, north of
        // the ranged zone and along the east wall, outside the spawn area, into the berserker's zone
        // and the knight's corner; last west along the north wall to behind the smasher.
        static readonly Stop[] Stops =
        {
            At(new byte[] { 9, 7 }, P(3f, -23.5f), P(5.5f, -25f)),
            At(new byte[] { 8, 10 }, P(2f, -22.8f)),
            Awaiting(At(new byte[] { 11 }, P(5f, -12f), P(20f, -2f), P(27.5f, 3f), P(27.5f, 12.8f)), BerserkerDodgeLeft, BerserkerDodgeRight),
            At(new byte[] { 14 }, P(27.5f, 20f), P(27.5f, 27.6f)),
            new Stop { way = new[] { P(22f, 27.6f), P(-4f, 27.6f), P(-11.5f, 27.6f) }, groups = new byte[] { 1 },
                       awaited = new[] { SmasherDodgeLeft, SmasherDodgeRight }, optional = true },
        };

        // The brawlers' dodges, which the peer's round plays after their first blow.
        const int BerserkerDodgeLeft = 32, BerserkerDodgeRight = 33, SmasherDodgeLeft = 27, SmasherDodgeRight = 28;

        // The leg's last stop, from the ambush: the ranged zone's grenadier and the drone over it. Hit,
        // the peer leaves them to her (the server's hand-over), and they fight her as her client decides.
        static readonly Stop Ranged = At(new byte[] { 13, 12 }, P(5f, -12f), P(5.75f, -15.5f));
        // Seconds she fights the two once her client decides for them, or until each has fired a salvo
        // and the drone, hit, has decided what to do about it; then game seconds more, for the salvos
        // to land.
        const float HandedSeconds = 20f;
        const byte DroneGroup = 12;
        // The drone's states in which a hit makes its next decision a side step.
        static readonly string[] SideStepCauses = { "CombatReadyState", "GunBurstState", "RocketSalvoState", "HurtState" };
        const float SalvoLanding = 4f;

        readonly WorldState world;
        readonly System.Action<NetReply> previous;
        readonly StickWalk thumbs;
        // The groups of the current stop, and the code of each one's first own action (above the
        // common poses) once handled; the actions told so far.
        byte[] groups = new byte[0];
        readonly Dictionary<byte, int> acted = new Dictionary<byte, int>();
        readonly HashSet<byte> toldActs = new HashSet<byte>();
        // The stop's awaited actions handled, as group x 256 + code, and those told.
        int[] awaited = new int[0];
        readonly List<int> arrived = new List<int>(), toldArrived = new List<int>();
        // The stop's groups a chill of the peer's reached (182), and those told; the chill is a slow.
        readonly HashSet<byte> chilled = new HashSet<byte>(), toldChills = new HashSet<byte>();
        const int ChillKind = 19;
        float since;
        Stopwatch wall;

        CoopFoesVisit(WorldState world, StickWalk thumbs)
        {
            this.world = world;
            this.thumbs = thumbs;
            previous = NetworkLink.DispatchTrace;
        }

        // The kinds' corner, then the foes. A coroutine of its own (the engine runs no nested ones):
        // done is told null, or why it failed.
        internal static IEnumerator AfterKinds(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            string failure = null;
            IEnumerator kinds = CoopKindsVisit.Run(world, thumbs, why => failure = why);
            while (kinds.MoveNext())
                yield return kinds.Current;
            if (failure == null)
            {
                IEnumerator foes = Run(world, thumbs, why => failure = why);
                while (foes.MoveNext())
                    yield return foes.Current;
            }
            done(failure);
        }

        // The ranged zone last: the peer's actions and her hits as at the other stops, then the two
        // decided here, fought until each has fired a salvo at her; that fight may fell her, so it
        // ends the leg and fails nothing. done is told null, or why the stop failed.
        internal static IEnumerator Handed(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            var visit = new CoopFoesVisit(world, thumbs);
            NetworkLink.DispatchTrace = visit.Record;
            string failure = null;
            IEnumerator at = visit.Visit(Ranged, why => failure = why);
            while (at.MoveNext())
                yield return at.Current;
            if (failure == null)
            {
                IEnumerator fight = visit.FightHanded();
                while (fight.MoveNext())
                    yield return fight.Current;
            }
            thumbs.LetGo();
            NetworkLink.DispatchTrace = visit.previous;
            done(failure);
        }

        IEnumerator FightHanded()
        {
            since = Time.realtimeSinceStartup;
            wall = Stopwatch.StartNew();
            var salvos = new HashSet<byte>();
            var fighter = new Fighter(thumbs, null, false);
            LocalHero hero = world.LocalPlayer;
            bool told = false;
            // A drone hit while it waits, fires or reels draws a side step (its reposition) at its
            // next decisions, taken when the point drawn is free and within its range of her: once
            // either has fired its salvo she fires at the drone only in those states, and once such
            // a hit has told holds her fire (it would fell the drone first) until the drone has
            // decided, stepping or, the draws refused, attacking again. From the zone's box, west of
            // the flight surface's corner, few of its draws land in that range.
            // 0: no such hit yet; 1: hit (it may still be firing); 2: waiting after the hit.
            int afterHit = 0;
            bool droneDecided = false;
            while ((salvos.Count < groups.Length || !droneDecided && Foe(DroneGroup) != null) && !Late(HandedSeconds)
                   && hero != null && hero.CanAct())
            {
                bool decided = true;
                foreach (byte group in groups)
                {
                    Enemy foe = Foe(group);
                    decided &= foe != null && foe.IsAuthority;
                    if (foe == null || !foe.IsAuthority)
                        continue;
                    string state = KindStates.NameOf(foe.State);
                    var handed = foe as DroneEnemy;
                    if (handed != null && salvos.Count > 0 && !droneDecided)
                    {
                        if (afterHit == 0 && handed.wasHit)
                            afterHit = 1;
                        if (afterHit == 1 && state == "CombatReadyState")
                            afterHit = 2;
                        if ((afterHit == 2 && state != "CombatReadyState" && state != "HurtState") || state == "RepositionState")
                        {
                            droneDecided = true;
                            FlowLog.Write("co-op: the " + Named(foe) + ", hit, decides here after waiting: " + state
                                          + (state == "RepositionState" ? " to " + Place(handed.repositionPoint) : ", its side steps' draws refused"));
                        }
                    }
                    if (salvos.Contains(group))
                        continue;
                    if (state == "RocketSalvoState" || state == "GrenadeSalvoState")
                    {
                        salvos.Add(group);
                        FlowLog.Write("co-op: the " + Named(foe) + ", left to the hero by the peer, decides here: " + state
                                      + "; her health " + hero.Health + " of " + hero.maxHealth);
                    }
                }
                if (decided && !told)
                {
                    told = true;
                    FlowLog.Write("co-op: the peer left the grenadier and the drone to the hero: her client decides for them");
                }
                byte next = groups[0];
                foreach (byte group in groups)
                    if (!salvos.Contains(group) && Foe(group) != null)
                    {
                        next = group;
                        break;
                    }
                var drone = Foe(DroneGroup) as DroneEnemy;
                bool stepping = !droneDecided && drone != null && drone.IsAuthority && salvos.Count > 0;
                if (stepping)
                    next = DroneGroup;
                fighter.HoldingFire = stepping && (drone.wasHit || System.Array.IndexOf(SideStepCauses, KindStates.NameOf(drone.State)) < 0);
                fighter.Fight(FireRange, next);
                yield return null;
            }
            fighter.HoldingFire = false;
            for (float until = Time.time + SalvoLanding; Time.time < until && hero != null && hero.CanAct();)
            {
                fighter.Fight(FireRange, groups[0]);
                yield return null;
            }
            fighter.Stop();
            FlowLog.Write("co-op: the ranged zone's fight ends with " + salvos.Count + " of 2 salvos decided here"
                          + (droneDecided ? ", the drone's decision after her hit" : ", no decision of the drone after a hit" + DroneNow())
                          + ", her health "
                          + (hero == null ? 0 : hero.Health));
        }

        // The drone as the fight leaves it, when it did not step: why is read from its state.
        string DroneNow()
        {
            var drone = Foe(DroneGroup) as DroneEnemy;
            if (drone == null)
                return " (the drone down)";
            return " (the drone " + KindStates.NameOf(drone.State) + ", health " + drone.Health + ", "
                   + (drone.wasHit ? "hit" : "not hit") + " in its last decision's window)";
        }

        static IEnumerator Run(WorldState world, StickWalk thumbs, System.Action<string> done)
        {
            var visit = new CoopFoesVisit(world, thumbs);
            NetworkLink.DispatchTrace = visit.Record;
            string failure = null;
            foreach (Stop stop in Stops)
            {
                IEnumerator at = visit.Visit(stop, why => failure = why);
                while (at.MoveNext())
                    yield return at.Current;
                if (failure != null)
                    break;
            }
            thumbs.LetGo();
            NetworkLink.DispatchTrace = visit.previous;
            done(failure);
        }

        // The peer acts on the server's clock, which a headless run's frames may outpace or lag: late
        // once the time is up on both.
        bool Late(float seconds)
        {
            return Time.realtimeSinceStartup - since > seconds && wall.Elapsed.TotalSeconds > seconds;
        }

        IEnumerator Visit(Stop stop, System.Action<string> fail)
        {
            since = Time.realtimeSinceStartup;
            wall = Stopwatch.StartNew();
            groups = stop.groups;
            awaited = stop.awaited;
            acted.Clear();
            toldActs.Clear();
            arrived.Clear();
            toldArrived.Clear();
            chilled.Clear();
            toldChills.Clear();
            IEnumerator walk = Walk(stop.way);
            while (walk.MoveNext())
                yield return walk.Current;
            LocalHero hero = world.LocalPlayer;
            string why = null;
            while ((why = Waiting()) != null)
            {
                if (Late(TimeoutSeconds) || hero == null || !hero.CanAct())
                {
                    Give(stop, hero != null && !hero.CanAct() ? "the hero cannot act" : why, fail);
                    yield break;
                }
                TellActs();
                yield return null;
            }
            TellActs();
            foreach (byte group in stop.groups)
            {
                Enemy foe = Foe(group);
                if (foe == null)
                    continue;
                int health = foe.Health, shield = foe.ValuePool;
                var fighter = new Fighter(thumbs, null, false);
                while (foe.IsInPlay() && foe.Health == health && foe.ValuePool == shield)
                {
                    if (Late(2f * TimeoutSeconds) || !hero.CanAct())
                    {
                        fighter.Stop();
                        Give(stop, "no answer to the hero's fire at the " + Named(foe), fail);
                        yield break;
                    }
                    fighter.Fight(FireRange, group);
                    yield return null;
                }
                fighter.Stop();
                FlowLog.Write("co-op: the hero's hit on the " + Named(foe) + " answered by the server: health " + foe.Health
                              + ", shield " + foe.ValuePool + (foe.IsAuthority ? "" : ", the peer deciding") + "; her health "
                              + hero.Health + " of " + hero.maxHealth);
            }
        }

        // An optional stop left undone is told; any other fails the visit.
        static void Give(Stop stop, string why, System.Action<string> fail)
        {
            if (stop.optional)
                FlowLog.Write("co-op: the foes' visit goes on without group " + stop.groups[0] + ": " + why);
            else
                fail(why);
        }

        // Along the way by the stick; held by a wall or a body, a few metres to one side and on.
        IEnumerator Walk(Vector3[] way)
        {
            for (int i = 0, detours = 0; i < way.Length;)
            {
                thumbs.WalkTo(way[i], WayReach);
                while (thumbs.Walking && !Late(TimeoutSeconds))
                    yield return null;
                if (thumbs.Stuck && detours < Detours && world.LocalPlayer != null)
                {
                    Vector3 p = world.LocalPlayer.Position;
                    Vector3 ahead = StickWalk.Flat(way[i] - p).normalized;
                    Vector3 side = new Vector3(ahead.z, 0f, -ahead.x) * (detours % 2 == 0 ? Detour : -Detour);
                    ++detours;
                    thumbs.WalkTo(p + side - ahead, WayReach);
                    while (thumbs.Walking && !Late(TimeoutSeconds))
                        yield return null;
                    continue;
                }
                ++i;
            }
        }

        // Why the stop's foes are not yet met: one not in play with the peer deciding, or one
        // without an action of its own yet; null once all are.
        string Waiting()
        {
            foreach (byte group in groups)
            {
                Enemy foe = Foe(group);
                if (foe == null)
                    return "no foe of group " + group + " in play";
                if (foe.IsAuthority)
                    return "the hero decides for the " + Named(foe) + ", not the peer";
                if (!acted.ContainsKey(group))
                    return "no action of the " + Named(foe) + " from the peer";
                foreach (int code in awaited)
                    if (!arrived.Contains(group * 256 + code))
                        return "no action " + code + " of the " + Named(foe) + " from the peer";
            }
            return null;
        }

        // Before each reply is handled: the first own action of each of the stop's foes.
        void Record(NetReply reply)
        {
            if (previous != null)
                previous(reply);
            var chill = reply as EnemyEffectResponse;
            if (chill != null && System.Array.IndexOf(groups, chill.groupKey) >= 0)
                chilled.Add(chill.groupKey);
            var action = reply as EnemyActionResponse;
            if (action == null || action.actionCode <= 6 || System.Array.IndexOf(groups, action.groupKey) < 0)
                return;
            Enemy e = Foe(action.groupKey);
            if (e == null || e.IsAuthority)
                return;
            if (!acted.ContainsKey(action.groupKey))
                acted[action.groupKey] = action.actionCode;
            int key = action.groupKey * 256 + action.actionCode;
            if (System.Array.IndexOf(awaited, (int)action.actionCode) >= 0 && !arrived.Contains(key))
                arrived.Add(key);
        }

        // The frame after: the state the action put the foe in.
        void TellActs()
        {
            foreach (byte group in chilled)
            {
                Enemy foe = Foe(group);
                TimedEffect slow = foe == null ? null : foe.timedEffects.Find(e => e.effectType == ChillKind);
                if (slow == null || toldChills.Contains(group))
                    continue;
                toldChills.Add(group);
                FlowLog.Write("co-op: the " + Named(foe) + " chilled by the peer's rounds: effect " + slow.id + " for " +
                              slow.duration.ToString("0.0", CultureInfo.InvariantCulture) + " s, " + slow.modifierAmount + " %");
            }
            foreach (KeyValuePair<byte, int> pair in acted)
            {
                if (toldActs.Contains(pair.Key))
                    continue;
                toldActs.Add(pair.Key);
                Enemy foe = Foe(pair.Key);
                if (foe != null && foe.transform != null)
                    FlowLog.Write("co-op: the " + Named(foe) + " acts at the peer's word (code " + pair.Value + "): "
                                  + KindStates.NameOf(foe.State) + " at " + Place(foe.transform.position));
            }
            foreach (int key in arrived)
            {
                if (toldArrived.Contains(key))
                    continue;
                toldArrived.Add(key);
                Enemy foe = Foe((byte)(key / 256));
                if (foe != null && foe.transform != null)
                    FlowLog.Write("co-op: the " + Named(foe) + " goes on at the peer's word (code " + key % 256 + "): "
                                  + KindStates.NameOf(foe.State) + " at " + Place(foe.transform.position));
            }
        }

        Enemy Foe(byte group)
        {
            foreach (Enemy e in world.GetCurrentSceneList(group).Values)
                if (e != null && e.isActive && e.transform != null && e.IsTargetable())
                    return e;
            return null;
        }

        static string Named(Enemy e)
        {
            return (EnemyType)e.enemyType + " " + e.GroupId + "/" + e.memberIndex;
        }

        static string Place(Vector3 p)
        {
            return p.x.ToString("0.0", CultureInfo.InvariantCulture) + " " + p.z.ToString("0.0", CultureInfo.InvariantCulture);
        }
    }
}
