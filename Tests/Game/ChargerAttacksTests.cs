using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The charger's choice by the target's distance (swing, charge band, chase), the charge's
    // blow only in front, and its move reports, sent only online.
    public static class ChargerAttacksTests
    {
        static void Run(System.Action body)
        {
            SceneObjects.Run(() => EnemyFixture.With(body, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // A charger at the origin facing +z, ready to decide, its target the hero at `at`.
        static ChargerEnemy Charger(LocalHero hero, Vector3 at)
        {
            var e = EnemyFixture.Spawned<ChargerEnemy>(Vector3.zero, Vector3.zero);
            hero.Bind(SceneObjects.Make("Hero", at));
            e.localPlayer = hero;
            e.SetTarget(hero);
            e.ExitState();
            e.EnterCombatReady();
            e.lastActionTime = Time.time - 100f;
            return e;
        }

        public static void TheBandEdgesChaseAndARunningChargeTimerChases()
        {
            Run(() => {
                var cases = new[] {
                    new { z = 13f, ready = true, state = (EnemyState)Enemy.ChaseState, what = "exactly 13: chased" },
                    new { z = 14f, ready = true, state = (EnemyState)Enemy.ChaseState, what = "exactly 14: chased" },
                    new { z = 13.5f, ready = false, state = (EnemyState)Enemy.ChaseState, what = "in the band, the timer running: chased" },
                    new { z = 13.5f, ready = true, state = (EnemyState)Enemy.CombatReadyState, what = "in the band, no clear shot: nothing" },
                    new { z = 1f, ready = true, state = (EnemyState)Enemy.AttackState, what = "within the attack range: a swing" },
                    new { z = 30f, ready = true, state = (EnemyState)Enemy.ChaseState, what = "far: chased" },
                };
                foreach (var c in cases)
                {
                    ChargerEnemy e = Charger(SkillFixture.Hero(), new Vector3(0f, 0f, c.z));
                    if (c.ready)
                        e.chargeCheckTimer.Start(2f, true);
                    e.DecideAttack();
                    Assert.True(e.state == c.state, c.what);
                }
            });
        }

        public static void MovesAreReportedOnlyOnline()
        {
            RecordingConnection connection = RecordingConnection.Install(false);
            try
            {
                Run(() => {
                    Charger(SkillFixture.Hero(), new Vector3(0f, 0f, 30f)).DecideAttack();
                    Assert.Equal(0, connection.sent.Count, "offline: nothing sent");
                    connection.online = true;
                    GameApp.Instance.netSession.connectionMode = 1;
                    Charger(SkillFixture.Hero(), new Vector3(0f, 0f, 30f)).DecideAttack();
                    Assert.True(connection.sent.Count == 1 && connection.sent[0].opcode == 106 && ((UnitActionMessage)connection.sent[0]).kind == 4,
                                "online: 106 with code 4");
                    connection.sent.Clear();
                    ChargerEnemy quiet = Charger(SkillFixture.Hero(), new Vector3(0f, 0f, 13.5f));
                    quiet.chargeCheckTimer.Start(2f, true);
                    quiet.DecideAttack();
                    Assert.Equal(0, connection.sent.Count, "a failed charge probe chooses nothing and sends nothing");
                });
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }

        // The charge takes over the run clip the chase left looping: it must run it through once and
        // end, not rewind it every frame (a figure frozen on its first frame, charging for ever).
        public static void AChargeFromTheChaseRunsItsClipThroughAndEnds()
        {
            Run(() => {
                ChargerEnemy e = Charger(SkillFixture.Hero(), new Vector3(0f, 0f, 13.5f));
                var animation = e.gameObject.AddComponent<Animation>();
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "m_LocalScale.x", AnimationCurve.Linear(0f, 1f, 0.5f, 1f));
                animation.AddClip(clip, EnemyLiterals.RunClip);
                e.animation = animation;
                e.PlayAnimationLooped(EnemyLiterals.RunClip, WrapMode.Loop);
                HostClock.Frames(3, 0.1f);
                e.StartCharge();
                AnimationState run = animation[EnemyLiterals.RunClip];
                int updates = 0;
                for (; updates < 20 && e.state == ChargerEnemy.ChargeState; ++updates)
                {
                    e.UpdateCharge();
                    Assert.Equal(WrapMode.ClampForever, run.wrapMode, "the run held for the charge");
                    // A frame of the clip's own time, as the player's animation step gives it.
                    run.time += 0.1f;
                }
                Assert.True(e.state != ChargerEnemy.ChargeState && updates <= 7, "the charge ends once the run has played: " + updates + " updates");
            });
        }

        public static void TheChargeHitsOnlyWhatIsInFront()
        {
            Run(() => {
                var cases = new[] {
                    new { at = new Vector3(0f, 0f, 2f), hit = true, what = "2 ahead: hit" },
                    new { at = new Vector3(0f, 0f, -2f), hit = false, what = "2 behind: not hit" },
                    new { at = new Vector3(2.5f, 0f, 0f), hit = false, what = "beside (local z 0): not hit" },
                    new { at = new Vector3(0f, 0f, 3.5f), hit = false, what = "3.5 ahead: beyond reach" },
                };
                foreach (var c in cases)
                {
                    LocalHero hero = SkillFixture.Hero();
                    ChargerEnemy e = Charger(hero, c.at);
                    hero.AddEnemyTimer(e);
                    HostClock.Frames(11, 0.1f);
                    e.StartCharge();
                    Assert.True(e.IsInBonusState(), "charging counts as the bonus state");
                    e.UpdateCharge();
                    Assert.Equal(c.hit, !hero.IsEnemyTimerReady(e), c.what);
                }
            });
        }
    }
}
