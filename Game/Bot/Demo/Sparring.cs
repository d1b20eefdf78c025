using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The fighter's sparring with the melee kinds (setting demo.battle.spar: kind names,
    // comma-separated; the kinds and kinds2 legs'): what such a foe does only by its draws or at a
    // distance, she gives it the chances to show before she fights it out, as a player who learns a
    // foe does. She lets a foe that has not noticed her be until it wanders, out of its hearing; she
    // fires at it only while it runs at her from afar (a hit at range is what its counters and its
    // guard answer), and holds fire through a guard; she runs off as soon as it starts a blow, until
    // it chases her again from beyond the distance it leaps from, and keeps a berserker in its leap's
    // band while it chases. While a brawler's dodge is still to show, she fires only when her hit can
    // arm its counter (CounterDue), and each counter armed is told. Once the kind's states have all
    // shown, or kCapSeconds after she met it, she fights it out, still running off its blows. It
    // acts only through the fighter's options.
    sealed class Sparring
    {
        const string kSetting = "demo.battle.spar";
        const float kCapSeconds = 150f;
        // A foe below this level (the spawn area's first smasher) falls to her first shots whatever
        // it does: she fights it as any other.
        const int kSparLevel = 3;
        // Metres: she stands off a foe this far before it chases her again, and backs off a blow
        // begun within kBlowRange. She fires at a chasing foe between kBurstNear and her stand-off.
        const float kStandOff = 11.5f;
        const float kBlowRange = 6f;
        const float kBurstNear = 5.5f;
        // A foe must have chased her this long before she stops backing off: the leap's check waits
        // a second into the chase.
        const float kChaseSeconds = 1.2f;
        // Seconds a back-off lasts at most, and seconds a foe may stand at her side without a blow.
        const float kBackOffSeconds = 4f;
        const float kCloseSeconds = 2f;
        // Seconds from a foe's fall to its body's fading, and a little more.
        const float kWatchSeconds = 5f;

        // The states each kind shows only now and then; the guard's last step stands for its three.
        static readonly Dictionary<EnemyType, string[]> s_Wanted = new Dictionary<EnemyType, string[]> {
            { EnemyType.Knight, new[] { "WanderState", "GuardOutState", "LeapSlamState", "AttackBState", "ComboState" } },
            { EnemyType.Berserker, new[] { "LeapState", "DodgeLeftState", "DodgeRightState", "SpinState" } },
            { EnemyType.Smasher, new[] { "DodgeLeftState", "DodgeRightState" } },
        };
        // Metres over the ground she keeps a chasing foe at, within the band it leaps from (its first
        // wanted state): the berserker's 9 to 10.
        static readonly Dictionary<EnemyType, float> s_LeapBands = new Dictionary<EnemyType, float> {
            { EnemyType.Berserker, 9.5f },
        };
        // States in which a foe near her is no threat: she does not back off them.
        static readonly HashSet<string> s_Calm = new HashSet<string> {
            "IdleState", "WanderState", "AlertedState", "CombatReadyState", "ChaseState", "HurtState", "SpecialState",
            "ReturnHomeState", "DodgeLeftState", "DodgeRightState", "GuardInState", "GuardState", "GuardOutState",
        };

        readonly HashSet<EnemyType> kinds = new HashSet<EnemyType>();
        // "kind state" of what has shown, over the whole run.
        readonly HashSet<string> shown = new HashSet<string>();
        Enemy foe;
        bool over;
        float metAt;
        string lastState;
        float chaseSince;
        float closeSince;
        bool backingOff;
        float backOffAt;
        float fellAt = -1f;
        // Whether the fighter's options are the sparring's.
        bool steering;

        Sparring(string[] names)
        {
            foreach (string name in names)
                foreach (EnemyType kind in s_Wanted.Keys)
                    if (kind.ToString() == name.Trim())
                        kinds.Add(kind);
        }

        // Null when the setting names no kind it knows.
        public static Sparring FromSetting()
        {
            var sparring = new Sparring(GameSettings.Get(kSetting, "").Split(','));
            return sparring.kinds.Count == 0 ? null : sparring;
        }

        // Before the fighter's frame: its options for the foe it fights, within the arena (the
        // ground she may back off over; its height is ignored).
        public void Steer(Fighter fighter, Bounds arena)
        {
            Enemy current = fighter.Foe;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (foe != null && !foe.IsInPlay() && fellAt < 0f)
                fellAt = Time.time;
            if (current != foe)
                Meet(current);
            if (foe == null || hero == null || !foe.IsInPlay())
            {
                // Once, as its foe goes: another step's options (the kinds' showing) are left alone.
                if (steering)
                    Release(fighter);
                steering = false;
                return;
            }
            steering = true;
            EnemyType kind = (EnemyType)foe.enemyType;
            string state = KindStates.NameOf(foe.state);
            if (state != lastState)
            {
                lastState = state;
                shown.Add(kind + " " + state);
                if (state == "ChaseState")
                    chaseSince = Time.time;
            }
            List<string> missing = Missing(kind);
            Vector3 away = StickWalk.Flat(hero.Position - foe.transform.position);
            float distance = away.magnitude;
            if (!over && (missing.Count == 0 || Time.time - metAt > kCapSeconds))
            {
                over = true;
                FlowLog.Write("battle: sparring with the " + kind + " " + foe.unitName + " over after "
                              + (Time.time - metAt).ToString("0") + " s" + (missing.Count == 0 ? ", each of its states shown" : ", not shown: " + string.Join(" ", missing.ToArray())));
                Release(fighter);
            }
            if (over)
            {
                FightOut(fighter, arena, state, distance);
                return;
            }
            bool unaware = state == "IdleState" || state == "WanderState";
            fighter.StandOffOverride = kStandOff + 1f;
            // A foe that has not noticed her is let be until it wanders; once it has, her fire wakes it.
            if (unaware)
            {
                bool waiting = missing.Contains("WanderState");
                fighter.HoldingFire = waiting;
                BackOff(fighter, arena, waiting && distance < kStandOff);
                return;
            }
            if (distance < 2.5f)
            {
                if (closeSince < 0f)
                    closeSince = Time.time;
            }
            else
                closeSince = -1f;
            // A foe that leaps from a distance band is kept in it while it chases her: it draws for
            // the leap each second it runs at her inside the band.
            float band;
            if (state == "ChaseState" && s_LeapBands.TryGetValue(kind, out band) && missing.Contains(s_Wanted[kind][0]))
            {
                // She runs on while it is nearer than the band's middle and stands while farther.
                BackOff(fighter, arena, distance < band);
                fighter.HoldingFire = true;
                return;
            }
            bool blow = !s_Calm.Contains(state) && distance < kBlowRange;
            if (!backingOff && (blow || closeSince >= 0f && Time.time - closeSince > kCloseSeconds))
            {
                backOffAt = Time.time;
                BackOff(fighter, arena, true);
            }
            else if (backingOff)
            {
                bool chasedLong = state == "ChaseState" && Time.time - chaseSince > kChaseSeconds;
                bool far = distance >= kStandOff && (state != "ChaseState" || chasedLong);
                BackOff(fighter, arena, !far && Time.time - backOffAt < kBackOffSeconds);
            }
            // She fires only at a foe that runs at her from afar, the answers to a hit at range, and
            // backs off as she fires, to keep it running at her.
            bool firing = !backingOff && state == "ChaseState" && distance > kBurstNear && distance < kStandOff + 1f;
            var brawler = foe as BrawlerEnemy;
            if (firing && brawler != null && (missing.Contains("DodgeLeftState") || missing.Contains("DodgeRightState")))
                firing = CounterDue(brawler, distance, missing);
            TellCounter(brawler, kind, distance);
            fighter.HoldingFire = !firing;
            if (firing)
            {
                BackOff(fighter, arena, true);
                backingOff = false;
                fighter.FiringBack = true;
            }
        }

        // A hit arms a brawler's counter dodge only while it chases her (a smasher's only with its
        // counter's cooldown over), and a hit that staggers it arms none; the dodge is drawn only
        // farther than twice its reach, towards a side with room for it. While a dodge is still to
        // show she spends her hits on such moments alone (and on the stagger that opens one), so
        // that each hit is a draw for the dodge, and she keeps the foe's health for the next draw.
        static bool CounterDue(BrawlerEnemy b, float distance, List<string> missing)
        {
            if (b.counterPending || !(b is BerserkerEnemy) && !b.counterCooldown.IsReady())
                return false;
            if (b.canStagger && b.staggerTimer.IsReady())
                return true;
            if (distance <= 2f * b.attackRange + kCounterMargin)
                return false;
            return missing.Contains("DodgeLeftState") && SideFree(b, -b.transform.right, DodgeDistance(b, true))
                   || missing.Contains("DodgeRightState") && SideFree(b, b.transform.right, DodgeDistance(b, false));
        }

        // Metres beyond twice a brawler's reach she fires from, as it closes in before its next draw.
        const float kCounterMargin = 1.5f;
        // What a brawler's side probe meets: the level's obstacles, its objects and the blockers.
        const int kDodgeProbeMask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.worldObjectLayer | 1 << LayerNumbers.layer21;

        static float DodgeDistance(BrawlerEnemy b, bool left)
        {
            var berserker = b as BerserkerEnemy;
            if (berserker != null)
                return left ? berserker.leftDodgeDistance : berserker.rightDodgeDistance;
            var smasher = b as SmasherEnemy;
            return smasher != null ? smasher.dodgeDistance : 10f;
        }

        static bool SideFree(BrawlerEnemy b, Vector3 side, float distance)
        {
            RaycastHit hit;
            return !Physics.Raycast(b.transform.position + new Vector3(0f, 0.5f, 0f), side, out hit, distance, kDodgeProbeMask);
        }

        // Each counter her hits arm is told, with how far off it was armed: its cooldown restarts
        // as it arms (the draw itself may come in the same frame). The cooldown a foe comes with
        // from its spawn is no counter of hers.
        bool counterCooling = true;

        void TellCounter(BrawlerEnemy b, EnemyType kind, float distance)
        {
            bool cooling = b != null && !b.counterCooldown.IsReady();
            if (cooling && !counterCooling)
                FlowLog.Write("battle: the " + kind + " " + b.unitName + "'s counter armed at " + distance.ToString("0.0") + " m, in " + KindStates.NameOf(b.state));
            counterCooling = cooling;
        }

        // The fight out: she fires throughout at her own stand-off and still runs off its blows.
        void FightOut(Fighter fighter, Bounds arena, string state, float distance)
        {
            bool blow = !s_Calm.Contains(state) && distance < kBlowRange;
            if (!backingOff && blow)
                backOffAt = Time.time;
            BackOff(fighter, arena, blow || backingOff && distance < Fighter.FightRange && Time.time - backOffAt < kBackOffSeconds);
            fighter.HoldingFire = false;
        }

        // A sparred foe's body is watched until it fades: a zone she walks on into may take back
        // the fallen foe's bundles before it does.
        public bool Watching { get { return fellAt >= 0f && Time.time - fellAt < kWatchSeconds; } }

        void Meet(Enemy next)
        {
            if (next != null)
                fellAt = -1f;
            foe = next != null && kinds.Contains((EnemyType)next.enemyType) && next.level >= kSparLevel ? next : null;
            over = false;
            metAt = Time.time;
            lastState = null;
            backingOff = false;
            closeSince = -1f;
            counterCooling = true;
            if (foe != null)
                FlowLog.Write("battle: sparring with the " + (EnemyType)foe.enemyType + " " + foe.unitName + " until it shows "
                              + string.Join(" ", Missing((EnemyType)foe.enemyType).ToArray()));
        }

        List<string> Missing(EnemyType kind)
        {
            var missing = new List<string>();
            foreach (string state in s_Wanted[kind])
                if (!shown.Contains(kind + " " + state))
                    missing.Add(state);
            return missing;
        }

        // While on, she backs off to the arena's point farthest from the foe.
        void BackOff(Fighter fighter, Bounds arena, bool on)
        {
            backingOff = on;
            fighter.BackingOff = on;
            fighter.FiringBack = false;
            if (!on)
                return;
            Vector3 from = foe.transform.position;
            Vector3 best = arena.center;
            float farthest = -1f;
            for (int i = 0; i <= 2; ++i)
                for (int j = 0; j <= 2; ++j)
                {
                    var point = new Vector3(arena.min.x + arena.size.x * i / 2f, from.y, arena.min.z + arena.size.z * j / 2f);
                    float d = StickWalk.Flat(point - from).sqrMagnitude;
                    if (d > farthest)
                    {
                        farthest = d;
                        best = point;
                    }
                }
            fighter.BackOffGoal = best;
        }

        // The fighter's own ways back; her volleys' hold is the step's.
        static void Release(Fighter fighter)
        {
            fighter.BackingOff = fighter.FiringBack = false;
            fighter.StandOffOverride = 0f;
        }
    }
}
