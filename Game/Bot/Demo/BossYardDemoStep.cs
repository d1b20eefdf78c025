using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The bosses leg in the boss yard (setting demo.bosses 1): once the yard's two bosses are in
    // play, dormant, the hero walks into the encounter's trigger by the thumbs; through the
    // introduction (her controls locked) the step only watches, then she fights as a player's thumbs
    // do (Fighter), the mech while the gunner boss is spared, the gunner boss otherwise, until both
    // are down (each state waited for, whatever the fight's course), standing in the mech's beams'
    // line as each comes until one has met her, and walks out
    // through the yard's portal, saying yes to its question (HubDemoWalk). Each boss's phases and
    // attacks are flow lines as they begin; the introduction, a beam, the gunner's fight and the
    // cleared yard are photographed (BossYard-*.png).
    public sealed class BossYardDemoStep : HubDemoWalk
    {
        public const string Level = "BossYard";
        const string kTrigger = "BossArea";
        const string kPortal = "WorldPortal";
        // The yard's bundle zone, in which its bosses come in play.
        const string kYard = "YardZone";
        const string kTold = "bosses: ";
        // Metres she fires from: out of the mech's stomp, whose knock-back would keep her from firing.
        const float kStandOff = 15f;
        // Game seconds from a sight to its shot.
        const float kShotDelay = 1f;

        // Set once both bosses are down and the walk out begins: the hub's walk in does not come again.
        public static bool Left;

        Fighter fighter;
        bool introSeen, fightSeen, fightOver;
        bool beamShot, gunnerShot;
        readonly BossTelling telling = new BossTelling(kTold);
        const string kShows = "the yard";
        MechBoss mech;
        GunnerBoss gunner;
        EnemyState mechState, gunnerState;
        int mechPhase, gunnerPhase;
        bool berserkTold, burstSeen, pauseSeen, beamWalked, beamHurt, beamMet;
        // The first beam's hit timer's start as the beams came on.
        float beamContact;
        readonly HashSet<EnemyState> mechShown = new HashSet<EnemyState> {
            MechBoss.GunBurstState, MechBoss.MissileAimState, MechBoss.StompState, MechBoss.BarrageFireState,
        };
        Vector3 beamGoal;
        // Her health and shield together, a frame ago.
        int heroHealth = -1;
        float fightFrom;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoBosses, "0") == "1"; }
        }

        protected override bool On { get { return Enabled; } }

        protected override string Line
        {
            get { return fightOver ? kTold + "walking out through the yard's portal" : kTold + "walking into the yard's encounter"; }
        }

        // The encounter's trigger, and once both bosses are down the portal.
        protected override GameObject Target()
        {
            return GameObject.Find(fightOver ? kPortal : kTrigger);
        }

        // Into the trigger's middle: its box is only 4 m deep.
        protected override float Reach(GameObject target)
        {
            return target.GetComponent<ScenePortalZone>() != null ? PlaceReach : 0.5f;
        }

        // Out of the fight by way of the yard's middle, south of its rocks.
        protected override Vector3[] Way(Vector3 from, Vector3 to)
        {
            if (!fightOver || from.z < kMiddle.z)
                return base.Way(from, to);
            return new[] { new Vector3(kMiddle.x, from.y, kMiddle.z), to };
        }

        static readonly Vector3 kMiddle = new Vector3(0f, 0f, -10f);

        protected override bool Busy()
        {
            telling.Shoot();
            // The bosses come in play as she walks into the yard: she waits there for both.
            if (!fightOver && !Find())
            {
                if (!InYard())
                    return false;
                Thumbs.Stop();
                return true;
            }
            WorldState world = GameApp.Instance.worldState;
            if (fightOver || mech == null || gunner == null || world == null || world.EncounterPhase == 0)
                return false;
            Watch();
            EncounterDirector director = EncounterDirector.Current;
            if (!fightSeen && (director == null || director.current != EncounterDirector.FightState))
            {
                if (!introSeen)
                {
                    introSeen = true;
                    Thumbs.Stop();
                    FlowLog.Write(kTold + "the encounter begins");
                    telling.ShootIn("BossYard-intro.png", 2f, kShows);
                }
                return true;
            }
            if (!fightSeen)
            {
                fightSeen = true;
                fighter = new Fighter(Thumbs, kTold, true, kStandOff);
                fightFrom = Time.time;
                FlowLog.Write(kTold + "released: the fight");
            }
            if (BossTelling.Fighting(mech) || BossTelling.Fighting(gunner))
            {
                // While the mech answers a step of its health with its beams she holds her fire on
                // it, and below a fifth of its health until it has turned berserk: the beams run
                // their course, and the last, below a fifth, turns it berserk.
                bool beaming = BossTelling.Fighting(mech) && !mech.isBerserk
                               && (mech.state == MechBoss.BeamState || mech.Health < mech.maxHealth * mech.lowHealthFraction);
                // The gunner boss is left alone until a barrage of its first phase has paused
                // between its repetitions, then not while it strafes, nor in its second phase until
                // its first cannon burst is over: her hits' hurt reactions would cut each short, and
                // a strafe's end is where its barrages, volleys and bursts begin. Meanwhile she
                // fights the mech.
                pauseSeen |= gunner.state == GunnerBoss.BarragePauseState;
                burstSeen |= gunner.state == GunnerBoss.HolsterState;
                bool gunnerSpared = !pauseSeen || gunner.phase == 1 && !burstSeen || HoldsFire(gunner.state, burstSeen);
                // The mech likewise until it has shown its gun, missiles, stomp and shells: fought
                // from the start, it falls before it ever turns to some of them.
                mechShown.Remove(mech.state);
                // Waiting for that burst she fires at nothing: the gunner boss may stand in the
                // mech's line.
                bool burstDue = BossTelling.Fighting(gunner) && pauseSeen && gunner.phase == 1 && !burstSeen;
                // Until its beam has met her, each beam of the mech comes first: she runs into its
                // line and stands in it, whatever the other boss does, so that the meeting waits on
                // no turn of the fight.
                if (!beamMet && BossTelling.Fighting(mech) && mech.state == MechBoss.BeamState && !mech.beamsDone)
                    StandInBeam();
                else if (BossTelling.Fighting(gunner) && !gunnerSpared)
                    fighter.Fight(float.MaxValue, gunner.GroupId);
                else if (BossTelling.Fighting(mech) && !beaming && mechShown.Count == 0 && !burstDue)
                    fighter.Fight(float.MaxValue, mech.GroupId);
                else
                {
                    Thumbs.ReleaseAttack();
                    if (!BossTelling.Fighting(mech) || !beaming)
                        Thumbs.Stop();
                }
                WatchBeamMeeting();
                if (!gunnerShot && fighter.Foe == gunner && gunner.state != Enemy.CombatReadyState)
                {
                    gunnerShot = true;
                    telling.ShootIn("BossYard-gunner.png", kShotDelay, kShows);
                }
                return true;
            }
            fightOver = true;
            Left = true;
            fighter.Stop();
            FlowLog.Write(kTold + "the mech and the gunner boss are down" + Since() + ", the hero at " + HeroHealth());
            telling.ShootIn("BossYard-cleared.png", kShotDelay, kShows);
            return false;
        }

        static bool InYard()
        {
            GameObject zone = GameObject.Find(kYard);
            Collider box = zone == null ? null : zone.GetComponent<Collider>();
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (box == null || hero == null)
                return false;
            Bounds b = box.bounds;
            Vector3 p = hero.Position;
            return p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
        }

        // The two bosses of the yard, once both are in play.
        bool Find()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return false;
            foreach (Enemy e in context.enemies.Values)
            {
                if (e is MechBoss)
                    mech = (MechBoss)e;
                else if (e is GunnerBoss)
                    gunner = (GunnerBoss)e;
            }
            return mech != null && gunner != null;
        }

        // Each boss's state as it begins, its phase and the mech's berserk, told once each.
        void Watch()
        {
            if (mech.state != mechState)
            {
                mechState = mech.state;
                string what = BossTelling.Name(MechStates, mechState);
                if (what != null)
                    FlowLog.Write(kTold + "the mech " + what + " at " + BossTelling.Percent(mech) + " %"
                                  + (mechState == MechBoss.BeamState ? ", mode " + mech.leapMode : "") + Since());
            }
            if (!beamShot && mech.state == MechBoss.BeamState && mech.beamsOn && !mech.beamsDone)
            {
                beamShot = true;
                telling.ShootIn("BossYard-beam.png", 0.2f, kShows);
            }
            if (mech.phase != mechPhase)
            {
                mechPhase = mech.phase;
                FlowLog.Write(kTold + "the mech in phase " + mechPhase + " at " + BossTelling.Percent(mech) + " %" + Since());
            }
            if (mech.isBerserk && !berserkTold)
            {
                berserkTold = true;
                FlowLog.Write(kTold + "the mech berserk at " + BossTelling.Percent(mech) + " %" + Since());
            }
            if (gunner.state != gunnerState)
            {
                gunnerState = gunner.state;
                string what = BossTelling.Name(GunnerStates, gunnerState);
                if (what != null)
                    FlowLog.Write(kTold + "the gunner boss " + what + " at " + BossTelling.Percent(gunner) + " %" + Since());
            }
            if (gunner.phase != gunnerPhase)
            {
                gunnerPhase = gunner.phase;
                FlowLog.Write(kTold + "the gunner boss in phase " + gunnerPhase + " at " + BossTelling.Percent(gunner) + " %" + Since());
            }
        }

        // Into the beam's line, as a player caught in it: to where the one beam that hurts comes
        // down to a body's height. The mech's upper body holds still through the beam, so that place
        // holds from the charge on (but for the end of a turn begun before it); she stands there until
        // the beams end.
        void StandInBeam()
        {
            Thumbs.ReleaseAttack();
            if (!beamWalked)
                FlowLog.Write(kTold + "walking into the mech's beam" + Since());
            beamWalked = true;
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            Vector3 into = BeamAtBodyHeight(mech);
            if (hero == null)
                return;
            if (StickWalk.Flat(into - hero.Position).magnitude <= kInBeam)
            {
                if (Thumbs.Walking)
                    Thumbs.Stop();
                return;
            }
            if (!Thumbs.Walking || StickWalk.Flat(into - beamGoal).magnitude > kInBeam)
            {
                beamGoal = into;
                Thumbs.WalkTo(into, kInBeam);
            }
        }

        // Metres from the beam's body-height place she counts as in its line: its box is half a
        // metre thick, her body more.
        const float kInBeam = 0.3f;

        // The beam's meeting with her is its hit timer restarted on game time (the check of its
        // view of her follows at once); a drop of her health while the beams are on is theirs.
        void WatchBeamMeeting()
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            if (hero == null)
                return;
            bool on = mech.state == MechBoss.BeamState && mech.beamsOn && !mech.beamsDone;
            DamageBeam beam = mech.beams[0] == null ? null : mech.beams[0].GetComponent<DamageBeam>();
            float contact = beam == null ? 0f : beam.playerHitTimer.data.startTime;
            if (!on)
                beamContact = contact;
            else if (!beamMet && contact > 0f && contact != beamContact)
            {
                beamMet = true;
                FlowLog.Write(kTold + "the mech's beam meets her at " + StickWalk.Flat(hero.Position - mech.transform.position).magnitude.ToString("0.0")
                              + " m, the hero at " + hero.Health + " of " + hero.maxHealth + Since());
            }
            // Her shield takes a hit before her health does.
            int vitals = hero.Health + hero.ValuePool;
            if (!beamHurt && heroHealth > vitals && on)
            {
                beamHurt = true;
                FlowLog.Write(kTold + "caught in the mech's beam, the hero at " + hero.Health + " of " + hero.maxHealth + ", her shield at "
                              + hero.ValuePool + Since());
            }
            heroHealth = vitals;
        }

        static bool HoldsFire(EnemyState s, bool burstSeen)
        {
            if (s == GunnerBoss.StrafePrepareState || s == GunnerBoss.StrafeState)
                return true;
            return !burstSeen && (s == GunnerBoss.DrawState || s == GunnerBoss.ShotState || s == GunnerBoss.AimState
                                  || s == GunnerBoss.HolsterState);
        }

        // Where the first beam's line is a metre above the ground, on the ground.
        static Vector3 BeamAtBodyHeight(MechBoss boss)
        {
            Transform beam = boss.beams[0].transform;
            float along = (beam.position.y - 1f) / Mathf.Max(-beam.forward.y, 0.01f);
            Vector3 at = beam.position + beam.forward * along;
            return new Vector3(at.x, 0f, at.z);
        }

        static string HeroHealth()
        {
            LocalHero hero = GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer;
            return hero == null ? "none" : hero.Health + " of " + hero.maxHealth;
        }

        // Game seconds into the fight, for the lines.
        string Since()
        {
            return " (" + (Time.time - fightFrom).ToString("0") + " s in, frame " + Time.frameCount + ")";
        }

        // The states told: each attack's first state, the rise and the death.
        static readonly KeyValuePair<EnemyState, string>[] MechStates = {
            new KeyValuePair<EnemyState, string>(MechBoss.RiseState, "rises"),
            new KeyValuePair<EnemyState, string>(MechBoss.GunBurstState, "fires a gun burst"),
            new KeyValuePair<EnemyState, string>(MechBoss.MissileAimState, "aims its missiles"),
            new KeyValuePair<EnemyState, string>(MechBoss.StompState, "stomps"),
            new KeyValuePair<EnemyState, string>(MechBoss.LeapState, "leaps home"),
            new KeyValuePair<EnemyState, string>(MechBoss.SlamState, "slams down"),
            new KeyValuePair<EnemyState, string>(MechBoss.BarrageWindupState, "winds up its shells"),
            new KeyValuePair<EnemyState, string>(MechBoss.BarrageFireState, "fires its shells"),
            new KeyValuePair<EnemyState, string>(MechBoss.BeamState, "charges its beams"),
            new KeyValuePair<EnemyState, string>(Enemy.DeadState, "falls"),
        };

        static readonly KeyValuePair<EnemyState, string>[] GunnerStates = {
            new KeyValuePair<EnemyState, string>(GunnerBoss.StrafePrepareState, "strafes"),
            new KeyValuePair<EnemyState, string>(GunnerBoss.DrawState, "draws its cannon (burst)"),
            new KeyValuePair<EnemyState, string>(GunnerBoss.VolleyPrepareState, "readies a shell volley"),
            new KeyValuePair<EnemyState, string>(GunnerBoss.BarrageState, "fires a barrage"),
            new KeyValuePair<EnemyState, string>(GunnerBoss.ChargePrepareState, "readies its charge"),
            new KeyValuePair<EnemyState, string>(GunnerBoss.ChargeState, "charges and sweeps"),
            new KeyValuePair<EnemyState, string>(Enemy.DeadState, "falls"),
        };
    }
}
