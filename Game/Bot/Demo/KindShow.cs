using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // How the demo's fighter lets a zone's kinds show what they do only unhurried, out of sight or
    // at a distance (setting demo.battle.show 1, the kinds and kinds2 legs), as a player who knows
    // them would: in RangedZone she waits unseen at the zone's end while the grenadier and the drone
    // patrol, then draws both into a chase from far off, holds the grenadier at its dash distance
    // until it dashes, then within its retreat distance until it backs off, fights the grenadier
    // down, and lets the drone, hit once, step aside before she fights it down too; in
    // FarRangedZone, the west yard's far end, she draws and holds its lone grenadier the same way,
    // drawing it into a chase again each time it stops to fire, until it dashes, backing off over
    // the yard's length; in both she keeps off the zones beside the fight, whose fights a step
    // into them would start or whose entry would let her foe go; in KindsZone she waits
    // while the shooter wanders, then holds her fire at the dasher, off its reach, until it has shown
    // each of its dashes and attacks. Each step has a time limit, so that a kind that does not show
    // its state does not hold the leg. It only reads the enemies; what she does is the fighter's, by
    // the thumbs.
    public sealed class KindShow
    {
        const string kSetting = "demo.battle.show";
        const string kRanged = "RangedZone";
        const string kKinds = "KindsZone";
        // The west yard's grenadier alone; the yard's ground is the room her band steps keep to.
        const string kFarRanged = "FarRangedZone";
        const string kFarRangedGround = "WestYardGround";
        // Metres over the ground from the grenadier: past its chase distance (35), and within its
        // dash band (25 to 26): coming on, it stays near the band's inner end, where she steps off.
        const float kChaseBand = 37f;
        const float kDashBand = 26f;
        const float kWaitSeconds = 12f;
        const float kChaseSeconds = 30f;
        const float kDashSeconds = 20f;
        // The west yard's draws into a chase and holds at the dash distance, in all; each meeting
        // at that distance draws for the dash every 2 s, one time in two.
        const float kFarDashSeconds = 120f;
        // Metres from an unaware grenadier within its sight (25).
        const float kSightBand = 20f;
        // The middle of the gap in the west yard's south wall (the level's north wall), and how
        // far south she walks to draw its grenadier.
        const float kGapX = -5f;
        const float kGapZ = 29.5f;
        const float kDrawZ = 8f;
        // Metres from the grenadier within its retreat distance (8), and how long she stays there.
        const float kRetreatBand = 5f;
        const float kRetreatSeconds = 20f;
        // Metres she keeps off the drone while it may side-step (its steps land 6 to 12 m from
        // her), and how long she waits for one.
        const float kSideStepBand = 9f;
        const float kSideStepSeconds = 20f;
        const float kDasherSeconds = 90f;
        // Metres she keeps off the dasher: past its reach, so that it opens and dashes each round.
        const float kDasherBand = 5f;
        // What the band's steps keep two metres off: the zones whose fights a step into them would
        // start, and the raised floor, whose sides she would only walk into.
        static readonly string[] kRangedKeepOff = { "KindsZone", "CoverZone", "BossZone" };
        static readonly string[] kKindsKeepOff = { "RangedZone", "CoverZone", "BossZone", "Floor" };
        const float kKeepOff = 2f;
        static readonly string[] kFarRangedKeepOff = { "BossZone" };

        static readonly string[] kDasherStates = {
            "EnemyKindNState2", "EnemyKindNState3", "EnemyKindNState4", "EnemyKindNState8", "EnemyKindNState9", "EnemyKindNState10",
        };

        public static bool Enabled
        {
            get { return GameSettings.Get(kSetting, "0") == "1"; }
        }

        // "Kind State" of every state a kind in play entered, kept for the whole leg.
        readonly HashSet<string> seen = new HashSet<string>();
        string zone;
        int step;
        float stepAt;
        // In the west yard's dash step: the grenadier's state told last.
        string redrawState;

        static string Kind(Enemy e) { return ((EnemyType)e.enemyType).ToString(); }

        bool Seen(string kind, string state) { return seen.Contains(kind + " " + state); }

        // A frame of the zone's fight (null: no zone of hers): the fighter's band, foe and fire for
        // it; true while she waits, not fighting.
        public bool Steer(Fighter fighter, string zoneName, float enteredAt)
        {
            LevelContext context = GameApp.Instance.levelContext;
            fighter.Band = 0f;
            fighter.Preferred = null;
            if (context == null)
                return false;
            Enemy grenadier = null, drone = null, dasher = null;
            bool any = false;
            foreach (Enemy e in context.enemies.Values)
            {
                if (e == null || !e.IsInPlay())
                    continue;
                any = true;
                seen.Add(Kind(e) + " " + KindStates.NameOf(e.state));
                if (e is GrenadierEnemy)
                    grenadier = e;
                else if (e is DroneEnemy)
                    drone = e;
                else if (e is EnemyKindN)
                    dasher = e;
            }
            if (zoneName != zone)
            {
                zone = zoneName;
                step = 0;
                stepAt = enteredAt;
                redrawState = null;
                KeepOff(fighter, zoneName == kRanged ? kRangedKeepOff : zoneName == kKinds ? kKindsKeepOff : null);
                Room(fighter, zoneName == kFarRanged ? kFarRangedGround : null);
            }
            if (zoneName == kRanged && (grenadier != null || drone != null))
            {
                // Once the patrols are drawn, the fight moves: a walk after a foe, or a step off
                // it, must not take her into the gunners' yard, whose edge lies a metre or two
                // from this zone, nor into the other fights beside it.
                bool waited = Ranged(fighter, grenadier, drone, true);
                if (step > 0)
                    KeepOut(fighter, kRangedKeepOff);
                return waited;
            }
            if (zoneName == kFarRanged && grenadier != null)
            {
                // Drawn out of the west yard she steps back south beside the boss's ground: a step
                // into its zone would let the grenadier go.
                bool waited = Ranged(fighter, grenadier, null, false);
                if (step > 0)
                    KeepOut(fighter, kFarRangedKeepOff);
                return waited;
            }
            if (zoneName == kKinds && any)
                return Kinds(fighter, dasher);
            return false;
        }

        static void KeepOff(Fighter fighter, string[] places)
        {
            fighter.BandKeepOut.Clear();
            if (places == null)
                return;
            foreach (KeyValuePair<string, Bounds> named in NamedBoxes(places))
            {
                Bounds b = named.Value;
                Vector3 off = new Vector3(kKeepOff, 0f, kKeepOff);
                b.SetMinMax(b.min - off, b.max + off);
                fighter.BandKeepOut.Add(b);
            }
        }

        // The boxes of the places' colliders, with their names; a place without one is left out.
        static IEnumerable<KeyValuePair<string, Bounds>> NamedBoxes(string[] places)
        {
            foreach (string place in places)
            {
                GameObject go = GameObject.Find(place);
                Collider box = go == null ? null : go.GetComponent<Collider>();
                if (box != null)
                    yield return new KeyValuePair<string, Bounds>(place, box.bounds);
            }
        }

        // Metres off a zone's box at which she turns away from it (a walk under way goes on for
        // up to half a second before the fighter routes it anew), and how far out she goes.
        const float kZoneNear = 2.5f;
        const float kZoneOut = 3.5f;
        bool keptOut;
        readonly HashSet<string> keptOutOf = new HashSet<string>();

        // Near one of the zones named, she backs off to the ground outside its nearest side; the
        // fight takes her on from there.
        void KeepOut(Fighter fighter, string[] places)
        {
            Vector3 hero = HeroPosition();
            foreach (KeyValuePair<string, Bounds> named in NamedBoxes(places))
            {
                Bounds b = named.Value;
                if (hero.x < b.min.x - kZoneNear || hero.x > b.max.x + kZoneNear || hero.z < b.min.z - kZoneNear || hero.z > b.max.z + kZoneNear)
                    continue;
                float[] gaps = { hero.x - b.min.x, b.max.x - hero.x, hero.z - b.min.z, b.max.z - hero.z };
                int side = 0;
                for (int i = 1; i < 4; ++i)
                    if (gaps[i] < gaps[side])
                        side = i;
                Vector3 goal = hero;
                if (side == 0)
                    goal.x = b.min.x - kZoneOut;
                else if (side == 1)
                    goal.x = b.max.x + kZoneOut;
                else if (side == 2)
                    goal.z = b.min.z - kZoneOut;
                else
                    goal.z = b.max.z + kZoneOut;
                if (keptOutOf.Add(named.Key))
                    FlowLog.Write("battle: " + zone + ": near " + named.Key + ", she steps back from it");
                keptOut = true;
                fighter.Band = 0f;
                fighter.BackingOff = true;
                fighter.FiringBack = false;
                fighter.BackOffGoal = goal;
                return;
            }
            if (keptOut)
                fighter.BackingOff = false;
            keptOut = false;
        }

        // The fighter's band room as it was made, kept while a zone's own ground stands in for it.
        Bounds defaultRoom;
        bool roomKept;

        // The ground object's box, kKeepOff in from its edges, for the band's steps; null: the usual room.
        void Room(Fighter fighter, string ground)
        {
            if (!roomKept)
            {
                roomKept = true;
                defaultRoom = fighter.BandRoom;
            }
            GameObject go = ground == null ? null : GameObject.Find(ground);
            Collider box = go == null ? null : go.GetComponent<Collider>();
            if (box == null)
            {
                fighter.BandRoom = defaultRoom;
                return;
            }
            Bounds b = box.bounds;
            Vector3 edge = new Vector3(kKeepOff, 0f, kKeepOff);
            b.SetMinMax(b.min + edge, b.max - edge);
            fighter.BandRoom = b;
        }

        void Next(string what)
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            FlowLog.Write("battle: " + zone + ": " + what + (hero == null ? "" : ", her health " + hero.Health + " of " + hero.maxHealth));
            ++step;
            stepAt = Time.time;
        }

        // withDrone: the zone's drone is waited for beside the grenadier.
        bool Ranged(Fighter fighter, Enemy grenadier, Enemy drone, bool withDrone)
        {
            if (step == 0)
            {
                if (!(Seen("Grenadier", "WanderState") && (!withDrone || Seen("Drone", "WanderState"))) && Time.time - stepAt <= kWaitSeconds)
                    return true;
                Next("the patrols seen, drawing them after her");
            }
            // Unaware, the grenadier would not chase: she fights it until it is alerted.
            if (step == 1 && grenadier != null && (grenadier.state == Enemy.IdleState || grenadier.state == Enemy.WanderState))
                return false;
            if (step == 1)
            {
                if (!(Seen("Grenadier", "ChaseState") && (!withDrone || Seen("Drone", "ChaseState"))) && Time.time - stepAt <= kChaseSeconds)
                {
                    Hold(fighter, grenadier, kChaseBand);
                    return false;
                }
                Next("the chase seen, holding the grenadier at its dash distance");
            }
            if (step == 2)
            {
                bool chasing = grenadier != null && grenadier.state == Enemy.ChaseState;
                bool dashed = Seen("Grenadier", "DashState");
                // By the drone only while it chases: come within its burst distance it fires from
                // where it stands, and the corner has no room to draw it into a chase once more.
                // The west yard's length has that room: a grenadier that stopped to fire is drawn
                // into a fresh chase from beyond its chase distance, then met at its dash distance
                // again, until it has dashed.
                if (withDrone && !dashed && Time.time - stepAt <= kDashSeconds && chasing)
                    Hold(fighter, grenadier, kDashBand);
                else if (!withDrone && !dashed && Time.time - stepAt <= kFarDashSeconds && grenadier != null)
                    Redraw(fighter, grenadier);
                else
                    Next(withDrone ? "holding the grenadier close until it backs off"
                                   : (dashed ? "the dash seen" : "no dash in time") + ", fighting it down");
            }
            // Close by while it stands, half its decisions send it 10 m back: she holds her fire
            // there until it has (by the drone, where her course otherwise leaves it to chance).
            if (step == 3)
            {
                if (withDrone && !Seen("Grenadier", "RetreatState") && Time.time - stepAt <= kRetreatSeconds && grenadier != null)
                {
                    Hold(fighter, grenadier, kRetreatBand);
                    return false;
                }
                if (withDrone)
                    Next("fighting them down, the grenadier first");
                else
                    ++step;
            }
            // Drawn off, the grenadier falls where it is, out of the drone's reach: the drone only
            // fires at her within its chase distance.
            if (step == 4)
            {
                fighter.Preferred = grenadier;
                if (grenadier == null && withDrone && drone != null)
                    Next("the grenadier down, a hit on the drone as it waits or fires, then her fire held");
            }
            // A drone hit while it waits, fires or reels steps aside at one of its next decisions:
            // she stands within its side-step range, fires until a hit of hers has told, then
            // holds her fire until it has stepped (her fire would fell it first).
            if (step == 5)
            {
                var d = drone as DroneEnemy;
                if (d != null && !Seen("Drone", "RepositionState") && Time.time - stepAt <= kSideStepSeconds)
                {
                    fighter.Preferred = d;
                    fighter.Band = kSideStepBand;
                    fighter.HoldingFire = d.wasHit;
                }
                else
                    Next(Seen("Drone", "RepositionState") ? "the drone stepped aside, fighting it down" : "no side-step in time, fighting the drone down");
            }
            return false;
        }

        // The west yard's grenadier until it dashes: chasing, held at its dash distance, where it
        // draws for the dash every 2 s while she steps back; stopped to fire, which it does from
        // its chase's end, drawn into a fresh chase from beyond its chase distance: the yard is
        // too short for that once it has come down it, so she leaves by the gap in its south wall
        // and walks south by the wall of the boss's ground, and steps back that way as it chases
        // (its leash, 50 m from its post, lets it follow there); gone back to its post (her target
        // lost), walked up to within its sight, where it sees her again. Her fire stays held: a
        // hit would only bring it down sooner. Each change is told.
        void Redraw(Fighter fighter, Enemy grenadier)
        {
            string state = KindStates.NameOf(grenadier.state);
            bool unaware = grenadier.state == Enemy.IdleState || grenadier.state == Enemy.WanderState;
            bool chasing = grenadier.state == Enemy.ChaseState;
            Vector3 hero = HeroPosition();
            float d = StickWalk.Flat(grenadier.transform.position - hero).magnitude;
            if (state != redrawState)
            {
                redrawState = state;
                FlowLog.Write("battle: " + zone + ": the grenadier in " + state + " " + d.ToString("0.0") + " m off, "
                              + (chasing ? "held at its dash distance" : unaware ? "walking up into its sight" : "drawing it into a chase"));
            }
            if (chasing || unaware)
            {
                Hold(fighter, grenadier, chasing ? kDashBand : kSightBand);
                return;
            }
            fighter.Preferred = grenadier;
            fighter.HoldingFire = true;
            fighter.BackingOff = d < kChaseBand;
            fighter.BackOffGoal = DrawGoal(hero);
        }

        // Where she goes to stand beyond the chase distance of a grenadier stopped in the west
        // yard: to the gap in the yard's south wall, through it, and on south beside the boss's
        // ground, clear of its zone.
        static Vector3 DrawGoal(Vector3 hero)
        {
            if (hero.z > kGapZ + 1f)
                return new Vector3(kGapX, hero.y, Mathf.Abs(hero.x - kGapX) > 1f ? kGapZ + 2.5f : kGapZ - 4f);
            return new Vector3(kGapX, hero.y, kDrawZ);
        }

        static Vector3 HeroPosition()
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            return hero == null ? Vector3.zero : hero.Position;
        }

        // A foe not in play this frame (its group between loads) leaves her the usual fight.
        static void Hold(Fighter fighter, Enemy foe, float band)
        {
            if (foe == null)
                return;
            fighter.Preferred = foe;
            fighter.Band = band;
            fighter.HoldingFire = true;
        }

        bool Kinds(Fighter fighter, Enemy dasher)
        {
            if (step == 0)
            {
                if (!Seen("KindM", "WanderState") && Time.time - stepAt <= kWaitSeconds)
                    return true;
                Next("the shooter's wander seen, facing the dasher");
            }
            if (step == 1)
            {
                bool all = true;
                foreach (string s in kDasherStates)
                    all &= Seen("KindN", s);
                if (!all && Time.time - stepAt <= kDasherSeconds)
                    Hold(fighter, dasher, kDasherBand);
                else
                    Next("the dasher's dashes and attacks seen, fighting them down");
            }
            return false;
        }
    }
}
