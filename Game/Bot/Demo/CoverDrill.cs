using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The gunners leg's fire discipline (setting demo.battle.cover): she holds her fire while the
    // gunners go through their cover routines, so that each runs its course (crouching, holding
    // cover, rising to peek or to stand, aiming over it), and fires only at a gunner caught in a
    // step of a routine that no hit has cut short yet, once its stagger is due, keeping one that
    // bursts over a low wall in her sights for its duck; she walks round a low wall to a gunner
    // crouched behind it, so that it stands up and leaves, and round a pillar to one waiting behind it. The routines done, or the drill out of time, she draws a gunner busy
    // at its cover into a chase from beyond its chase band, then lets the fighter take them all and
    // walks over what they dropped. Each step seen and each cut short is a flow line.
    sealed class CoverDrill : IYardDrill
    {
        const string kTold = "gunners: drill: ";

        // The ambush leg's drill (setting demo.battle.cover 2): she lies in wait for the steps a
        // player meets least (a duck from standing, the aim over a low wall, the wait behind a
        // pillar, the walk out to its firing spot and the step out), her first shot landing as
        // each begins, and fires through a pillar at a gunner coming out from behind it; she keeps
        // inside the yard's zone and clear of the others, leaves shields that grow back alone and
        // culls only the guns in her sight; the drill over or she worn down, she leaves the yard for
        // the nearest other zone, which lets its gunners go.
        readonly bool ambush;

        // The pillar leg's drill (setting demo.battle.cover 4, SteerPillar): only the two steps a
        // pillar's gunner takes out of a player's sight are cut short, its step back from the firing
        // spot and its wait behind the pillar.
        readonly bool pillarOnly;

        public CoverDrill(bool ambush, bool pillarOnly = false)
        {
            this.ambush = ambush;
            this.pillarOnly = pillarOnly;
            if (!pillarOnly)
                return;
            toBreak.Clear();
            toBreak.UnionWith(s_PillarCuts);
            toSee.Clear();
        }

        static readonly EnemyState[] s_PillarCuts = { GunnerEnemy.WaitBehindPillarState, GunnerEnemy.StepBackState };
        // Metres she fights from: the gunners' shots go wide of her the farther she is.
        public const float StandOff = 15f;
        // Game seconds of drill before the flanks for standing up come whether or not the rises
        // were seen, and before the drill gives up altogether.
        const float kFlankAfter = 60f;
        const float kGiveUpAfter = 100f;
        // The pillar drill waits longer: a pillar's whole routine comes round only now and then.
        const float kPillarGiveUpAfter = 220f;
        float GiveUpAfter { get { return pillarOnly ? kPillarGiveUpAfter : kGiveUpAfter; } }
        // Game seconds of the encore after the chase.
        const float kEncore = 60f;
        float encoreFrom = -1f;
        // Below this part of her health she stops drilling and leaves the yard, as a player worn
        // down does; the yard lets its gunners go once she stands in another zone.
        const float kHealthFloor = 0.3f;
        // Above this part of her health she lies in wait for the rare steps.
        const float kWaitHealth = 0.5f;
        bool retreating;
        Vector3 retreatGoal;
        // A gunner in the open is kept under her fire while above this part of its vitals; below,
        // only a shot each time its stagger is due and it may search for cover again.
        const float kOpenVitalsFloor = 0.4f;

        // Steps whose exit a stagger or a kill should cut short.
        readonly HashSet<EnemyState> toBreak = new HashSet<EnemyState> {
            GunnerEnemy.StepOutState, GunnerEnemy.StandBurstState, GunnerEnemy.DuckFromStandState,
            GunnerEnemy.WaitBehindPillarState, GunnerEnemy.DuckFromPeekState, GunnerEnemy.MoveToFiringSpotState,
            GunnerEnemy.MoveToHiddenSpotState, GunnerEnemy.HoldCoverState, GunnerEnemy.AimOverCoverState,
            GunnerEnemy.RiseToStandState, GunnerEnemy.RiseToPeekState, GunnerEnemy.StandUpState,
        };
        // Steps cut short only late in the drill: cut early, they would keep the routines from
        // the steps that follow them.
        static readonly EnemyState[] s_LateBreaks = { GunnerEnemy.CrouchState, GunnerEnemy.PillarBurstState };
        bool lateAdded;
        // Steps that should be seen at all.
        readonly HashSet<EnemyState> toSee = new HashSet<EnemyState> {
            GunnerEnemy.HoldCoverState, GunnerEnemy.AimOverCoverState, GunnerEnemy.RiseToPeekState,
            GunnerEnemy.RiseToStandState, GunnerEnemy.StandUpState,
        };

        readonly Dictionary<GunnerEnemy, EnemyState> last = new Dictionary<GunnerEnemy, EnemyState>();
        float startedAt = -1f;
        bool over;
        Vector3 walkGoal;
        // Where she stood as the gunners came out, and how near it counts as there (metres).
        Vector3 post;
        const float kPostReach = 2f;
        // Metres above a gunner's feet she aims.
        const float kChestHeight = 1.35f;

        // The fighter's choices of the last frame undone, and the level's gunners; null without a
        // level or a hero.
        public static List<GunnerEnemy> Gunners(Fighter fighter, out LocalHero hero)
        {
            LevelContext context = GameApp.Instance.levelContext;
            hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            fighter.Preferred = null;
            fighter.HoldingFire = false;
            fighter.AimOffset = Vector3.zero;
            if (context == null || hero == null || hero.gameObject == null)
                return null;
            var gunners = new List<GunnerEnemy>();
            foreach (Enemy e in context.enemies.Values)
            {
                var g = e as GunnerEnemy;
                if (g != null)
                    gunners.Add(g);
            }
            return gunners;
        }

        public static string Name(EnemyState s)
        {
            var own = s as GunnerState;
            return own != null ? own.name : s == null ? "none" : s.GetType().Name;
        }

        // A frame of the drill. True when it walks her itself this frame (the fight is left out);
        // otherwise it has set whom the fighter fights and whether she holds fire.
        public bool Steer(Fighter fighter, StickWalk thumbs)
        {
            bool walked = SteerFight(fighter, thumbs);
            // A pillar's gunner staggered by a hit comes straight back out to fire, its stagger not
            // yet due, and one hit at its burst or its step back leaves it so for the next step
            // out too: until a step out has been cut short she holds her fire at a pillar's gunner
            // but in its step out, and its walk out while that is still to be cut, with its stagger
            // due, and her first shot then cuts the step out short.
            var foe = (fighter.Preferred != null ? fighter.Preferred : fighter.Foe) as GunnerEnemy;
            if (!walked && ambush && foe != null && Spared(foe))
                fighter.HoldingFire = true;
            return walked;
        }

        // The pillar drill: all but one gunner fall to the fighter's fire, so that the one kept
        // goes through its routines alone; it is sent to cover by a hit in the open while it has
        // health to spare, and spared at its cover but in the two steps to cut short: she keeps it
        // in her sights through its burst beside the pillar, her fire held, for its step back, and
        // walks round its pillar as it goes back behind it, to hit it as it waits there. It keeps
        // her in the yard and out of the chase; it gives up as the other drills do. True while it
        // walks her.
        bool SteerPillar(Fighter fighter, StickWalk thumbs, List<GunnerEnemy> live, LocalHero hero)
        {
            if (Leave(hero))
                return false;
            if (toBreak.Count == 0)
            {
                over = true;
                FlowLog.Write(kTold + "both pillar steps cut short: the fight goes on to the end");
                return false;
            }
            Vector3 eye;
            Fighter.View(GameApp.Instance.levelContext, out eye);
            GunnerEnemy cut = Nearest(live, hero.Position, g => toBreak.Contains(g.state) && g.staggerTimer.IsReady()
                                                            && Fighter.InSight(eye, AimPoint(g)));
            if (cut != null)
                return InSights(fighter, cut, false);
            // Her fire held or her walks round a pillar only once the kept gunner is alone: four
            // guns would wear her down meanwhile.
            GunnerEnemy kept = Keeper(live);
            GunnerEnemy other = Nearest(live, hero.Position, g => g != kept);
            if (other != null)
            {
                fighter.Preferred = other;
                return false;
            }
            if (KeepInYard(hero, thumbs))
                return true;
            if (kept.state == GunnerEnemy.PillarBurstState && toBreak.Contains(GunnerEnemy.StepBackState)
                && kept.staggerTimer.IsReady() && kept.ValuePool <= 0 && Fighter.InSight(eye, AimPoint(kept)))
                return InSights(fighter, kept, true);
            Vector3 goal;
            if (toBreak.Contains(GunnerEnemy.WaitBehindPillarState) && kept.cover != null && kept.cover.kind == 0 && kept.cover.HasSpots
                && (kept.state == GunnerEnemy.StepBackState || kept.state == GunnerEnemy.MoveToHiddenSpotState
                    || kept.state == GunnerEnemy.WaitBehindPillarState
                    // With no step back left to wait for, she sets off as it bursts: the wait is short.
                    || !toBreak.Contains(GunnerEnemy.StepBackState) && kept.state == GunnerEnemy.PillarBurstState)
                && PillarPlace(kept.cover.hiddenSpot.transform.position + new Vector3(0f, 1.2f, 0f), hero, out goal))
            {
                if (roundPillar != kept.cover)
                {
                    roundPillar = kept.cover;
                    FlowLog.Write(kTold + "walking round the pillar " + kept.cover.name + " to " + StickWalk.Flat(goal).ToString()
                                  + ", the " + (EnemyType)kept.enemyType + " " + kept.unitName + " in " + Name(kept.state));
                }
                return WalkOn(thumbs, hero, goal);
            }
            roundPillar = null;
            if (kept.cover == null && kept.state != GunnerEnemy.RunToCoverState && kept.staggerTimer.IsReady()
                && kept.Health > kKeptFloor * kept.maxHealth && Fighter.InSight(eye, AimPoint(kept)))
                return InSights(fighter, kept, false);
            if (StickWalk.Flat(post - hero.Position).magnitude > kPostReach)
                return WalkOn(thumbs, hero, post);
            return InSights(fighter, kept, true);
        }

        // The nearest place in the yard, a straight walk away, from which she sees the point: the
        // yard is too small for the flanks' rings.
        bool PillarPlace(Vector3 point, LocalHero hero, out Vector3 goal)
        {
            Bounds own = OwnZone();
            return NearestOnRings(point, 3f, 9f, 1.5f, 24, hero, p => p.x >= own.min.x + 0.5f && p.x <= own.max.x - 0.5f
                                                                && p.z >= own.min.z + 0.5f && p.z <= own.max.z - 0.5f
                                                                && OnOpenGround(p) && Walkable(hero.Position, p)
                                                                && Fighter.InSight(p + new Vector3(0f, 1.5f, 0f), point),
                                  out goal);
        }

        // The place nearest her, on rings round the centre (metres apart, points on each), that fits.
        static bool NearestOnRings(Vector3 centre, float near, float far, float apart, int steps, LocalHero hero,
                                   System.Predicate<Vector3> fits, out Vector3 goal)
        {
            goal = Vector3.zero;
            float best = float.MaxValue;
            for (float radius = near; radius <= far; radius += apart)
                for (int i = 0; i < steps; ++i)
                {
                    float a = i * 2f * Mathf.PI / steps;
                    Vector3 p = new Vector3(centre.x + radius * Mathf.Cos(a), hero.Position.y, centre.z + radius * Mathf.Sin(a));
                    if (!fits(p))
                        continue;
                    float d = StickWalk.Flat(p - hero.Position).sqrMagnitude;
                    if (d < best)
                    {
                        best = d;
                        goal = p;
                    }
                }
            return best < float.MaxValue;
        }

        // Part of its health below which the kept gunner is no longer hit in the open.
        const float kKeptFloor = 0.2f;
        // The pillar she is walking round, told once a walk.
        CoverPoint roundPillar;

        // Her thumbs on the way to the place, or stopped there; her fire held.
        bool WalkOn(StickWalk thumbs, LocalHero hero, Vector3 goal)
        {
            thumbs.ReleaseAttack();
            if (StickWalk.Flat(goal - hero.Position).magnitude <= 1f)
            {
                if (thumbs.Walking)
                    thumbs.Stop();
                return true;
            }
            if (!thumbs.Walking || StickWalk.Flat(goal - walkGoal).magnitude > 0.5f)
            {
                walkGoal = goal;
                thumbs.WalkTo(goal, 0.7f);
            }
            return true;
        }

        // The gunner the pillar drill keeps: the steady trooper, whose slow fire costs her least;
        // once it is down, one at a pillar, or any.
        GunnerEnemy keeper;

        GunnerEnemy Keeper(List<GunnerEnemy> live)
        {
            if (keeper != null && live.Contains(keeper))
                return keeper;
            keeper = live.Find(g => g.enemyType == (int)EnemyType.SteadyTrooper);
            if (keeper == null)
                keeper = live.Find(g => g.cover != null && g.cover.kind == 0);
            if (keeper == null && live.Count > 0)
                keeper = live[0];
            if (keeper != null)
                FlowLog.Write(kTold + "the " + (EnemyType)keeper.enemyType + " " + keeper.unitName + " kept for its pillar's routine");
            return keeper;
        }

        bool Spared(GunnerEnemy g)
        {
            return toBreak.Contains(GunnerEnemy.StepOutState) && g.cover != null && g.cover.kind == 0 && g.cover.HasSpots
                   && g.ValuePool <= 0 && g.Health > 0
                   && (!g.staggerTimer.IsReady() || g.state != GunnerEnemy.StepOutState && !WalkOutToCut(g));
        }

        bool WalkOutToCut(GunnerEnemy g)
        {
            return g.state == GunnerEnemy.MoveToFiringSpotState && toBreak.Contains(GunnerEnemy.MoveToFiringSpotState);
        }

        bool SteerFight(Fighter fighter, StickWalk thumbs)
        {
            LevelContext context = GameApp.Instance.levelContext;
            LocalHero hero;
            List<GunnerEnemy> gunners = Gunners(fighter, out hero);
            if (gunners == null)
                return false;
            Track(gunners);
            var live = gunners.FindAll(g => g.transform != null && g.IsTargetable());
            // Out of the yard, she stays out: what the fallen dropped lies in it. Once the yard has
            // let its gunners go, the fight is over.
            if (retreating)
                return live.Count > 0 && Retreat(hero, thumbs);
            if (live.Count == 0 && startedAt >= 0f)
                return Gather(hero, thumbs);
            if (ambush && over && live.Count > 0)
            {
                // The drill over, she leaves the yard; with no zone to step into, she fights on in it.
                if (!retreating)
                    StartRetreat(hero);
                if (retreating)
                    return Retreat(hero, thumbs);
                return KeepInYard(hero, thumbs);
            }
            if (over || live.Count == 0)
                return false;
            if (startedAt < 0f)
            {
                startedAt = Time.time;
                post = hero.Position;
                FlowLog.Write(kTold + "holding fire through the cover routines");
            }
            if (pillarOnly)
                return SteerPillar(fighter, thumbs, live, hero);
            // The chase waits, the drill going on meanwhile, for a gunner busy at a cover: one free
            // to decide would walk after her as she leaves and never fall behind its chase band.
            bool chaseDue = chasePhase != kChaseDone && hero.Health >= kHealthFloor * hero.maxHealth
                            && (Time.time - startedAt > kGiveUpAfter || toBreak.Count == 0 && toSee.Count == 0);
            if (chaseDue && chasePhase == kChaseNone && Time.time - startedAt > kGiveUpAfter + kChaseWaitFor)
            {
                FlowLog.Write(kTold + "no gunner busy at a cover to draw out");
                chasePhase = kChaseDone;
                chaseDue = false;
            }
            if (chaseDue && (chasePhase != kChaseNone || live.Exists(g => Busy(g))))
                return Chase(live.FindAll(g => chasePhase != kChaseNone || Busy(g)), hero, thumbs, fighter);
            // After the chase, an encore for the steps still to be met: she walks to where a
            // gunner crouched behind a low wall would rise to peek at her, and keeps in view the
            // gunner whose next step is one to cut short, and the step back from a pillar is cut too.
            bool encore = chasePhase == kChaseDone;
            if (encore && encoreFrom < 0f)
            {
                encoreFrom = Time.time;
                toBreak.Add(GunnerEnemy.StepBackState);
                toBreak.IntersectWith(s_EncoreCuts);
            }
            if (!chaseDue && Leave(hero))
                return false;
            if (ambush && (chasePhase == kChaseNone || chasePhase == kChaseDone) && KeepInYard(hero, thumbs))
                return true;
            if (!lateAdded && Time.time - startedAt > kFlankAfter)
            {
                lateAdded = true;
                toBreak.UnionWith(s_LateBreaks);
            }
            if (toBreak.Count == 0 && toSee.Count == 0 && !chaseDue)
            {
                over = true;
                FlowLog.Write(kTold + "every routine run and cut short: the fight goes on to the end");
                return false;
            }
            Vector3 eye;
            Fighter.View(context, out eye);
            GunnerEnemy peeking = encore && PeekWanted ? Nearest(live, hero.Position, g => MayPeek(g)) : null;
            // A gunner one step short of a short step still to be cut (the ambush lies in wait for
            // those below) is kept in her sights, her fire held: turning from another, she would
            // meet the step too late.
            GunnerEnemy waiting = !ambush ? Nearest(live, hero.Position, g => g.staggerTimer.IsReady() && g.ValuePool <= 0 && ShortStepNext(g)
                                                                          && Fighter.InSight(eye, AimPoint(g)))
                                          : null;
            if (waiting != null)
                return InSights(fighter, waiting, true);
            GunnerEnemy cut = Nearest(live, hero.Position, g => toBreak.Contains(g.state) && g.staggerTimer.IsReady() && !(ambush && Withheld(g.state))
                                                            && !(g == peeking && s_BeforePeek.Contains(g.state))
                                                            && Fighter.InSight(eye, AimPoint(g)));
            if (cut != null)
                return InSights(fighter, cut, false);
            // A gunner walking out beside its pillar shows itself only as it comes to fire: she
            // fires at it through the pillar, so that her first shot past the pillar meets it on
            // its way out or as it steps out.
            // Both cost her the others' fire, so only while she has health to spare.
            bool spare = ambush && hero.Health >= kWaitHealth * hero.maxHealth;
            GunnerEnemy coming = spare ? Nearest(live, hero.Position, g => g.staggerTimer.IsReady() && g.ValuePool <= 0 && ComingOut(g)) : null;
            if (coming != null && (coming.state != GunnerEnemy.MoveToFiringSpotState || WalkOutToCut(coming)))
                return FireAt(coming, thumbs);
            // Its walk out cut already, a shot in it would only cut it again: her first waits for
            // the step out.
            if (coming != null)
                return InSights(fighter, coming, true);
            // A gunner one step short of a rare step is kept in her sights, her fire held, so that
            // her first shot lands as that step begins.
            GunnerEnemy lying = spare ? Nearest(live, hero.Position, g => g.staggerTimer.IsReady() && g.ValuePool <= 0 && NextRare(g)
                                                                      && Fighter.InSight(eye, AimPoint(g)))
                                      : null;
            if (lying != null)
                return InSights(fighter, lying, true);
            // A shield takes a hit whole, without a stagger: she wears it down whatever the gunner
            // does, so that the next hit in a step cuts it short. A shield that grows back as fast
            // as her hits wear it is left alone: firing at it would only let the others fire at her.
            GunnerEnemy shielded = Nearest(live, hero.Position, g => g.ValuePool > 0 && !(ambush && g.valueRegen > 0) && Fighter.InSight(eye, AimPoint(g)));
            if (shielded != null)
                return InSights(fighter, shielded, false);
            // The fastest guns fall first: four at once would wear her down before the routines ran.
            // She fires at them from her stand: a walk after one would take her out of the yard.
            GunnerEnemy culled = Nearest(live, hero.Position, g => (g.enemyType == (int)EnemyType.RapidTrooper
                                                                || g.enemyType == (int)EnemyType.ShotgunTrooper)
                                                               && (!ambush || StickWalk.Flat(g.transform.position - hero.Position).magnitude <= StandOff
                                                                   && Fighter.InSight(eye, AimPoint(g))));
            if (culled != null)
            {
                fighter.Preferred = culled;
                if (ambush)
                    fighter.AimOffset = AimPoint(culled) - culled.GetEffectAnchorPosition();
                return false;
            }
            // Between flanks she goes back to where she took her stand: in the yard's middle the
            // gunners' covers face her.
            Vector3 goal = Vector3.zero;
            GunnerEnemy watched = null;
            if (peeking != null && PeekPlace(peeking, hero, out goal))
                watched = peeking;
            if (watched != null || Flank(live, hero, out goal) || StickWalk.Flat(post - hero.Position).magnitude > kPostReach && Go(post, out goal))
            {
                // At her place for a peek she keeps the gunner in view, her fire held, to hit it as
                // it rises.
                if (watched != null && StickWalk.Flat(goal - hero.Position).magnitude <= 1f)
                {
                    thumbs.ReleaseAttack();
                    fighter.Preferred = watched;
                    fighter.AimOffset = AimPoint(watched) - watched.GetEffectAnchorPosition();
                    fighter.HoldingFire = true;
                    return false;
                }
                return WalkOn(thumbs, hero, goal);
            }
            // A gunner in the open is kept from its aim by her fire (its stagger, its reposition
            // under fire) and sent to cover by a hit once it may search again.
            GunnerEnemy open = Nearest(live, hero.Position, g => g.cover == null && g.state != GunnerEnemy.RunToCoverState
                                                             && (g.Health + g.ValuePool > kOpenVitalsFloor * (g.maxHealth + g.maxValue)
                                                                 || g.staggerTimer.IsReady() && g.TimeSinceCoverAction() > g.paramC50)
                                                             && Fighter.InSight(eye, AimPoint(g)));
            if (open != null)
                return InSights(fighter, open, false);
            GunnerEnemy next = encore ? Nearest(live, hero.Position, g => g.staggerTimer.IsReady() && NextCut(g) && Fighter.InSight(eye, AimPoint(g)))
                                      : null;
            fighter.Preferred = next != null ? next : Nearest(live, hero.Position, g => true);
            if (next != null)
                fighter.AimOffset = AimPoint(next) - next.GetEffectAnchorPosition();
            fighter.HoldingFire = true;
            return false;
        }

        // Late in the drill she draws a gunner into a chase: out of the yard to a place beyond its
        // chase band and within its leash, outside the other fights' zones, where she waits, her
        // fire held, until one runs after her; then back to her stand.
        const int kChaseNone = 0, kChaseOut = 1, kChaseWait = 2, kChaseBack = 3, kChaseDone = 4;
        const float kChaseWaitFor = 20f;
        // Metres beyond the chase band, and within the leash, of the place.
        const float kChaseMargin = 2f;
        int chasePhase;
        float chaseSince;
        GunnerEnemy chased;
        readonly List<Vector3> chaseWay = new List<Vector3>();

        bool Chase(List<GunnerEnemy> live, LocalHero hero, StickWalk thumbs, Fighter fighter)
        {
            GunnerEnemy running = live.Find(g => g.state == Enemy.ChaseState);
            if (running != null && (chasePhase == kChaseOut || chasePhase == kChaseWait))
            {
                FlowLog.Write(kTold + "the " + (EnemyType)running.enemyType + " " + running.unitName + " runs after her from "
                              + StickWalk.Flat(running.transform.position - hero.Position).magnitude.ToString("0.0") + " m");
                WalkBack(thumbs);
            }
            if (chasePhase == kChaseNone && !ChaseWay(live, hero))
            {
                FlowLog.Write(kTold + "no place beyond a gunner's chase band to draw it out");
                chasePhase = kChaseDone;
                return false;
            }
            if (chasePhase == kChaseNone)
            {
                FlowLog.Write(kTold + "drawing the " + (EnemyType)chased.enemyType + " " + chased.unitName + " out to "
                              + chaseWay[chaseWay.Count - 1].ToString());
                chasePhase = kChaseOut;
                thumbs.ReleaseAttack();
                thumbs.WalkAlong(chaseWay, 1f);
            }
            if (chasePhase == kChaseOut && !thumbs.Walking)
            {
                chasePhase = kChaseWait;
                chaseSince = Time.time;
            }
            if (chasePhase == kChaseWait && Time.time - chaseSince > kChaseWaitFor)
            {
                FlowLog.Write(kTold + "no gunner ran after her");
                WalkBack(thumbs);
            }
            if (chasePhase == kChaseBack && !thumbs.Walking)
                chasePhase = kChaseDone;
            if (chasePhase != kChaseWait)
                return chasePhase != kChaseDone;
            fighter.Preferred = chased.IsTargetable() ? chased : null;
            fighter.HoldingFire = true;
            return false;
        }

        // The last gunner may fall far from her stand after its chase: she walks over what the
        // fallen dropped nearby, each once.
        const float kGatherRange = 25f;
        readonly HashSet<SpinningPickup> gathered = new HashSet<SpinningPickup>();
        SpinningPickup gathering;

        bool Gather(LocalHero hero, StickWalk thumbs)
        {
            if (gathering != null && gathering.gameObject != null && gathering.gameObject.activeSelf && thumbs.Walking)
                return true;
            gathering = null;
            float best = kGatherRange;
            foreach (Object o in Object.FindObjectsOfType(typeof(SpinningPickup)))
            {
                var pickup = (SpinningPickup)o;
                float d = StickWalk.Flat(pickup.transform.position - hero.Position).magnitude;
                if (!gathered.Contains(pickup) && d < best)
                {
                    best = d;
                    gathering = pickup;
                }
            }
            if (gathering == null)
                return false;
            gathered.Add(gathering);
            thumbs.ReleaseAttack();
            thumbs.WalkTo(gathering.transform.position, 0.3f);
            return true;
        }

        static bool Busy(GunnerEnemy g)
        {
            return g.cover != null && g.state != GunnerEnemy.RunToCoverState;
        }

        void WalkBack(StickWalk thumbs)
        {
            chasePhase = kChaseBack;
            chaseWay.Reverse();
            chaseWay.RemoveAt(0);
            chaseWay.Add(post);
            thumbs.ReleaseAttack();
            thumbs.WalkAlong(chaseWay, kPostReach);
        }

        // The shortest way, straight or by one turn near her, to open ground beyond a live
        // gunner's chase band and within its leash.
        bool ChaseWay(List<GunnerEnemy> live, LocalHero hero)
        {
            Vector3 from = hero.Position;
            var turns = new List<Vector3>();
            for (float r = 5f; r <= 10f; r += 5f)
                for (int i = 0; i < 16; ++i)
                {
                    Vector3 m = from + new Vector3(r * Mathf.Cos(i * Mathf.PI / 8f), 0f, r * Mathf.Sin(i * Mathf.PI / 8f));
                    if (OnOpenGround(m) && Walkable(from, m))
                        turns.Add(m);
                }
            float best = float.MaxValue;
            chaseWay.Clear();
            for (float x = -27f; x <= 27f; x += 1.5f)
                for (float z = -27f; z <= 27f; z += 1.5f)
                {
                    Vector3 p = new Vector3(x, from.y, z);
                    GunnerEnemy g = live.Find(e => StickWalk.Flat(p - e.transform.position).magnitude > e.paramC33 + kChaseMargin
                                                   && StickWalk.Flat(p - e.GetHomePoint()).magnitude < e.leashRange - kChaseMargin);
                    if (g == null || !OnOpenGround(p))
                        continue;
                    float direct = StickWalk.Flat(p - from).magnitude;
                    if (direct < best && Walkable(from, p))
                    {
                        best = direct;
                        chased = g;
                        chaseWay.Clear();
                        chaseWay.Add(p);
                        continue;
                    }
                    foreach (Vector3 m in turns)
                    {
                        float way = StickWalk.Flat(m - from).magnitude + StickWalk.Flat(p - m).magnitude;
                        if (way < best && Walkable(m, p))
                        {
                            best = way;
                            chased = g;
                            chaseWay.Clear();
                            chaseWay.Add(m);
                            chaseWay.Add(p);
                        }
                    }
                }
            return chaseWay.Count > 0;
        }

        // The steps the encore still cuts short: a hit in any other would only bring the last
        // gunners down sooner.
        static readonly EnemyState[] s_EncoreCuts = {
            GunnerEnemy.StepOutState, GunnerEnemy.StepBackState, GunnerEnemy.DuckFromStandState, GunnerEnemy.WaitBehindPillarState,
            GunnerEnemy.MoveToFiringSpotState, GunnerEnemy.MoveToHiddenSpotState, GunnerEnemy.AimOverCoverState,
            GunnerEnemy.RiseToPeekState,
        };

        // The steps a player meets least: each short, or hidden behind its cover. Until each is
        // cut short, the steps that come before it are not, early in the drill.
        static readonly HashSet<EnemyState> s_Rare = new HashSet<EnemyState> {
            GunnerEnemy.DuckFromStandState, GunnerEnemy.AimOverCoverState, GunnerEnemy.WaitBehindPillarState,
            GunnerEnemy.MoveToFiringSpotState, GunnerEnemy.MoveToHiddenSpotState, GunnerEnemy.StepOutState,
        };
        static readonly Dictionary<EnemyState, EnemyState[]> s_Before = new Dictionary<EnemyState, EnemyState[]> {
            { GunnerEnemy.StandBurstState, new[] { GunnerEnemy.DuckFromStandState, GunnerEnemy.AimOverCoverState } },
            { GunnerEnemy.PillarBurstState, new[] { GunnerEnemy.WaitBehindPillarState } },
            { GunnerEnemy.StepBackState, new[] { GunnerEnemy.WaitBehindPillarState } },
            { GunnerEnemy.MoveToHiddenSpotState, new[] { GunnerEnemy.WaitBehindPillarState } },
        };

        // Only early in the drill: late, every step is cut short again.
        bool Withheld(EnemyState s)
        {
            EnemyState[] rare;
            if (lateAdded || !s_Before.TryGetValue(s, out rare))
                return false;
            foreach (EnemyState r in rare)
                if (toBreak.Contains(r))
                    return true;
            return false;
        }

        static readonly EnemyState[] s_AfterWait = { GunnerEnemy.MoveToFiringSpotState };

        // Whether the gunner's next step is a rare one still to be cut short: a reload's next step
        // hangs on its cover's kind.
        bool NextRare(GunnerEnemy g)
        {
            EnemyState[] after;
            if (g.state == null || g.cover == null)
                return false;
            if (g.state == GunnerEnemy.WaitBehindPillarState)
                after = s_AfterWait;
            else if (!s_LeadsTo.TryGetValue(g.state, out after))
                return false;
            foreach (EnemyState s in after)
            {
                if (!s_Rare.Contains(s) || !toBreak.Contains(s) || Withheld(s))
                    continue;
                if (g.state != GunnerEnemy.ReloadState || (s == GunnerEnemy.WaitBehindPillarState) == (g.cover.kind == 0))
                    return true;
            }
            return false;
        }

        // A burst over a low wall may end in a duck, a step back beside a pillar ends in the walk
        // back behind it.
        bool ShortStepNext(GunnerEnemy g)
        {
            return g.state == GunnerEnemy.StandBurstState && toBreak.Contains(GunnerEnemy.DuckFromStandState)
                   || g.state == GunnerEnemy.StepBackState && toBreak.Contains(GunnerEnemy.MoveToHiddenSpotState);
        }

        // On its way from behind its pillar to fire, or waiting there to go once the wait is no
        // longer to be cut short, while the way out or the step out is.
        bool ComingOut(GunnerEnemy g)
        {
            if (g.cover == null || g.cover.kind != 0 || !g.cover.HasSpots)
                return false;
            if (!toBreak.Contains(GunnerEnemy.MoveToFiringSpotState) && !toBreak.Contains(GunnerEnemy.StepOutState))
                return false;
            return g.state == GunnerEnemy.MoveToFiringSpotState
                   || g.state == GunnerEnemy.WaitBehindPillarState && !toBreak.Contains(GunnerEnemy.WaitBehindPillarState);
        }

        // The fighter's sights on the gunner, its fire held or not; the fight is the fighter's.
        bool InSights(Fighter fighter, GunnerEnemy g, bool hold)
        {
            fighter.Preferred = g;
            fighter.AimOffset = AimPoint(g) - g.GetEffectAnchorPosition();
            fighter.HoldingFire = hold;
            return false;
        }

        // Her thumbs on the gunner themselves: standing, the view dragged onto its chest, the attack
        // zone held.
        bool FireAt(GunnerEnemy g, StickWalk thumbs)
        {
            thumbs.HoldAttack();
            Fighter.AimAt(thumbs, AimPoint(g));
            return true;
        }

        // The steps that lead into each step to cut short.
        static readonly Dictionary<EnemyState, EnemyState[]> s_LeadsTo = new Dictionary<EnemyState, EnemyState[]> {
            { GunnerEnemy.MoveToFiringSpotState, new[] { GunnerEnemy.StepOutState } },
            { GunnerEnemy.PillarBurstState, new[] { GunnerEnemy.StepBackState } },
            { GunnerEnemy.StepBackState, new[] { GunnerEnemy.MoveToHiddenSpotState } },
            { GunnerEnemy.StandBurstState, new[] { GunnerEnemy.DuckFromStandState } },
            { GunnerEnemy.ReloadState, new[] { GunnerEnemy.AimOverCoverState, GunnerEnemy.WaitBehindPillarState } },
            { GunnerEnemy.HoldCoverState, new[] { GunnerEnemy.RiseToPeekState } },
        };

        bool NextCut(GunnerEnemy g)
        {
            EnemyState[] after;
            if (g.state == null || g.cover == null || !s_LeadsTo.TryGetValue(g.state, out after))
                return false;
            foreach (EnemyState s in after)
                if (toBreak.Contains(s))
                    return true;
            return false;
        }

        // A gunner crouched behind a low wall rises to peek only when the wall hides her from its
        // crouched eyes but not from its peeking ones: she walks to such a place while that rise is
        // still to be seen or cut short.
        static readonly HashSet<EnemyState> s_BeforePeek = new HashSet<EnemyState> {
            GunnerEnemy.PeekBurstState, GunnerEnemy.DuckFromPeekState, GunnerEnemy.DuckFromStandState,
            GunnerEnemy.CrouchState, GunnerEnemy.HoldCoverState,
        };

        bool PeekWanted
        {
            get { return toSee.Contains(GunnerEnemy.RiseToPeekState) || toBreak.Contains(GunnerEnemy.RiseToPeekState); }
        }

        static bool MayPeek(GunnerEnemy g)
        {
            return g.cover != null && g.cover.kind == 1 && g.cover.HasSpots && s_BeforePeek.Contains(g.state);
        }

        // Metres round the gunner she may stand for its peek, and how far short of her feet its
        // rays are tested (they meet her body before them).
        const float kPeekNear = 8f;
        const float kPeekFar = 20f;
        const float kFeetShort = 0.4f;

        GunnerEnemy peekFor;
        float peekAt;
        bool peekFound;
        Vector3 peekGoal;
        const float kPeekEvery = 0.5f;

        bool PeekPlace(GunnerEnemy g, LocalHero hero, out Vector3 goal)
        {
            if (g != peekFor || Time.time - peekAt > kPeekEvery)
            {
                peekFor = g;
                peekAt = Time.time;
                peekFound = FindPeekPlace(g, hero, out peekGoal);
            }
            goal = peekGoal;
            return peekFound;
        }

        bool FindPeekPlace(GunnerEnemy g, LocalHero hero, out Vector3 goal)
        {
            Vector3 at = g.transform.position;
            Transform firing = g.cover.firingSpot.transform;
            return NearestOnRings(at, kPeekNear, kPeekFar, 1.5f, 32, hero, p =>
            {
                Vector3 v = StickWalk.Flat(p - firing.position);
                return v.magnitude <= g.paramC32 - 1f && Vector3.Angle(StickWalk.Flat(firing.forward), v) <= 80f
                       && OnOpenGround(p) && Clear(at + new Vector3(0f, g.peekEyeHeight, 0f), p)
                       && !Clear(at + new Vector3(0f, g.crouchEyeHeight, 0f), p) && Walkable(hero.Position, p);
            }, out goal);
        }

        // Nothing of the level's between a gunner's eye and a place's feet.
        static bool Clear(Vector3 eye, Vector3 feet)
        {
            Vector3 d = feet - eye;
            RaycastHit hit;
            return !Physics.Raycast(eye, d, out hit, d.magnitude - kFeetShort, kLevelMask);
        }

        const int kLevelMask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer | 1 << LayerNumbers.groundLayer
                               | 1 << LayerNumbers.worldObjectLayer;

        // Level ground, outside every zone that brings out foes but the drill's own.
        bool OnOpenGround(Vector3 p)
        {
            RaycastHit hit;
            if (!Physics.Raycast(p + new Vector3(0f, 5f, 0f), Vector3.down, out hit, 6f, kLevelMask)
                || hit.collider.gameObject.layer != LayerNumbers.groundLayer || hit.point.y > post.y + 0.3f)
                return false;
            return !InOtherZone(p);
        }

        // Within a metre, or the margin given, of another zone.
        bool InOtherZone(Vector3 p, float margin = 1f)
        {
            foreach (Bounds b in OtherZones())
                if (p.x >= b.min.x - margin && p.x <= b.max.x + margin && p.z >= b.min.z - margin && p.z <= b.max.z + margin)
                    return true;
            return false;
        }

        // Metres short of another zone at which she turns back: her body's colliders reach past her
        // feet.
        const float kZoneShort = 2f;
        // Set while her thumbs walk her back from another zone's edge, not the fight's.
        bool turningBack;

        // A straight walk: no wall at her knees nor another zone on the way.
        bool Walkable(Vector3 from, Vector3 to)
        {
            Vector3 d = StickWalk.Flat(to - from);
            RaycastHit hit;
            if (Physics.Raycast(from + new Vector3(0f, 0.5f, 0f), d, out hit, d.magnitude, kLevelMask))
                return false;
            for (float t = 0f; t < d.magnitude; t += 1f)
                if (InOtherZone(from + d.normalized * t))
                    return false;
            return true;
        }

        List<Bounds> zones;
        Bounds ownZone;
        bool ownZoneFound;
        // Game seconds outside the yard's zone before she turns back: the zone lets its gunners go
        // 30 s after she has left it.
        const float kOutsideFor = 15f;
        float outsideSince = -1f;

        // The box of the zone she took her stand in; without one, a box round her stand.
        Bounds OwnZone()
        {
            if (ownZoneFound)
                return ownZone;
            ownZoneFound = true;
            ownZone = new Bounds(post, new Vector3(60f, 10f, 60f));
            foreach (Object o in Object.FindObjectsOfType(typeof(BundleZone)))
            {
                Collider box = ((BundleZone)o).GetComponent<Collider>();
                if (box == null)
                    continue;
                Bounds b = box.bounds;
                if (post.x >= b.min.x && post.x <= b.max.x && post.z >= b.min.z && post.z <= b.max.z)
                    ownZone = b;
            }
            return ownZone;
        }

        // The boxes of the level's zones that bring out foes, but the one she took her stand in.
        List<Bounds> OtherZones()
        {
            if (zones != null)
                return zones;
            zones = new List<Bounds>();
            foreach (Object o in Object.FindObjectsOfType(typeof(BundleZone)))
            {
                var zone = (BundleZone)o;
                Collider box = zone.GetComponent<Collider>();
                if (box == null)
                    continue;
                Bounds b = box.bounds;
                if (post.x >= b.min.x && post.x <= b.max.x && post.z >= b.min.z && post.z <= b.max.z)
                    continue;
                zones.Add(b);
            }
            return zones;
        }

        // She aims at a gunner's chest: its body's anchor lies at its hips, below a low wall's top.
        Vector3 AimPoint(GunnerEnemy g)
        {
            Vector3 chest = g.transform.position + new Vector3(0f, kChestHeight, 0f);
            if (!ambush || g.cover == null || g.cover.kind != 0 || !s_OutBeside.Contains(g.state))
                return chest;
            // Out beside its pillar it stops as soon as its gun clears the pillar's edge, its
            // middle still behind it: lying in wait for its step out, she aims at its side that
            // leads, the gun's.
            float side = (g.cover.side == 1 ? g.altGunOffset : g.gunOffset).x;
            Vector3 leading = chest + g.transform.right * Mathf.Sign(side) * kLeadingSide;
            // Walking out with the pillar on its gun's side, its middle clears the edge first.
            Vector3 eye;
            Fighter.View(GameApp.Instance.levelContext, out eye);
            return !Fighter.InSight(eye, leading) && Fighter.InSight(eye, chest) ? chest : leading;
        }
        // Metres from its middle to the part of its body she aims at there (it is 0.6 wide).
        const float kLeadingSide = 0.22f;
        static readonly HashSet<EnemyState> s_OutBeside = new HashSet<EnemyState> {
            GunnerEnemy.MoveToFiringSpotState, GunnerEnemy.StepOutState, GunnerEnemy.PillarBurstState,
        };

        static bool Go(Vector3 to, out Vector3 goal)
        {
            goal = to;
            return true;
        }

        // Her health low or the drill long over its time: the fighter takes them all from here.
        bool Leave(LocalHero hero)
        {
            string why = null;
            if (hero.Health < kHealthFloor * hero.maxHealth)
                why = "her health at " + hero.Health + " of " + hero.maxHealth;
            else if (Time.time - startedAt > GiveUpAfter && (encoreFrom < 0f || Time.time - encoreFrom > kEncore))
                why = "out of time";
            if (why == null)
                return false;
            over = true;
            FlowLog.Write(kTold + "given up (" + why + "), left: " + Left());
            if (ambush)
                StartRetreat(hero);
            return true;
        }

        void StartRetreat(LocalHero hero)
        {
            if (!RetreatPlace(hero))
                return;
            retreating = true;
            FlowLog.Write(kTold + "she leaves the yard for " + StickWalk.Flat(retreatGoal).ToString() + ", her health at " + hero.Health);
        }

        // Stepping into another zone would release the yard's gunners, and so would a while
        // outside the yard's own: she turns back to her stand short of the one and before the
        // other, whatever the fight would have her follow. True while it walks her.
        bool KeepInYard(LocalHero hero, StickWalk thumbs)
        {
            Bounds own = OwnZone();
            Vector3 at = hero.Position;
            if (at.x < own.min.x || at.x > own.max.x || at.z < own.min.z || at.z > own.max.z)
            {
                if (outsideSince < 0f)
                    outsideSince = Time.time;
            }
            else
                outsideSince = -1f;
            bool outside = outsideSince >= 0f && Time.time - outsideSince > kOutsideFor;
            if (!InOtherZone(at, kZoneShort) && !outside)
            {
                turningBack = false;
                return false;
            }
            thumbs.ReleaseAttack();
            if (!turningBack || !thumbs.Walking)
            {
                turningBack = true;
                // Her stand may lie at the yard's edge: back in, she goes a little farther.
                walkGoal = outside ? new Vector3(Mathf.Clamp(at.x, own.min.x + kZoneShort, own.max.x - kZoneShort), at.y,
                                                 Mathf.Clamp(at.z, own.min.z + kZoneShort, own.max.z - kZoneShort))
                                   : post;
                thumbs.WalkTo(walkGoal, 0.5f);
            }
            return true;
        }

        // Out of the yard she runs to the place, then stands there, her fire held.
        bool Retreat(LocalHero hero, StickWalk thumbs)
        {
            thumbs.ReleaseAttack();
            if (StickWalk.Flat(retreatGoal - hero.Position).magnitude <= 0.5f)
            {
                if (thumbs.Walking)
                    thumbs.Stop();
            }
            else if (!thumbs.Walking)
                thumbs.WalkTo(retreatGoal, 0.5f);
            return true;
        }

        // The nearest ground a little inside another zone and clear of the yard's, a straight walk
        // away with no wall on the way: stepping into another zone lets the yard's gunners go at
        // once, before they can follow her out.
        bool RetreatPlace(LocalHero hero)
        {
            Vector3 from = hero.Position;
            Bounds own = OwnZone();
            float best = float.MaxValue;
            foreach (Bounds b in OtherZones())
            {
                Vector3 p = new Vector3(Mathf.Clamp(from.x, b.min.x + kZoneShort, b.max.x - kZoneShort), from.y,
                                        Mathf.Clamp(from.z, b.min.z + kZoneShort, b.max.z - kZoneShort));
                // Inside the yard's zone, or at its edge, her body would keep it: a zone over the
                // yard is met beside the yard's west edge.
                bool nearOwn = p.x > own.min.x - kZoneShort && p.x < own.max.x + kZoneShort
                               && p.z > own.min.z - kZoneShort && p.z < own.max.z + kZoneShort;
                if (nearOwn)
                    p = new Vector3(own.min.x - kZoneShort - 0.5f, from.y, Mathf.Clamp(from.z, b.min.z + kZoneShort, b.max.z - kZoneShort));
                bool inside = p.x > b.min.x + 1f && p.x < b.max.x - 1f && p.z > b.min.z + 1f && p.z < b.max.z - 1f;
                Vector3 d = StickWalk.Flat(p - from);
                RaycastHit hit;
                if (!inside || d.magnitude >= best || Physics.Raycast(from + new Vector3(0f, 0.5f, 0f), d, out hit, d.magnitude, kLevelMask)
                    || !Physics.Raycast(p + new Vector3(0f, 5f, 0f), Vector3.down, out hit, 6f, kLevelMask)
                    || hit.collider.gameObject.layer != LayerNumbers.groundLayer)
                    continue;
                best = d.magnitude;
                retreatGoal = p;
            }
            return best < float.MaxValue;
        }

        string Left()
        {
            var names = new List<string>();
            foreach (EnemyState s in toSee)
                names.Add("see " + Name(s));
            foreach (EnemyState s in toBreak)
                names.Add("cut " + Name(s));
            return names.Count == 0 ? "nothing" : string.Join(", ", names.ToArray());
        }

        // Each gunner's steps: a step seen, and a step left for the hurt state or death (a stagger's
        // or a kill's exit).
        void Track(List<GunnerEnemy> gunners)
        {
            foreach (GunnerEnemy g in gunners)
            {
                EnemyState before;
                if (last.TryGetValue(g, out before) && before == g.state)
                    continue;
                last[g] = g.state;
                if (g.state != null && toSee.Remove(g.state))
                    FlowLog.Write(kTold + "the " + (EnemyType)g.enemyType + " " + g.unitName + " in " + Name(g.state));
                if (before != null && (g.state == Enemy.HurtState || g.state == Enemy.DeadState) && toBreak.Remove(before))
                    FlowLog.Write(kTold + "the " + (EnemyType)g.enemyType + " " + g.unitName + " cut short in " + Name(before)
                                  + (g.state == Enemy.DeadState ? " by its death" : ""));
            }
        }

        // Where she walks round a cover: to a gunner crouched behind a low wall, so that it sees
        // her and stands up to leave; to one back behind its pillar, so that she can hit it there.
        bool Flank(List<GunnerEnemy> live, LocalHero hero, out Vector3 goal)
        {
            goal = Vector3.zero;
            bool standUp = toSee.Contains(GunnerEnemy.StandUpState)
                           && (!toSee.Contains(GunnerEnemy.RiseToPeekState) && !toSee.Contains(GunnerEnemy.RiseToStandState)
                               || Time.time - startedAt > kFlankAfter);
            bool pillar = toBreak.Contains(GunnerEnemy.WaitBehindPillarState);
            foreach (GunnerEnemy g in live)
            {
                CoverPoint c = g.cover;
                if (c == null || !c.HasSpots)
                    continue;
                if (standUp && c.kind == 1 && (g.state == GunnerEnemy.HoldCoverState || g.state == GunnerEnemy.CrouchState
                                               || g.state == GunnerEnemy.DuckFromPeekState || g.state == GunnerEnemy.DuckFromStandState))
                    return Seeing(g.transform.position + new Vector3(0f, g.crouchEyeHeight, 0f), hero, 0.3f, out goal);
                if (pillar && c.kind == 0 && (g.state == GunnerEnemy.StepBackState || g.state == GunnerEnemy.MoveToHiddenSpotState
                                              || g.state == GunnerEnemy.ReloadState || g.state == GunnerEnemy.WaitBehindPillarState))
                    return Seeing(c.hiddenSpot.transform.position + new Vector3(0f, 1.2f, 0f), hero, 1.5f, out goal);
            }
            return false;
        }

        // The standing place nearest her, on rings round the point, from which a line at the height
        // given above her feet meets the point with nothing of the level's between.
        static bool Seeing(Vector3 point, LocalHero hero, float height, out Vector3 goal)
        {
            const int standMask = 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer | 1 << LayerNumbers.groundLayer |
                                  1 << LayerNumbers.worldObjectLayer;
            return NearestOnRings(point, 8f, 14f, 3f, 16, hero, p =>
            {
                RaycastHit hit;
                return Physics.Raycast(p + new Vector3(0f, 5f, 0f), Vector3.down, out hit, 6f, standMask)
                       && hit.collider.gameObject.layer == LayerNumbers.groundLayer
                       && Fighter.InSight(p + new Vector3(0f, height, 0f), point);
            }, out goal);
        }

        public static GunnerEnemy Nearest(List<GunnerEnemy> gunners, Vector3 from, System.Predicate<GunnerEnemy> which)
        {
            return (GunnerEnemy)Fighter.Nearest(Which(gunners, which), from);
        }

        static IEnumerable<Enemy> Which(List<GunnerEnemy> gunners, System.Predicate<GunnerEnemy> which)
        {
            foreach (GunnerEnemy g in gunners)
                if (which(g))
                    yield return g;
        }
    }
}
