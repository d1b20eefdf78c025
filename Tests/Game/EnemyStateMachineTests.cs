using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The per-frame update and the base states: death before the state's update, the wander from
    // home and back, decisions only on the authority, the way home, the spread network correction
    // and a kind's state on an enemy of another class.
    public static class EnemyStateMachineTests
    {
        // Counts the state updates it runs and reaches every point it is asked about.
        sealed class Probe : Enemy
        {
            public int idleUpdates, deadUpdates, specials;

            public override void UpdateIdle() { ++idleUpdates; base.UpdateIdle(); }
            public override void UpdateDead() { ++deadUpdates; }
            public override bool CanNavigateTo(Vector3 point) { return true; }
            public override void OnEnterSpecial() { ++specials; }
        }

        static void Run(System.Action body)
        {
            SceneObjects.Run(() => EnemyFixture.With(body, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // Frames of 0.1 s until the enemy is in the state or the seconds are up; the seconds taken.
        static float FramesUntil(Enemy e, EnemyState state, float seconds)
        {
            float start = Time.time;
            while (e.state != state && Time.time - start < seconds)
            {
                EngineHost.RunFrame(0.1f);
                e.UpdateFrame(0.1f);
            }
            return Time.time - start;
        }

        public static void NoHealthDiesBeforeTheStateRunsAndTheDeadStatesRunRegardless()
        {
            Run(() => {
                Probe e = EnemyFixture.Spawned<Probe>(Vector3.zero, Vector3.zero);
                e.Health = 0;
                e.UpdateFrame(0.1f);
                Assert.True(e.state == Enemy.DeadState && e.idleUpdates == 0, "dead in the frame, the idle update not run");
                e.UpdateFrame(0.1f);
                Assert.Equal(1, e.deadUpdates, "the dead state runs with no health");
                e.SetState(Enemy.RemovedState);
                e.removeTimer.Start(100f, false);
                e.UpdateFrame(0.1f);
                Assert.True(e.state == Enemy.RemovedState, "the removed state runs with no health and stays");
            });
        }

        // A kind with a special phase enters it once, from a hurt that leaves it under the ratio,
        // and is combat-ready once the special clip has played (none here: at once).
        public static void AHurtUnderTheRatioEntersTheSpecialPhaseOnce()
        {
            Run(() => {
                Probe e = EnemyFixture.Spawned<Probe>(Vector3.zero, Vector3.zero);
                e.hasSpecialPhase = true;
                e.maxHealth = 100;
                e.Health = 50;
                e.SetState(Enemy.HurtState);
                e.UpdateFrame(0.1f);
                Assert.True(e.state != Enemy.SpecialState && e.specials == 0, "half its health is above 0.4");
                e.Health = 30;
                e.SetState(Enemy.HurtState);
                e.UpdateFrame(0.1f);
                Assert.True(e.state == Enemy.SpecialState && e.specials == 1 && e.specialUsed, "under it: the special phase");
                e.UpdateFrame(0.1f);
                Assert.True(e.state != Enemy.SpecialState, "its clip played: combat-ready");
                e.SetState(Enemy.HurtState);
                e.UpdateFrame(0.1f);
                Assert.True(e.state != Enemy.SpecialState && e.specials == 1, "only once");
            });
        }

        public static void AnIdleEnemyWandersFromItsHomeAndComesBack()
        {
            Run(() => {
                Vector3 home = new Vector3(40f, 0f, 0f);
                Probe e = EnemyFixture.Spawned<Probe>(Vector3.zero, home);
                float waited = FramesUntil(e, Enemy.WanderState, 10f);
                Assert.True(waited > 4.4f && waited < 5.7f, "wanders about 5 s after entering idle: " + waited);
                float fromHome = Vector3.Distance(new Vector3(e.moveTarget.x, 0f, e.moveTarget.z), home);
                Assert.True(fromHome >= 9.99f && fromHome <= 20.01f, "10 to 20 from home, not from itself: " + fromHome);
                float walked = FramesUntil(e, Enemy.IdleState, 20f);
                Assert.True(walked > 14.9f && walked < 15.3f, "a walk that never arrives ends after 15 s: " + walked);
            });
        }

        public static void ANonAuthorityNeverWanders()
        {
            Run(() => {
                Probe e = EnemyFixture.Spawned<Probe>(Vector3.zero, Vector3.zero);
                e.isAuthority = false;
                FramesUntil(e, Enemy.WanderState, 12f);
                Assert.True(e.state == Enemy.IdleState, "still idle after 12 s");
            });
        }

        public static void ArrivingHomeRestoresHealthAndShield()
        {
            Run(() => {
                Vector3 home = new Vector3(5f, 0f, 0f);
                Probe e = EnemyFixture.Spawned<Probe>(Vector3.zero, home);
                e.maxValue = 40;
                e.Health = 10;
                e.ValuePool = 0;
                e.ExitState();
                e.EnterReturnHome(e.GetHomePoint());
                e.UpdateFrame(0.1f);
                Assert.True(e.state == Enemy.IdleState, "within 7 m: arrived");
                Assert.Equal(e.maxHealth + " 40", e.Health + " " + e.ValuePool, "restored");

                e.transform.position = new Vector3(100f, 0f, 0f);
                e.ExitState();
                e.EnterReturnHome(e.GetHomePoint());
                float taken = FramesUntil(e, Enemy.IdleState, 12f);
                Assert.True(taken > 7.9f && taken < 8.3f, "an unreachable home counts as reached after 8 s: " + taken);
            });
        }

        public static void ANetworkCorrectionIsSpreadOverThirtyFrames()
        {
            Run(() => {
                Probe e = EnemyFixture.Spawned<Probe>(Vector3.zero, Vector3.zero);
                e.isAuthority = false;
                e.ApplyNetworkCorrection(new Vector3(3f, 0f, 0f));
                e.UpdateFrame(0.1f);
                Assert.Near(0.1f, e.transform.position.x, 0.0001f, "a thirtieth per frame");
                for (int i = 0; i < 35; ++i)
                    e.UpdateFrame(0.1f);
                Assert.Near(3f, e.transform.position.x, 0.001f, "all of it after 30 frames, nothing more");
            });
        }

        public static void AKindsStateDoesNothingOnAnotherClass()
        {
            Run(() => {
                Probe e = EnemyFixture.Spawned<Probe>(Vector3.zero, Vector3.zero);
                e.SetState(ChargerEnemy.ChargeState);
                Vector3 before = e.transform.position;
                e.UpdateFrame(0.1f);
                Assert.True(e.state == ChargerEnemy.ChargeState && e.transform.position == before, "nothing happens");
                e.Health = 0;
                e.UpdateFrame(0.1f);
                Assert.True(e.state == Enemy.DeadState, "but it dies without health");
            });
        }
    }
}
