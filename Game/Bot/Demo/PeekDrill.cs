using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The peek leg's fire discipline in Area1's cover yard (setting demo.battle.cover 3). A gunner
    // crouched behind a low wall rises to peek only when the wall hides her from its crouched eyes
    // and not from its peeking ones. The yard's west wall is 1 m high, so that holds for a player
    // due east of it, more than 6 m away; the east wall, 1.2 m high, hides her from both. So she
    // takes her stand east of the west wall and fires only at a gunner caught in a step still to be
    // cut short, once its stagger is due, and at a gunner in the open, so that it goes to cover (one
    // whose nearest free cover is the west wall first). While a gunner at the west wall ducks,
    // crouches and holds cover she keeps her sights on it, her fire held, so that her first shot
    // meets its rise to peek. Its burst over the wall is cut only after that rise: a hit in the burst
    // sends it on to another burst, past the rise. Each step cut short is a flow line. The steps
    // done, she worn down or out of time, she leaves the yard for the zone beside it, which lets
    // its gunners go.
    sealed class PeekDrill : IYardDrill
    {
        public const string PeekShot = "Area1-GunnerPeek.png";
        const string kTold = "gunners: peek: ";
        const string kWestWall = "WestWallCover";
        // Her stand, 8 m east of the west wall (x -2.25 to -1.75, z -26.75 to -23.25), level with
        // the middle of its spots' line: from every spot on it the rays to her feet cross the wall.
        static readonly Vector3 kStand = new Vector3(5f, 0f, -25f);
        const float kStandReach = 0.5f;
        // Inside the boss's zone, 2 m past its east edge (x -8) and clear of the yard's (x 0.5), by
        // a turn north of the west wall: the way in at the zone's edge is at z -17.5.
        static readonly Vector3 kLeaveTo = new Vector3(-10f, 0f, -17.5f);
        static readonly Vector3 kLeaveBy = new Vector3(-5f, 0f, -17.5f);
        const float kChestHeight = 1.35f;
        const float kGiveUpAfter = 150f;
        const float kHealthFloor = 0.4f;
        // Shield points above which a hit of hers cannot pass through to the gunner's health.
        const int kSafeShield = 50;

        readonly HashSet<EnemyState> toCut = new HashSet<EnemyState> {
            GunnerEnemy.RiseToPeekState, GunnerEnemy.PeekBurstState, GunnerEnemy.DuckFromStandState,
            GunnerEnemy.MoveToFiringSpotState, GunnerEnemy.MoveToHiddenSpotState, GunnerEnemy.StepOutState,
        };
        // The steps at the west wall before its rise to peek, through which she waits.
        static readonly HashSet<EnemyState> s_BeforeRise = new HashSet<EnemyState> {
            GunnerEnemy.RunToCoverState, GunnerEnemy.PeekBurstState, GunnerEnemy.DuckFromPeekState,
            GunnerEnemy.CrouchState, GunnerEnemy.HoldCoverState,
        };

        float startedAt = -1f;
        bool over;

        public bool Steer(Fighter fighter, StickWalk thumbs)
        {
            LocalHero hero;
            List<GunnerEnemy> gunners = CoverDrill.Gunners(fighter, out hero);
            if (gunners == null || !hero.CanAct())
                return false;
            gunners.ForEach(Track);
            List<GunnerEnemy> live = gunners.FindAll(g => g.transform != null && g.IsTargetable());
            if (live.Count == 0)
                return false;
            if (over)
                return Leave(hero, thumbs);
            if (startedAt < 0f)
            {
                startedAt = Time.time;
                FlowLog.Write(kTold + "her stand east of the west low wall");
            }
            string why = toCut.Count == 0 ? "every step cut short"
                         : hero.Health < kHealthFloor * hero.maxHealth ? "her health at " + hero.Health + " of " + hero.maxHealth
                         : Time.time - startedAt > kGiveUpAfter ? "out of time, left: " + Left() : null;
            if (why != null)
            {
                over = true;
                FlowLog.Write(kTold + "over (" + why + "): she leaves the yard, her health at " + hero.Health);
                return Leave(hero, thumbs);
            }
            GunnerEnemy atWall = live.Find(g => AtWestWall(g) && s_BeforeRise.Contains(g.state));
            Vector3 stand = new Vector3(kStand.x, hero.Position.y, kStand.z);
            if (StickWalk.Flat(stand - hero.Position).magnitude > kStandReach)
            {
                thumbs.ReleaseAttack();
                if (!thumbs.Walking)
                    thumbs.WalkTo(stand, kStandReach * 0.5f);
                return true;
            }
            if (thumbs.Walking)
                thumbs.Stop();
            Vector3 eye;
            Fighter.View(GameApp.Instance.levelContext, out eye);
            GunnerEnemy cut = CoverDrill.Nearest(live, hero.Position, g => toCut.Contains(g.state) && g.staggerTimer.IsReady() && !Withheld(g)
                                                            && Fighter.InSight(eye, AimPoint(g)));
            if (cut != null)
                return Fire(cut, thumbs, true);
            // A gunner bursting over a low wall may duck next, a step too short for a shot begun
            // elsewhere: she keeps it in her sights, her fire held, while its shield is down.
            GunnerEnemy ducking = toCut.Contains(GunnerEnemy.DuckFromStandState)
                                  ? CoverDrill.Nearest(live, hero.Position, g => g.state == GunnerEnemy.StandBurstState && g.ValuePool <= 0
                                                                      && Fighter.InSight(eye, AimPoint(g)))
                                  : null;
            if (ducking != null)
                return Fire(ducking, thumbs, false);
            // A shield takes a hit whole, without a stagger: she wears down the shield of the gunner
            // at the wall while it is too strong for a hit to pass through.
            if (atWall != null && Fighter.InSight(eye, AimPoint(atWall)))
                return Fire(atWall, thumbs, atWall.valueRegen <= 0 && atWall.ValuePool > kSafeShield);
            // A shield that does not grow back is worn down ahead of the steps to cut short.
            GunnerEnemy shielded = CoverDrill.Nearest(live, hero.Position, g => g.valueRegen <= 0 && g.ValuePool > 0 && Fighter.InSight(eye, AimPoint(g)));
            if (shielded != null)
                return Fire(shielded, thumbs, true);
            GunnerEnemy open = CoverDrill.Nearest(live, hero.Position, g => InTheOpen(g) && g.staggerTimer.IsReady() && Fighter.InSight(eye, AimPoint(g)));
            GunnerEnemy towardsWall = open == null ? null : CoverDrill.Nearest(live, hero.Position, g => InTheOpen(g) && g.staggerTimer.IsReady()
                                                                                        && NearestFreeCover(g) == kWestWall
                                                                                        && Fighter.InSight(eye, AimPoint(g)));
            if (towardsWall != null || open != null)
                return Fire(towardsWall ?? open, thumbs, true);
            // Nothing to fire at: her sights on the nearest gunner in view, her fire held.
            GunnerEnemy watched = CoverDrill.Nearest(live, hero.Position, g => Fighter.InSight(eye, AimPoint(g)));
            if (watched != null)
                return Fire(watched, thumbs, false);
            thumbs.ReleaseAttack();
            return true;
        }

        // Out of the yard she runs into the zone beside its west edge, which lets the yard's gunners
        // go at once, before they can follow her out; there she stands, her fire held.
        static bool Leave(LocalHero hero, StickWalk thumbs)
        {
            thumbs.ReleaseAttack();
            Vector3 goal = new Vector3(kLeaveTo.x, hero.Position.y, kLeaveTo.z);
            if (StickWalk.Flat(goal - hero.Position).magnitude <= kStandReach)
            {
                if (thumbs.Walking)
                    thumbs.Stop();
            }
            else if (!thumbs.Walking)
                thumbs.WalkAlong(new[] { new Vector3(kLeaveBy.x, hero.Position.y, kLeaveBy.z), goal }, kStandReach * 0.5f);
            return true;
        }

        // A hit in the burst over the west wall would send the gunner on to its next burst, past the
        // rise to peek still to be met.
        bool Withheld(GunnerEnemy g)
        {
            return g.state == GunnerEnemy.PeekBurstState && toCut.Contains(GunnerEnemy.RiseToPeekState) && AtWestWall(g);
        }

        static bool AtWestWall(GunnerEnemy g)
        {
            return g.cover != null && g.cover.name == kWestWall;
        }

        static bool InTheOpen(GunnerEnemy g)
        {
            return g.cover == null && g.state != GunnerEnemy.RunToCoverState && g.state != Enemy.HurtState;
        }

        // The cover a hit would send the gunner to, as its search goes, by distance only: the nearest
        // free one within its search radius.
        static string NearestFreeCover(GunnerEnemy g)
        {
            string best = null;
            float nearest = g.paramC49 * g.paramC49;
            foreach (GameObject o in GameObject.FindGameObjectsWithTag(GameLiterals.Tags.Cover))
            {
                var c = o.GetComponent<CoverPoint>();
                float d = (o.transform.position - g.transform.position).sqrMagnitude;
                if (c == null || c.occupied || !c.HasSpots || d >= nearest)
                    continue;
                nearest = d;
                best = o.name;
            }
            return best;
        }

        static bool Fire(GunnerEnemy g, StickWalk thumbs, bool firing)
        {
            if (firing)
                thumbs.HoldAttack();
            else
                thumbs.ReleaseAttack();
            Fighter.AimAt(thumbs, AimPoint(g));
            return true;
        }

        static Vector3 AimPoint(GunnerEnemy g)
        {
            return g.transform.position + new Vector3(0f, kChestHeight, 0f);
        }

        // Each gunner's last step, and whether a rise to peek has been told.
        readonly Dictionary<GunnerEnemy, EnemyState> last = new Dictionary<GunnerEnemy, EnemyState>();
        bool risen;

        void Track(GunnerEnemy g)
        {
            EnemyState before;
            if (last.TryGetValue(g, out before) && before == g.state)
                return;
            last[g] = g.state;
            if (g.state == GunnerEnemy.RiseToPeekState && !risen)
            {
                risen = true;
                Application.CaptureScreenshot(PeekShot);
                FlowLog.Write(kTold + "the " + (EnemyType)g.enemyType + " " + g.unitName + " rises to peek over " + g.cover.name
                              + ": " + PeekShot + " shows it over the wall");
            }
            if (before != null && (g.state == Enemy.HurtState || g.state == Enemy.DeadState) && toCut.Remove(before))
                FlowLog.Write(kTold + "the " + (EnemyType)g.enemyType + " " + g.unitName + " cut short in " + CoverDrill.Name(before)
                              + (g.state == Enemy.DeadState ? " by its death" : "") + ", " + (g.cover != null ? "at " + g.cover.name : "in the open"));
        }

        string Left()
        {
            var names = new List<string>();
            foreach (EnemyState s in toCut)
                names.Add(CoverDrill.Name(s));
            return string.Join(", ", names.ToArray());
        }
    }
}
