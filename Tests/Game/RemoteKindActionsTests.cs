using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A client's copy of an enemy (not the authority) takes each action code the authority sends
    // into the kind's own state, as the action handler hands it over (the current state left
    // first), with the sent point where the action moves to one and the gunner's cover by its
    // flag byte; a code of every enemy still reaches the base.
    public static class RemoteKindActionsTests
    {
        sealed class Row
        {
            public Func<Enemy> make;
            public int code;
            public EnemyState state;
        }

        static Row R<T>(int code, EnemyState state) where T : Enemy, new()
        {
            return new Row { make = () => EnemyFixture.Spawned<T>(Vector3.zero, Vector3.zero), code = code, state = state };
        }

        static readonly Vector3 kSent = new Vector3(3f, 0.5f, 4f);

        static T Remote<T>(GunnerRange range, Func<Enemy> make) where T : Enemy
        {
            range.Hero.transform.position = new Vector3(0f, 0f, 6f);
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            Enemy e = make();
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.ExitState();
            e.EnterCombatReady();
            e.isAuthority = false;
            return (T)e;
        }

        static void Apply(Enemy e, int code)
        {
            e.ExitState();
            e.ApplyRemoteAction(code, 0, kSent);
        }

        public static void EachKindsCodeEntersItsState()
        {
            Row[] rows = {
                R<GrenadierEnemy>(56, GrenadierEnemy.DashState), R<GrenadierEnemy>(57, GrenadierEnemy.RetreatState),
                R<GrenadierEnemy>(58, GrenadierEnemy.GunBurstState), R<GrenadierEnemy>(59, GrenadierEnemy.GrenadeSalvoState),
                R<BerserkerEnemy>(32, BerserkerEnemy.DodgeLeftState), R<BerserkerEnemy>(33, BerserkerEnemy.DodgeRightState),
                R<BerserkerEnemy>(34, BerserkerEnemy.SpinState), R<BerserkerEnemy>(35, BerserkerEnemy.LeapState),
                R<BerserkerEnemy>(36, BerserkerEnemy.OverheadState),
                R<SmasherEnemy>(27, SmasherEnemy.DodgeLeftState), R<SmasherEnemy>(28, SmasherEnemy.DodgeRightState),
                R<SmasherEnemy>(29, SmasherEnemy.ChopState), R<SmasherEnemy>(30, SmasherEnemy.SlamState),
                R<SmasherEnemy>(31, SmasherEnemy.LeapState),
                R<KnightEnemy>(49, KnightEnemy.AttackAState), R<KnightEnemy>(50, KnightEnemy.AttackBState),
                R<KnightEnemy>(51, KnightEnemy.AttackCState), R<KnightEnemy>(52, KnightEnemy.ComboState),
                R<KnightEnemy>(53, KnightEnemy.GuardInState), R<KnightEnemy>(54, KnightEnemy.GuardOutState),
                R<KnightEnemy>(55, KnightEnemy.LeapSlamState),
                R<EnemyKindL>(22, EnemyKindL.EnemyKindLState5), R<EnemyKindL>(23, Enemy.WanderState),
                R<EnemyKindL>(24, EnemyKindL.EnemyKindLState4), R<EnemyKindL>(25, EnemyKindL.EnemyKindLState2),
                R<EnemyKindL>(26, EnemyKindL.EnemyKindLState1),
                R<EnemyKindM>(37, EnemyKindM.EnemyKindMState1), R<EnemyKindM>(38, EnemyKindM.EnemyKindMState2),
                R<EnemyKindN>(41, EnemyKindN.EnemyKindNState6), R<EnemyKindN>(42, EnemyKindN.EnemyKindNState2),
                R<EnemyKindN>(43, EnemyKindN.EnemyKindNState3), R<EnemyKindN>(44, EnemyKindN.EnemyKindNState4),
                R<EnemyKindN>(45, EnemyKindN.EnemyKindNState8), R<EnemyKindN>(46, EnemyKindN.EnemyKindNState9),
                R<EnemyKindN>(47, EnemyKindN.EnemyKindNState10), R<EnemyKindN>(48, EnemyKindN.EnemyKindNState1),
                // Every enemy's own codes still reach the base.
                R<KnightEnemy>(4, Enemy.ChaseState), R<SmasherEnemy>(2, Enemy.AttackState), R<EnemyKindN>(4, Enemy.ChaseState),
            };
            GunnerRange.Run(range => {
                foreach (Row row in rows)
                {
                    Enemy e = Remote<Enemy>(range, row.make);
                    Apply(e, row.code);
                    Assert.True(e.state == row.state, e.GetType().Name + " code " + row.code + ": " + KindShowcase.NameOf(e.state)
                                + ", not " + KindShowcase.NameOf(row.state));
                }
            });
        }

        public static void TheSentPointAndTheGuardsEndReachTheCopy()
        {
            GunnerRange.Run(range => {
                var grenadier = Remote<GrenadierEnemy>(range, () => EnemyFixture.Spawned<GrenadierEnemy>(Vector3.zero, Vector3.zero));
                Apply(grenadier, 57);
                Assert.Equal(kSent, grenadier.retreatPoint, "the retreat runs to the sent point");

                // The walk to the ground point rises to the point sent, not to one never found here.
                var charger = Remote<EnemyKindL>(range, () => EnemyFixture.Spawned<EnemyKindL>(Vector3.zero, Vector3.zero));
                Apply(charger, 22);
                Assert.True(charger.groundPoint == kSent && charger.moveTarget == kSent, "the ground walk's point: " + charger.groundPoint);

                // Guarding lowers the damage factor and stops staggers: the end of it must lift both.
                var knight = Remote<KnightEnemy>(range, () => EnemyFixture.Spawned<KnightEnemy>(Vector3.zero, Vector3.zero));
                knight.EnterGuardLoop();
                Assert.True(knight.guardFactor == 60 && !knight.canStagger, "guarding");
                Apply(knight, 54);
                Assert.True(knight.state == KnightEnemy.GuardOutState && knight.guardFactor == 100 && knight.canStagger,
                            "out of guard on the copy: factor " + knight.guardFactor + ", stagger " + knight.canStagger);
            });
        }

        // The gunner's flag byte names the cover in every client's tag search; one this client
        // lacks leaves the copy combat-ready with one log line.
        public static void AGunnersCoverCodeTakesTheNamedCoverOrNone()
        {
            GunnerRange.Run(range => {
                range.Pillar(new Vector3(-6f, 0f, 0f));
                CoverPoint pillar = range.Pillar(new Vector3(6f, 0f, 0f));
                var g = range.Gunner<GunnerEnemy>(new Vector3(5f, 0f, 0f), new Vector3(0f, 0f, 12f));
                g.isAuthority = false;
                g.ExitState();
                g.ApplyRemoteAction(GunnerCodes.MoveToFiringSpot, (byte)GunnerRange.IndexOf(pillar), Vector3.zero);
                Assert.True(g.state == GunnerEnemy.MoveToFiringSpotState && g.cover == pillar && pillar.occupied,
                            "walking to the named pillar's firing spot: " + KindShowcase.NameOf(g.state));

                var other = range.Gunner<GunnerEnemy>(new Vector3(-5f, 0f, 0f), new Vector3(0f, 0f, 12f));
                other.isAuthority = false;
                other.ExitState();
                var lines = LogLines.While(() => other.ApplyRemoteAction(GunnerCodes.StepOut, 200, Vector3.zero));
                Assert.True(other.state == Enemy.CombatReadyState && other.cover == null, "no such cover: combat-ready");
                Assert.Equal(1, LogLines.Count(lines, "was sent cover 200"), "logged once");

                other.ExitState();
                other.ApplyRemoteAction(GunnerCodes.Reposition, 0, kSent);
                Assert.True(other.state == GunnerEnemy.RepositionState, "a reposition walk");
            });
        }
    }
}
