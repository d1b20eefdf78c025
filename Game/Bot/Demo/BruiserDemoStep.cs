using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The boss leg's fight with Area1's bruiser (setting demo.boss 1), after its input file has
    // learned Frost Rounds and before it walks her into the encounter: taps in the skill tree put
    // the drone's points into tier 0, which opens tier 1, and learn the Field Mender there
    // (SummonTreeTaps). Once the fight is released she keeps her distance as a wary player does:
    // she walks out beyond the bruiser's middle range until it leaps onto her, then stands in its
    // middle range until it has charged her and fired a whole salvo, the mender placed by its HUD
    // button ahead of her, in the way of its charges and leaps; under a salvo she stands by the
    // mender until a burning patch its rockets leave round her burns it. Then she fights it at close
    // quarters until it falls. Whatever it does, she holds her fire through its attacks, so that
    // her hits' hurt reactions do not cut them short, and fires in the pauses between. Each attack
    // it begins is a flow line; its take-off and its grey body are photographed.
    public sealed class BruiserDemoStep : MonoBehaviour
    {
        public const string LeapShot = "BossBruiser-leap.png";
        public const string DeadShot = "BossBruiser-dead.png";
        const string kLog = "boss: ";
        // The mender's skill, learned in tier 1's second place.
        const short kMenderSkill = 1023;
        // Frost Rounds, which the input file's taps learn first.
        const short kFrostRounds = 1060;
        // Metres to the bruiser: beyond its middle range (22) with a margin, inside it, and the
        // farthest the middle stand may be before she walks nearer.
        const float kFar = 26f;
        const float kMiddle = 15f;
        const float kMiddleNear = 11f;
        const float kMiddleFar = 19f;
        const float kSpotReach = 1.5f;
        // Metres she stands off at close quarters: within reach of its strikes.
        const float kCloseQuarters = 5f;
        // Metres from the bruiser within which its blows reach.
        const float kBlowReach = 8f;
        // Metres from the mender she stands at under a salvo: its rockets burst on her and the
        // patches they leave, 3 m wide, reach the mender too.
        const float kBesideMender = 1.2f;
        const float kBesideReach = 0.5f;
        // Game seconds of a volley, and from one to the next: a little over the bruiser's 2.5 s
        // between hurt reactions.
        const float kVolleySeconds = 0.4f;
        const float kVolleyInterval = 2.7f;
        // Game seconds the fight at range may take before she closes in, and the close quarters
        // before the step gives up.
        const float kRangeSeconds = 150f;
        const float kCloseSeconds = 160f;

        // Where she may stand: inside the boss zone (beyond it the bruiser would be let go), clear
        // of the level's portal in the south-west corner, its chest and the villager.
        static readonly Vector3[] kSpots = {
            new Vector3(-16f, 0f, 24f), new Vector3(-22f, 0f, 12f), new Vector3(-14f, 0f, 2f),
            new Vector3(-24f, 0f, -2f), new Vector3(-14f, 0f, -22f),
        };
        static readonly Vector3 kZoneMin = new Vector3(-26f, 0f, -24f);
        static readonly Vector3 kZoneMax = new Vector3(-12f, 0f, 25f);

        StickWalk thumbs;
        SummonTreeTaps taps;
        Fighter fighter;
        BruiserBoss boss;
        EnemyState told;
        int phaseTold;
        float fightFrom;
        // What the bruiser was seen doing to her, and whether its blows met the mender.
        bool leapSeen, chargeSeen, salvoDone, doubleSeen, tauntSeen;
        bool menderHit, menderBurned;
        int menderHealth;
        SupportSummon mender;
        readonly BossTelling telling = new BossTelling(kLog);

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoBoss, "0") == "1"; }
        }

        void Start()
        {
            if (!Enabled)
            {
                enabled = false;
                return;
            }
            thumbs = gameObject.AddComponent<StickWalk>();
            taps = new SummonTreeTaps(kLog, thumbs);
            StartCoroutine(Play());
        }

        static LocalHero Hero { get { return StickWalk.Hero(); } }

        // The mender's skill: tier 0 holds six points with the drone's five, which opens tier 1.
        static readonly SummonTreeTaps.Step[] kPlan = {
            new SummonTreeTaps.Step("Tree/T0C0", "First/Option0", 5, 1020),
            new SummonTreeTaps.Step("Tree/T1C1", "Second/Option1", 1, kMenderSkill),
        };

        IEnumerator Play()
        {
            // The input file's visit to the tree first: Frost Rounds learned, the tree closed.
            while (Hero == null || SkillTreePanel.instance != null || !SummonTreeTaps.Learned(GameApp.Instance.playerData.skillTree, kFrostRounds))
                yield return null;
            for (int i = 0; i < 20; ++i)
                yield return null;
            IEnumerator learn = taps.Learn(kPlan, 0);
            while (learn.MoveNext())
                yield return learn.Current;
            if (taps.failed)
                yield break;
            FlowLog.Write(kLog + "the mender learned; the walk into the encounter next");

            // The input file walks her in; the introduction plays with her controls locked.
            EncounterDirector director = null;
            while ((director = EncounterDirector.Current) == null || director.current != EncounterDirector.FightState
                   || (boss = FindBruiser()) == null)
                yield return null;
            fightFrom = Time.time;
            fighter = new Fighter(thumbs, kLog, true, kCloseQuarters);
            FlowLog.Write(kLog + "released: she keeps her distance, " + Distance().ToString("0.0") + " m from the bruiser");

            IEnumerator range = KeepDistance();
            while (range.MoveNext())
                yield return range.Current;
            FlowLog.Write(kLog + "at close quarters" + Since() + ": the leap " + Seen(leapSeen) + ", the charge " + Seen(chargeSeen)
                          + ", a whole salvo " + Seen(salvoDone) + ", the mender " + (menderHit ? "hit" : "unhit")
                          + (menderBurned ? " and burned" : " and unburned")
                          + "; the hero at " + Hero.Health + " of " + Hero.maxHealth);

            float since = Time.time, volleyAt = -kVolleyInterval;
            while (BossTelling.Fighting(boss))
            {
                if (Hero == null || !Hero.CanAct())
                {
                    fighter.Stop();
                    yield return null;
                    continue;
                }
                // In volleys a hurt reaction apart: each meets one, so that the second phase
                // comes at the first below 60 %, before her fire has worn it down.
                bool mayFire = MayFire(boss.state);
                if (mayFire && Time.time - volleyAt > kVolleyInterval)
                    volleyAt = Time.time;
                fighter.HoldingFire = !mayFire || Time.time - volleyAt > kVolleySeconds;
                fighter.Fight(float.MaxValue, boss.GroupId);
                if (Time.time - since > kCloseSeconds)
                {
                    FlowLog.Write(kLog + "failed: the bruiser still stands at " + BossTelling.Percent(boss) + " %");
                    yield break;
                }
                yield return null;
            }
            fighter.Stop();
            FlowLog.Write(kLog + "the bruiser is down" + Since() + ": its two strikes " + Seen(doubleSeen) + ", a taunt " + Seen(tauntSeen)
                          + "; the hero at " + Hero.Health + " of " + Hero.maxHealth);
            since = Time.time;
            while (boss.state != Enemy.RemovedState && Time.time - since < 10f)
                yield return null;
            IEnumerator look = taps.Face(boss.transform.position, 0f);
            while (look.MoveNext())
                yield return look.Current;
            for (int i = 0; i < 20; ++i)
                yield return null;
            Application.CaptureScreenshot(DeadShot);
            FlowLog.Write(kLog + DeadShot + " shows its grey body");
        }

        // Far until it has leapt, then in its middle range until it has charged and fired a whole
        // salvo; she walks, stands and turns to it, and never fires.
        IEnumerator KeepDistance()
        {
            Vector3 spot = Vector3.zero;
            float since = Time.time;
            while (BossTelling.Fighting(boss) && !(leapSeen && chargeSeen && salvoDone) && Time.time - since < kRangeSeconds)
            {
                LocalHero hero = Hero;
                if (hero == null || !hero.CanAct())
                {
                    thumbs.Stop();
                    yield return null;
                    continue;
                }
                bool far = !leapSeen;
                // Under its rockets, once the mender stands, she stands by it.
                Vector3 beside;
                if (BesideMender(hero, out beside))
                {
                    if (StickWalk.Flat(hero.Position - beside).magnitude > kBesideReach)
                    {
                        if (!thumbs.Walking || StickWalk.Flat(spot - beside).magnitude > kBesideReach)
                        {
                            spot = beside;
                            thumbs.WalkTo(spot, kBesideReach * 0.5f);
                        }
                    }
                    else
                    {
                        if (thumbs.Walking)
                            thumbs.Stop();
                        Look();
                    }
                    yield return null;
                    continue;
                }
                // Through its attacks she stands and watches it come: its blows and rockets meet
                // her and the mender. A walk goes on while its end still lies in the band; the
                // bruiser moves too.
                bool watching = !MayFire(boss.state);
                if (watching && thumbs.Walking)
                    thumbs.Stop();
                bool stays = watching || (thumbs.Walking ? InBand(spot, far) : InBand(hero.Position, far));
                if (!stays)
                {
                    spot = far ? FarthestSpot(thumbs.Stuck ? spot : Vector3.zero) : MiddleSpot();
                    thumbs.WalkTo(spot, kSpotReach);
                }
                if (!thumbs.Walking)
                {
                    // Standing: the mender 3 m ahead of her, in the way of its charges and
                    // leaps, once its skill is ready; else her view on it.
                    if (MenderWanted())
                    {
                        IEnumerator place = taps.Place(MenderButton(), "summon 1 placed", "the mender", boss.transform.position, 0f, false);
                        while (place.MoveNext())
                            yield return place.Current;
                        mender = SummonTreeTaps.InPlay<SupportSummon>();
                        menderHealth = mender == null ? 0 : Vitals(mender);
                    }
                    else
                        Look();
                }
                yield return null;
            }
            thumbs.Stop();
            if (!(leapSeen && chargeSeen && salvoDone))
                FlowLog.Write(kLog + "no more waiting at range after " + kRangeSeconds + " s");
        }

        // While the bruiser readies, fires or ends a salvo and the mender stands, until a patch has
        // burned it: the spot by the mender on her side.
        bool BesideMender(LocalHero hero, out Vector3 beside)
        {
            beside = Vector3.zero;
            EnemyState s = boss.state;
            if (menderBurned || mender == null || !mender.IsInPlay()
                || (s != BruiserBoss.SalvoPrepareState && s != BruiserBoss.SalvoState && s != BruiserBoss.SalvoFinishState))
                return false;
            Vector3 from = mender.transform.position;
            Vector3 away = StickWalk.Flat(hero.Position - from);
            if (away.sqrMagnitude < 0.01f)
                away = StickWalk.Flat(from - boss.transform.position);
            beside = from + away.normalized * kBesideMender;
            beside.y = hero.Position.y;
            return true;
        }

        // Whether a point lies beyond the middle range, or within the middle stand's band.
        bool InBand(Vector3 p, bool far)
        {
            float d = StickWalk.Flat(p - boss.transform.position).magnitude;
            return far ? d > kFar - 2f : d > kMiddleNear && d < kMiddleFar;
        }

        bool MenderWanted()
        {
            if (SummonTreeTaps.InPlay<SupportSummon>() != null)
                return false;
            SkillHudButton hud = MenderHud();
            return hud != null && hud.skill != null && hud.skill.IsReady();
        }

        void Look()
        {
            Vector3 eye;
            HeroCamera view = Fighter.View(GameApp.Instance.levelContext, out eye);
            if (view == null)
                return;
            float pitch;
            float yaw = Fighter.TurnTowards(view.yaw, view.pitch, eye, boss.GetEffectAnchorPosition(), 180f, out pitch);
            thumbs.Aim(yaw - view.yaw, Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
        }

        // The spot farthest from the bruiser, other than one she was stuck on the way to.
        Vector3 FarthestSpot(Vector3 stuckOn)
        {
            Vector3 best = Vector3.zero;
            float bestDistance = -1f;
            foreach (Vector3 s in kSpots)
            {
                float d = StickWalk.Flat(s - boss.transform.position).sqrMagnitude;
                if (d > bestDistance && StickWalk.Flat(s - stuckOn).sqrMagnitude > 1f)
                {
                    best = s;
                    bestDistance = d;
                }
            }
            best.y = Hero.Position.y;
            return best;
        }

        // A point on her side of the bruiser in its middle range, kept inside the zone; when the
        // zone has no room there, the spot whose distance comes nearest the middle stand's.
        Vector3 MiddleSpot()
        {
            Vector3 from = boss.transform.position;
            Vector3 away = StickWalk.Flat(Hero.Position - from);
            if (away.sqrMagnitude < 0.01f)
                away = Vector3.forward;
            Vector3 p = from + away.normalized * kMiddle;
            p.x = Mathf.Clamp(p.x, kZoneMin.x, kZoneMax.x);
            p.z = Mathf.Clamp(p.z, kZoneMin.z, kZoneMax.z);
            float d = StickWalk.Flat(p - from).magnitude;
            if (d < kMiddleNear + 1f || d > kMiddleFar - 1f)
            {
                foreach (Vector3 s in kSpots)
                    if (Mathf.Abs(StickWalk.Flat(s - from).magnitude - kMiddle) < Mathf.Abs(d - kMiddle))
                    {
                        p = s;
                        d = StickWalk.Flat(s - from).magnitude;
                    }
            }
            p.y = Hero.Position.y;
            return p;
        }

        float Distance()
        {
            LocalHero hero = Hero;
            return hero == null || boss == null ? 0f : StickWalk.Flat(boss.transform.position - hero.Position).magnitude;
        }

        // Her fire would cut its attacks short: she fires only while it stands, chases or reels.
        static bool MayFire(EnemyState s)
        {
            return s == Enemy.CombatReadyState || s == Enemy.ChaseState || s == Enemy.HurtState;
        }

        SkillHudButton MenderHud()
        {
            foreach (SkillHudButton hud in new SkillHudButton[] { SkillHudButtonA.instance, SkillHudButtonB.instance })
                if (hud != null && hud.skill != null && hud.skill.skillId == kMenderSkill)
                    return hud;
            return null;
        }

        GameObject MenderButton()
        {
            SkillHudButton hud = MenderHud();
            return hud == null ? null : hud.gameObject;
        }

        internal static BruiserBoss FindBruiser()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context != null)
                foreach (Enemy e in context.enemies.Values)
                    if (e is BruiserBoss)
                        return (BruiserBoss)e;
            return null;
        }

        // Every frame: the bruiser's attacks as they begin, its phase, the mender's wounds and the
        // landing's shot.
        void Update()
        {
            telling.Shoot();
            if (boss == null)
                return;
            if (boss.state != told)
            {
                told = boss.state;
                string what = BossTelling.Name(kStates, told);
                if (what != null)
                    FlowLog.Write(kLog + "the bruiser " + what + " at " + BossTelling.Percent(boss) + " %, " + Distance().ToString("0.0") + " m from her"
                                  + (mender == null || Hero == null ? "" : ", the mender " + Metres(mender.transform.position, boss.transform.position)
                                                                           + " m from it and " + Metres(mender.transform.position, Hero.Position) + " m from her")
                                  + (Hero == null ? "" : ", the hero at " + Hero.Health) + Since());
                leapSeen |= told == BruiserBoss.LeapLandingState;
                chargeSeen |= told == BruiserBoss.ChargeRecoverState;
                salvoDone |= told == BruiserBoss.SalvoFinishState;
                doubleSeen |= told == BruiserBoss.DoubleStrikeState;
                tauntSeen |= told == BruiserBoss.TauntState;
                // From afar, as it crouches: landed, it stands on her and fills her view.
                if (told == BruiserBoss.LeapTakeoffState && !leapSeen)
                    telling.ShootIn(LeapShot, 0.7f, "the bruiser taking off at her");
            }
            if (boss.phase != phaseTold)
            {
                phaseTold = boss.phase;
                FlowLog.Write(kLog + "the bruiser in phase " + phaseTold + " at " + BossTelling.Percent(boss) + " %" + Since());
            }
            if (mender != null && Vitals(mender) < menderHealth)
            {
                if (!menderBurned)
                    menderBurned = BurnTold();
                // Its blows reach the mender within a few metres; what else wears it is not told.
                EnemyState s = boss.state;
                bool blow = s == BruiserBoss.DoubleStrikeState || s == BruiserBoss.HeavyStrikeState || s == BruiserBoss.ChargeState
                            || s == BruiserBoss.LeapLandingState;
                if (blow && StickWalk.Flat(mender.transform.position - boss.transform.position).magnitude < kBlowReach)
                {
                    FlowLog.Write(kLog + "the mender takes " + (menderHealth - Vitals(mender)) + " as the bruiser " + BossTelling.Name(kStates, s) + ", "
                                  + Vitals(mender) + " left" + Since());
                    menderHit = true;
                }
                menderHealth = Vitals(mender);
            }
            if (mender != null && !mender.IsInPlay())
                mender = null;
        }

        // The game tells a patch's burn of the mender (summon 1) as it hurts it.
        const string kMenderBurned = "ordnance: the burning patch burns summon 1 for ";

        static bool BurnTold()
        {
            foreach (string line in FlowLog.Recent)
                if (line.StartsWith(kMenderBurned, System.StringComparison.Ordinal))
                    return true;
            return false;
        }

        string Since()
        {
            return " (" + (Time.time - fightFrom).ToString("0") + " s in, frame " + Time.frameCount + ")";
        }

        static string Metres(Vector3 a, Vector3 b)
        {
            return StickWalk.Flat(a - b).magnitude.ToString("0.0");
        }

        static string Seen(bool seen)
        {
            return seen ? "seen" : "unseen";
        }

        // Health and shield together: a summon's shield takes a blow first.
        static int Vitals(GameUnit u) { return u.Health + u.ValuePool; }

        // The states told: each attack's steps, the chase, the taunt and the fall.
        static readonly KeyValuePair<EnemyState, string>[] kStates = {
            new KeyValuePair<EnemyState, string>(Enemy.ChaseState, "chases her"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.DoubleStrikeState, "strikes twice"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.HeavyStrikeState, "strikes heavily"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.ChargePrepareState, "readies its charge"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.ChargeState, "charges"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.ChargeRecoverState, "recovers from its charge"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.SalvoPrepareState, "readies a rocket salvo"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.SalvoState, "fires its rockets"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.SalvoFinishState, "ends its salvo"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.LeapTakeoffState, "takes off"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.LeapFlightState, "leaps at her"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.LeapLandingState, "lands"),
            new KeyValuePair<EnemyState, string>(BruiserBoss.TauntState, "taunts her"),
            new KeyValuePair<EnemyState, string>(Enemy.DeadState, "falls"),
        };
    }
}
