using System.Reflection;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The rocket's burst: full at the centre, a third at the radius, nothing behind a wall; the
    // struck enemy, far distances and a zero radius; pass-through hits once; a remote rocket harms
    // nobody; in versus play other players and their summons by message. A launcher's launch leaves
    // from the muzzle, or from the chest when the muzzle is under the ground. The rocket launcher's
    // and the burst launcher's models flash at a launch. A crossbow bolt's blast is its width, held
    // to 5-10 m.
    public static class RocketBlastTests
    {
        static readonly MethodInfo s_Contact = typeof(ProjectileScript).GetMethod("OnTriggerEnter", BindingFlags.Instance | BindingFlags.NonPublic);

        static ProjectileScript Rocket(WeaponRange range, Vector3 at, float radius, int damage = 90)
        {
            GameObject o = range.Make("Rocket", at);
            var p = o.AddComponent<ProjectileScript>();
            p.ExplosionRadius = radius;
            p.Damage = damage;
            p.WeaponKind = 7;
            return p;
        }

        static void Contact(ProjectileScript p, GameObject other)
        {
            s_Contact.Invoke(p, new object[] { other.GetComponentInChildren<Collider>() });
        }

        static int Last(TargetEnemy e)
        {
            return e.hits.Count == 0 ? 0 : e.hits[e.hits.Count - 1].Amount;
        }

        public static void TheBlastFallsToAThirdAtItsRadiusAndAWallHidesAnEnemy()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy centre = range.Enemy("Centre", new Vector3(0f, 0f, 20f));
                    TargetEnemy edge = range.Enemy("Edge", new Vector3(3.9f, 0f, 19.6f));
                    TargetEnemy hidden = range.Enemy("Hidden", new Vector3(-3f, 0f, 19.6f));
                    range.Box("Wall", new Vector3(-1.5f, 0f, 19.6f), LayerNumbers.obstacleLayer).transform.localScale = new Vector3(0.2f, 3f, 3f);
                    EngineHost.RunFrame(0.02f);
                    ProjectileScript p = Rocket(range, new Vector3(0f, 0f, 19.6f), 4f);
                    Contact(p, centre.gameObject);
                    Assert.Equal("90 " + ProjectileScript.BlastDamage(90, 3.9f, 4f) + " 0", Last(centre) + " " + Last(edge) + " " + hidden.hits.Count,
                                 "struck from inside its bounds: full; near the radius by the rule; behind the wall nothing");
                    Assert.True(p.Exploded && p.BlastCount == 2, "one burst, two damaged");
                }
            });
        }

        public static void InVersusPlayTheBlastDamagesOtherPlayersOnceByMessage()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    WorldState world = GameApp.Instance.GetWorldState();
                    var other = new Player { playerId = 42 };
                    GameObject figure = range.Make("Other", new Vector3(2f, 0f, 20f));
                    other.Bind(figure);
                    GameObject body = range.Box("42", new Vector3(2f, 1f, 20f), LayerNumbers.remotePlayerLayer);
                    body.transform.parent = figure.transform;
                    world.players.Add(other);
                    // Its summon 2 m from the burst, its hit box on the summons' layer; a wall
                    // stands between it and a burst 2 m to the other side of the player.
                    GameObject model = range.Make(GameLiterals.LevelKinds.UnitKeyPrefix + 6, new Vector3(0f, 0f, 22f));
                    GameObject box = range.Box(SummonAlly.kHitBoxChild, new Vector3(0f, 1f, 22f), LayerNumbers.summonLayer);
                    box.transform.parent = model.transform;
                    var summon = new SummonedUnit { unitId = 6, typeCode = 2, summonIndex = 6 };
                    summon.Bind(model);
                    other.TrackUnit(6, summon);
                    range.Box("Wall", new Vector3(-1f, 1f, 21f), LayerNumbers.obstacleLayer).transform.localScale = new Vector3(0.2f, 3f, 0.2f);
                    GameObject hidden = range.Box("Crate", new Vector3(-2f, 1f, 18f), LayerNumbers.obstacleLayer);
                    EngineHost.RunFrame(0.02f);
                    NetSessionState session = GameApp.Instance.netSession;
                    int mode = session.playMode;
                    RecordingConnection connection = RecordingConnection.Install(true);
                    try
                    {
                        session.playMode = 3;
                        ProjectileScript p = Rocket(range, new Vector3(0f, 1f, 20f), 4f, 90);
                        Contact(p, body);
                        Assert.True(connection.sent.Count == 2 && connection.sent[0] is DamageRequest, "the player's damage message, then its summon's: " + connection.sent.Count);
                        var sent = (DamageRequest)connection.sent[0];
                        Assert.Equal(42, sent.TargetId, "to the player in the blast");
                        Assert.True(p.HitIds.Contains(42), "noted as damaged");
                        // The summon's centre 1 m over its feet stands 2 m off: the fall-off of 2 m
                        // in 4, scaled by 0.4 on the wire in versus play.
                        var unit = connection.sent[1] as DamageMessage;
                        Assert.True(unit != null && unit.opcode == 173, "the summon's hit, 173");
                        Assert.Equal("2 6 " + Mathf.CeilToInt(ProjectileScript.BlastDamage(90, 2f, 4f) * 0.4f), unit.valueA + " " + unit.valueB + " " + unit.Amount,
                                     "its kind, its index and the blast's fall-off");
                        connection.sent.Clear();
                        ProjectileScript far = Rocket(range, new Vector3(-2f, 1f, 20f), 3f, 90);
                        Contact(far, hidden);
                        Assert.Equal(0, connection.sent.Count, "the summon behind a wall and the player past the radius take nothing");
                        ProjectileScript remote = Rocket(range, new Vector3(0f, 1f, 20f), 4f, 90);
                        remote.IsLocal = false;
                        Contact(remote, body);
                        Assert.Equal(0, connection.sent.Count, "a remote player's rocket sends nothing");
                    }
                    finally
                    {
                        RecordingConnection.Uninstall();
                        session.playMode = mode;
                        world.players.Remove(other);
                    }
                }
            });
        }

        public static void ALaunchLeavesFromTheChestWhenTheMuzzleIsUnderTheGround()
        {
            var cases = new[] {
                new { root = 1.2f, chest = false, what = "the muzzle in the open: from the muzzle" },
                new { root = -0.5f, chest = true, what = "the arm hanging, the muzzle in the ground: from the chest" },
            };
            foreach (var c in cases)
            {
                foreach (bool rocket in new[] { true, false })
                {
                    SceneObjects.Run(() =>
                    {
                        using (var range = new WeaponRange())
                        {
                            // A slab of ground at her feet, its top at 0.
                            range.Box("Ground", new Vector3(0.5f, -0.5f, 0.2f), Weapon.SurfaceLayer);
                            range.hero.transform.Find("Root").localPosition = new Vector3(0.3f, c.root, 0.3f);
                            Weapon launcher = rocket ? (Weapon)range.Hold(new RocketLauncher { Damage = 50f, ValueE = 5f })
                                                     : range.Hold(new GrenadeLauncher { Damage = 50f, ValueE = 4f });
                            EngineHost.RunFrame(0.02f);
                            Vector3 expected = c.chest ? range.hero.Position + 1.4f * Vector3.up : launcher.Muzzle.position;
                            launcher.Shoot(0f);
                            GameObject made = rocket ? ((RocketLauncher)launcher).LastRocket.gameObject : ((GrenadeLauncher)launcher).LastGrenade;
                            string what = launcher.GetType().Name + ", " + c.what;
                            Assert.True((made.transform.position - expected).sqrMagnitude < 1e-4f, what + ": at " + made.transform.position);
                            Assert.True((made.transform.forward - (launcher.AimPoint - expected).normalized).sqrMagnitude < 1e-4f, what + ": towards the aim point");
                            Assert.Equal(95, range.data.points, what + ": the launch's energy cost, 5");
                            if (rocket)
                            {
                                MaterialFlash flash = ((RocketLauncher)launcher).ModelEffect;
                                Assert.True(flash != null && flash.Playing, what + ": the model flashes");
                            }
                            Object.Destroy(made);
                        }
                    });
                }
            }
        }

        public static void TheBlastDamageRule()
        {
            var cases = new[] {
                new { d = 0f, r = 5f, damage = 90, expected = 90, what = "the centre" },
                new { d = 5f, r = 5f, damage = 100, expected = 34, what = "the radius: a third rounded up" },
                new { d = 7.6f, r = 5f, damage = 100, expected = 34, what = "past 1.5 radii clamped, not negative" },
                new { d = 2.5f, r = 5f, damage = 90, expected = 60, what = "half way" },
            };
            foreach (var c in cases)
                Assert.Equal(c.expected, ProjectileScript.BlastDamage(c.damage, c.d, c.r), c.what);
        }

        public static void ACrossbowBoltsBlastIsItsWidthHeldToFiveToTenMetres()
        {
            var cases = new[] {
                new { kind = 15, width = 0.06f, radius = 5f, hit = true, what = "a bolt's own width: at least 5 m" },
                new { kind = 15, width = 7f, radius = 7f, hit = true, what = "between: its width" },
                new { kind = 15, width = 12f, radius = 10f, hit = true, what = "at most 10 m" },
                new { kind = 7, width = 7f, radius = 3f, hit = false, what = "a rocket keeps the radius it was given" },
            };
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy struck = range.Enemy("Struck", new Vector3(0f, 0f, 20f));
                    TargetEnemy side = range.Enemy("Side", new Vector3(4.5f, 0f, 20f));
                    EngineHost.RunFrame(0.02f);
                    foreach (var c in cases)
                    {
                        ProjectileScript p = Rocket(range, new Vector3(0f, 0f, 19.5f), 3f, 60);
                        p.WeaponKind = c.kind;
                        p.transform.localScale = new Vector3(c.width, 1f, 1f);
                        int before = side.hits.Count;
                        Contact(p, struck.gameObject);
                        Assert.Equal(c.radius, p.ExplosionRadius, c.what);
                        Assert.Equal(c.hit, side.hits.Count > before, c.what + ": the foe 4.5 m off, past the 3 m the launch gave");
                    }
                }
            });
        }

        public static void ARadiusOfZeroDamagesOnlyTheStruckEnemyAndPassThroughHitsOnce()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy struck = range.Enemy("Struck", new Vector3(0f, 0f, 20f));
                    TargetEnemy near = range.Enemy("Near", new Vector3(0.5f, 0f, 21f));
                    EngineHost.RunFrame(0.02f);
                    Contact(Rocket(range, new Vector3(0f, 0f, 19.5f), 0f, 50), struck.gameObject);
                    Assert.Equal("50 0", Last(struck) + " " + near.hits.Count, "full damage on the struck one only");

                    ProjectileScript passing = Rocket(range, new Vector3(0f, 0f, 18f), 3f, 40);
                    passing.PassThrough = true;
                    Contact(passing, near.gameObject);
                    Contact(passing, near.gameObject);
                    Assert.True(near.hits.Count == 1 && !passing.Exploded, "passing through: once, and it flies on");
                    GameObject wall = range.Box("Wall", new Vector3(0f, 0f, 30f), LayerNumbers.wallLayer);
                    Contact(passing, wall);
                    Assert.True(passing.Exploded, "it ends on a surface");

                    ProjectileScript remote = Rocket(range, new Vector3(0f, 0f, 19.5f), 5f);
                    remote.IsLocal = false;
                    Contact(remote, struck.gameObject);
                    Assert.True(struck.hits.Count == 1 && near.hits.Count == 1 && remote.Exploded, "a remote rocket bursts and harms nobody");
                }
            });
        }
    }
}
