using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The drone: a gun burst's volleys of pairs and a salvo's rockets by their counts, the
    // side-step's band around the target (and nothing sent for a refused one), the wreck already
    // below its ground that lands on its first dying frame and blows up on the second, and the
    // strafe clips for a backwards velocity; a rocket with the values it is handed, bursting where
    // it lands.
    public static class DroneTests
    {
        // A drone whose every side-step point is reachable.
        sealed class ReachingDrone : DroneEnemy
        {
            public override bool CanNavigateTo(Vector3 point) { return true; }
        }

        static T Drone<T>(GunnerRange range, Vector3 at, Vector3 heroAt) where T : DroneEnemy, new()
        {
            range.Hero.transform.position = heroAt;
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            // No shield: every hit shows in his health.
            range.Hero.maxValue = range.Hero.ValuePool = 0;
            var e = EnemyFixture.Spawned<T>(at, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.ExitState();
            e.EnterCombatReady();
            return e;
        }

        static int LiveRocketsOf(Enemy owner)
        {
            int n = 0;
            foreach (Object o in Object.FindObjectsOfType(typeof(EnemyShot)))
            {
                var p = (EnemyShot)o;
                if (!p.spent && p.owner == owner)
                    ++n;
            }
            return n;
        }

        public static void AGunBurstFiresItsVolleysInPairsAndASalvoItsRockets()
        {
            GunnerRange.Run(range => {
                DroneEnemy d = Drone<DroneEnemy>(range, Vector3.zero, new Vector3(0f, 0f, 2f));
                d.paramC35 = 5;
                d.paramC39 = 3;
                int before = range.Hero.Health;
                d.FireGun(d.leftGun);
                int oneShot = before - range.Hero.Health;
                Assert.True(oneShot > 0, "a shot at 2 hits the hero");

                before = range.Hero.Health;
                int volleys = 0;
                d.StartGunBurst();
                for (int i = 0; i < 20 && d.state == DroneEnemy.GunBurstState; ++i)
                {
                    int h = range.Hero.Health;
                    d.UpdateFrame(0.05f);
                    if (range.Hero.Health < h)
                    {
                        ++volleys;
                        Assert.Equal(2 * oneShot, h - range.Hero.Health, "a volley is both guns");
                    }
                }
                Assert.True(d.volleyCount == 3 && volleys == 3, "three volleys: " + volleys);
                Assert.True(d.state == Enemy.CombatReadyState, "then combat-ready");
                Assert.Equal(6 * oneShot, before - range.Hero.Health, "six shots in all");

                DroneEnemy s = Drone<DroneEnemy>(range, Vector3.zero, new Vector3(0f, 0f, 8f));
                s.paramC46 = 2;
                s.paramC47 = 12f;
                s.StartRocketSalvo();
                for (int i = 0; i < 20 && s.state == DroneEnemy.RocketSalvoState; ++i)
                    s.UpdateFrame(0.05f);
                Assert.True(s.rocketCount == 2 && s.state == Enemy.CombatReadyState, "two rockets, then combat-ready");
                Assert.Equal(2, LiveRocketsOf(s), "two rockets in flight");
                EnemyShot rocket = s.FireRocket();
                Assert.True(rocket != null && Mathf.Abs(rocket.velocity.magnitude - 12f) < 1e-3f && rocket.velocity.z > 0f,
                            "a rocket flies at the rocket speed towards the target");
            });
        }

        public static void ARocketCarriesItsValuesAndBurstsWhereItLands()
        {
            GunnerRange.Run(range => {
                foreach (float radius in new[] { 2.5f, 0f })
                {
                    DroneEnemy d = Drone<DroneEnemy>(range, Vector3.zero, new Vector3(0f, 0f, 8f));
                    d.enemyType = (int)EnemyType.ChampionDrone;
                    d.paramC43 = 7;
                    d.paramC47 = 12f;
                    d.paramC48 = radius;
                    EnemyShot rocket = d.FireRocket();
                    Assert.True(rocket != null, "a rocket");
                    Assert.Equal(DroneLiterals.RocketTag + " " + radius + " 7 2 0 0 " + (int)EnemyType.ChampionDrone,
                                 rocket.shotTag + " " + rocket.blastRadius + " " + rocket.damage + " " + rocket.mode + " " + rocket.secondDamage
                                 + " " + rocket.baseSecondDamage + " " + rocket.enemyKind, "tag, C48, damage, mode 2, two zeros, the kind");
                    int before = range.Hero.Health;
                    for (int i = 0; i < 40 && !rocket.spent; ++i)
                        rocket.Step(0.05f);
                    Assert.True(rocket.spent, "it met the hero");
                    Assert.True(radius > 0f ? range.Hero.Health < before : range.Hero.Health == before,
                                "radius " + radius + ": its burst " + (radius > 0f ? "hurts" : "of no size spares") + " the hero");
                }
            });
        }

        public static void ASideStepLandsBetweenHalfItsRangeAndItsRangeFromTheTarget()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                GunnerRange.Run(range => {
                    int steps = 0, refused = 0;
                    for (int i = 0; i < 60; ++i)
                    {
                        // The hero 6 ahead of a drone with a side-step range of 8: a step of 2 to 6
                        // lands anywhere from 0 to 12 from him, so some are refused.
                        ReachingDrone d = Drone<ReachingDrone>(range, Vector3.zero, new Vector3(0f, 0f, 6f));
                        d.paramC31 = 8;
                        d.paramC33 = 30;
                        d.wasHit = true;
                        d.lastActionTime = Time.time - 1.5f * d.attackInterval;
                        connection.sent.Clear();
                        d.DecideAttack();
                        if (d.state == DroneEnemy.RepositionState)
                        {
                            ++steps;
                            float s = (d.repositionPoint - range.Hero.transform.position).sqrMagnitude;
                            Assert.True(s > 16f && s < 64f, "between 4 and 8 from the target: " + Mathf.Sqrt(s));
                            Assert.True(!d.wasHit, "a side-step clears the hit");
                            Assert.True(connection.sent.Count == 1 && ((UnitActionMessage)connection.sent[0]).kind == 60
                                        && ((UnitActionMessage)connection.sent[0]).direction == d.repositionPoint,
                                        "the side-step's 60 with its destination");
                        }
                        else
                        {
                            ++refused;
                            Assert.True(d.state == Enemy.CombatReadyState, "a refused point: still combat-ready, in " + d.state);
                            Assert.Equal(0, connection.sent.Count, "a refused point sends nothing");
                        }
                    }
                    Assert.True(steps > 0 && refused > 0, steps + " side-steps, " + refused + " refused");

                    DroneEnemy blind = Drone<DroneEnemy>(range, Vector3.zero, new Vector3(0f, 0f, 6f));
                    blind.paramC31 = 8;
                    blind.paramC33 = 30;
                    blind.wasHit = true;
                    blind.lastActionTime = Time.time - 1.5f * blind.attackInterval;
                    blind.DecideAttack();
                    Assert.True(blind.state == Enemy.CombatReadyState, "without a navigation agent no point is reachable");
                });
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }

        public static void AWreckBelowItsGroundLandsAtOnceAndBlowsUpNext()
        {
            GunnerRange.Run(range => {
                DroneEnemy d = Drone<DroneEnemy>(range, new Vector3(0f, -1f, 0f), new Vector3(0f, 0f, 2f));
                d.paramC41 = 4f;
                d.paramC36 = 9;
                range.Hero.AddEnemyTimer(d);
                d.Health = 0;
                d.Die();
                d.groundHeight = 0f;
                int health = range.Hero.Health;
                d.UpdateDead();
                Assert.True(d.corpseLanded && Mathf.Abs(d.transform.position.y - 0.05f) < 1e-4f, "landed on the first frame, 0.05 over its ground");
                Assert.Equal(health, range.Hero.Health, "no blast yet");
                d.UpdateDead();
                Assert.True(d.transform == null && !d.isActive, "blown up and despawned on the second");
                Assert.True(range.Hero.Health < health, "the blast within its radius hurts the hero");

                DroneEnemy high = Drone<DroneEnemy>(range, new Vector3(0f, 5f, 0f), new Vector3(0f, 0f, 2f));
                high.Health = 0;
                high.Die();
                high.groundHeight = 0f;
                high.corpseTimer.Start(0f, true);
                high.UpdateDead();
                Assert.True(!high.corpseLanded && high.transform.position.y < 5f && high.transform.position.y > 0f, "a high wreck falls first");
            });
        }

        public static void ABackwardsVelocityPlaysAStrafeClip()
        {
            GunnerRange.Run(range => {
                DroneEnemy d = Drone<DroneEnemy>(range, Vector3.zero, new Vector3(0f, 0f, 10f));
                d.transform.rotation = Quaternion.identity;
                var cases = new[] {
                    new { v = new Vector3(0f, 0f, 3f), clip = DroneLiterals.ForwardClip },
                    new { v = new Vector3(0.9f, 0f, 1f), clip = DroneLiterals.ForwardClip },
                    new { v = new Vector3(-3f, 0f, 0f), clip = DroneLiterals.StrafeLeftClip },
                    new { v = new Vector3(3f, 0f, 0f), clip = DroneLiterals.StrafeRightClip },
                    new { v = new Vector3(-0.5f, 0f, -3f), clip = DroneLiterals.StrafeLeftClip },
                    new { v = new Vector3(0.5f, 0f, -3f), clip = DroneLiterals.StrafeRightClip },
                };
                foreach (var c in cases)
                    Assert.Equal(c.clip, d.ClipForVelocity(c.v), "velocity " + c.v);
                Assert.Equal(DroneLiterals.IdleClip, d.CurrentMoveClip(), "no agent: the idle clip");
            });
        }
    }
}
