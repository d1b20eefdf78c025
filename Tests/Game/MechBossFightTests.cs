using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The mech boss on its own model at its home (the origin), the hero its only foe: its check of
    // its parts, the rise, the phase edge, who decides and what is sent, the walks, the walk clips'
    // bands, the gun's spread, the missile aim's limit, the stomp's window and reach, the leap from
    // home, the shell fan's fuses, the beams' aim and the beam's salvo at critical health.
    public static class MechBossFightTests
    {
        // Action interval 2, stomp range 9, stomp damage 18, gun at 0.25 s a shot, 8 a burst,
        // missiles at 1.2 s a salvo, 2 salvos, death blast 20 within 12.
        static EnemyConfig Record()
        {
            EnemyConfig r = EnemyFixture.Record(EnemyFixture.kRecord);
            r.baseHealth = 1000;
            r.float9 = 2f;
            r.float14 = 4f;
            r.float21 = 9f;
            r.value27 = 18;
            r.value29 = 22;
            r.value35 = 4;
            r.value36 = 12;
            r.float37 = 0.25f;
            r.float38 = 1.2f;
            r.value39 = 8;
            r.float40 = 18f;
            r.float41 = 4f;
            r.value42 = 20;
            r.value43 = 10;
            r.float48 = 12f;
            r.value49 = 2;
            return r;
        }

        sealed class Mech : MechBoss
        {
            public readonly List<string> sounds = new List<string>();
            public override void PlaySound3(string clip) { sounds.Add(clip); }
            public override void PlaySound4(string clip) { sounds.Add(clip); }
        }

        static void Run(Vector3 heroAt, System.Action<BossArena<Mech>> body)
        {
            BossArena<Mech>.Run(Record(), "Mech", heroAt, boss => {
                boss.spawnPosition = Vector3.zero;
                boss.AssembleBody();
                Assert.True(!boss.incomplete && boss.upperBodyAnimation != null, "the model has every part the mech uses");
            }, body);
        }

        // A frame of the arena with the clips advanced at their speeds, the upper body's as well.
        static void Step(BossArena<Mech> f, float dt = 0.02f)
        {
            if (f.boss.upperBodyAnimation != null)
                foreach (AnimationState s in f.boss.upperBodyAnimation)
                    if (s.enabled)
                        s.time += dt * s.speed;
            foreach (AnimationState s in f.boss.animation)
                if (s.enabled)
                    s.time += dt * (s.speed - 1f);
            f.Step(dt);
        }

        static float Until(BossArena<Mech> f, System.Func<bool> done, float limit, float dt = 0.02f)
        {
            float began = Time.time;
            while (!done() && Time.time - began < limit)
                Step(f, dt);
            return Time.time - began;
        }

        static List<UnitActionMessage> Actions(RecordingConnection connection)
        {
            var list = new List<UnitActionMessage>();
            foreach (NetMessage m in connection.sent)
                if (m is UnitActionMessage)
                    list.Add((UnitActionMessage)m);
            return list;
        }

        // A model without one named part is reported once and the boss stays dormant when revealed.
        public static void AMissingPartKeepsTheBossDormant()
        {
            BossArena<Mech>.Run(Record(), "Mech", new Vector3(0f, 0f, 20f), boss => {
                TarneEngine.Object.DestroyImmediate(boss.transform.Find(MechLiterals.FootPoint).gameObject, false);
                boss.spawnPosition = Vector3.zero;
                boss.AssembleBody();
            }, f => {
                Mech m = f.boss;
                Assert.True(m.incomplete && m.upperBody == null, "the foot is missing: nothing assembled");
                m.EnterDormant();
                m.Reveal();
                Step(f);
                Assert.True(m.state == BossEnemy.DormantState && !m.isActive && m.transform.position.y < -9999f,
                            "dormant under the level, not revealed: " + m.state + " at " + m.transform.position);
            });
        }

        // Dormant 10000 below; revealed it rises 12 units at 3 a second with the tagged rock and
        // alone of anything else, then stands at home until the level starts the fight.
        public static void TheRiseCarriesTheTaggedRocksAndWaitsForTheFight()
        {
            Run(new Vector3(0f, 0f, 30f), f => {
                Mech m = f.boss;
                m.EnterDormant();
                Assert.True(m.transform.position.y < -9999f && m.gameObject.activeSelf, "dormant: 10000 down, still active");
                m.Reveal();
                Assert.True(m.state == MechBoss.RiseState && m.risingObjectPlaces == null && Mathf.Abs(m.transform.position.y + 12f) < 0.01f,
                            "no tagged objects: it rises alone from 12 down, " + m.transform.position);
                float took = Until(f, () => m.hasRisen, 6f);
                Assert.True(Mathf.Abs(took - 4f) < 0.1f && m.transform.position == Vector3.zero, "12 units at 3 a second: " + took);
                Until(f, () => m.state != MechBoss.RiseState, 10f);
                Assert.True(m.state == MechBoss.RiseState, "10 s at home, not released: still rising");
                m.StartFight();
                Step(f);
                Assert.True(m.state == Enemy.CombatReadyState, "released after its 5 s: fighting, " + m.state);

                GameObject rock = SceneObjects.Make("Rock", new Vector3(5f, 1f, 5f));
                rock.tag = GameLiterals.Tags.BossRise;
                m.EnterDormant();
                m.Reveal();
                Assert.True(Mathf.Abs(rock.transform.position.y + 11f) < 0.01f, "the rock goes 12 down: " + rock.transform.position);
                for (int i = 0; i < 5; ++i)
                    Step(f, 0.1f);
                Assert.True(Mathf.Abs(rock.transform.position.y + 9.5f) < 0.01f, "and rises with the boss: " + rock.transform.position);
                m.StartFight();
                Until(f, () => m.state != MechBoss.RiseState, 6f);
                Assert.True(m.state == Enemy.CombatReadyState && rock.transform.position == new Vector3(5f, 1f, 5f) && m.transform.position == Vector3.zero,
                            "both exactly in place: " + rock.transform.position + " " + m.transform.position);
            });
        }

        // 60 % of the maximum keeps phase 0; one point less switches, and it never switches back.
        public static void PhaseOneBelowSixtyPercent()
        {
            Run(new Vector3(0f, 0f, 30f), f => {
                Mech m = f.boss;
                m.maxHealth = 1000;
                foreach (var c in new[] { new { health = 600, phase = 0 }, new { health = 599, phase = 1 }, new { health = 900, phase = 1 } })
                {
                    m.ApplyNetworkHit(0, 1, 0, c.health, false, 0, 0, 0);
                    Assert.Equal(c.phase, m.phase, "health " + m.Health + " of " + m.maxHealth);
                }
            });
        }

        // Offline nothing is sent; without authority it never decides nor walks; online each decision
        // is one action message with its code and byte: the health step leaps home from afar and
        // fires the beam on arrival, below 20 % within 2 units of home it beams at once, berserk it
        // only beams, and without missiles allowed it bursts the gun.
        public static void DecisionsByHealthAndAuthority()
        {
            Run(new Vector3(0f, 0f, 30f), f => {
                Mech m = f.boss;
                RecordingConnection connection = RecordingConnection.Install(false);
                try
                {
                    m.isAuthority = false;
                    m.lastActionTime = m.stopTime = -100f;
                    Until(f, () => false, 1f);
                    Assert.True(m.state == Enemy.CombatReadyState && !m.isMoving && connection.sent.Count == 0, "no authority: no decision, no walk");
                    m.isAuthority = true;
                    m.lastActionTime = -100f;
                    m.Health = m.maxHealth * 3 / 4;
                    m.transform.position = new Vector3(0f, 0f, 25f);
                    m.DecideAttack();
                    Assert.True(m.state == MechBoss.LeapState && connection.sent.Count == 0, "offline: the leap home, nothing sent");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
                connection = RecordingConnection.Install(true);
                try
                {
                    var cases = new[] {
                        new { health = 750, at = new Vector3(0f, 0f, 25f), berserk = false, missiles = true, state = (EnemyState)MechBoss.LeapState, code = 'P', extra = 0 },
                        new { health = 750, at = new Vector3(0f, 0f, 15f), berserk = false, missiles = true, state = (EnemyState)MechBoss.BeamState, code = 'Q', extra = 0 },
                        new { health = 150, at = new Vector3(0f, 0f, 3f), berserk = false, missiles = true, state = (EnemyState)MechBoss.LeapState, code = 'P', extra = 2 },
                        new { health = 150, at = new Vector3(0f, 0f, 1f), berserk = false, missiles = true, state = (EnemyState)MechBoss.BeamState, code = 'Q', extra = 2 },
                        new { health = 1000, at = new Vector3(0f, 0f, 25f), berserk = true, missiles = true, state = (EnemyState)MechBoss.BeamState, code = 'Q', extra = 2 },
                        new { health = 1000, at = new Vector3(0f, 0f, 25f), berserk = false, missiles = false, state = (EnemyState)MechBoss.GunBurstState, code = 'N', extra = 0 },
                    };
                    foreach (var c in cases)
                    {
                        m.ExitState();
                        m.SetState(Enemy.CombatReadyState);
                        m.SetTarget(f.Hero);
                        m.Health = c.health * m.maxHealth / 1000;
                        m.healthStepsTaken = 0;
                        m.isBerserk = c.berserk;
                        m.missilesAllowed = c.missiles;
                        m.StampBarrage();
                        m.transform.position = c.at;
                        m.lastActionTime = -100f;
                        connection.sent.Clear();
                        m.DecideAttack();
                        List<UnitActionMessage> sent = Actions(connection);
                        string what = "health " + c.health + " at " + c.at.z + (c.berserk ? " berserk" : "") + (c.missiles ? "" : " no missiles");
                        Assert.True(m.state == c.state, what + ": " + m.state);
                        Assert.True(sent.Count == 1 && sent[0].kind == c.code && sent[0].extra == c.extra,
                                    what + ": " + string.Join(" | ", connection.Lines.ToArray()));
                    }
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        // A walk the boss never finishes (it has no agent) ends after 10 s with "S"; 5 s of rest
        // later the next starts toward the hero with "R" and its destination.
        public static void AWalkEndsAtTenSecondsAndRestsFive()
        {
            Run(new Vector3(0f, 0f, 30f), f => {
                Mech m = f.boss;
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    m.engagedPlayers.Add(f.Hero);
                    m.lastActionTime = 1e9f;
                    m.stopTime = -100f;
                    Step(f);
                    List<UnitActionMessage> sent = Actions(connection);
                    Vector3 to = f.Hero.transform.position;
                    Assert.True(m.isMoving && sent.Count == 1 && sent[0].kind == 'R' && sent[0].direction.x == to.x && sent[0].direction.z == to.z,
                                "a walk to the hero: " + string.Join(" | ", connection.Lines.ToArray()));
                    connection.sent.Clear();
                    float walked = Until(f, () => !m.isMoving, 12f);
                    float rested = Until(f, () => m.isMoving, 7f);
                    sent = Actions(connection);
                    Assert.True(Mathf.Abs(walked - 10f) < 0.1f && Mathf.Abs(rested - 5f) < 0.1f, "walked " + walked + ", rested " + rested);
                    Assert.True(sent.Count == 2 && sent[0].kind == 'S' && sent[1].kind == 'R', string.Join(" | ", connection.Lines.ToArray()));
                }
                finally
                {
                    RecordingConnection.Uninstall();
                }
            });
        }

        // The walk clip by the angle to the body's facing (+z); 45 and 135 degrees fall in the lower band.
        public static void WalkClipBands()
        {
            Run(new Vector3(0f, 0f, 30f), f => {
                var cases = new[] {
                    new { v = new Vector3(0f, 0f, 1f), clip = MechLiterals.WalkForward }, new { v = new Vector3(1f, 0f, 1f), clip = MechLiterals.WalkForward },
                    new { v = new Vector3(1.05f, 0f, 1f), clip = MechLiterals.StepB }, new { v = new Vector3(-1f, 0f, 0f), clip = MechLiterals.StepA },
                    new { v = new Vector3(1f, 0f, -1f), clip = MechLiterals.StepB }, new { v = new Vector3(1f, 0f, -1.05f), clip = MechLiterals.WalkBack },
                };
                foreach (var c in cases)
                    Assert.Equal(c.clip, f.boss.GetWalkClip(c.v), c.v + " at " + Vector3.Angle(c.v, Vector3.forward) + " degrees");
            });
        }

        // Within 20 units of the muzzle every shot is aimed (0.1 at most off the line); at 40 about
        // half miss, each at least 0.5 units to the side. The engine's random numbers are not
        // seeded here: the bounds on 200 shots are wide enough for any run (68 has been seen).
        public static void TheGunsSpreadByDistance()
        {
            Run(new Vector3(0f, 0f, 12f), f => {
                Mech m = f.boss;
                m.aimPivot.rotation = Quaternion.identity;
                foreach (var c in new[] { new { z = 12f, minMisses = 0, maxMisses = 0 }, new { z = 40f, minMisses = 50, maxMisses = 150 } })
                {
                    f.Place(new Vector3(0f, 0f, c.z));
                    Step(f);
                    m.aimPivot.rotation = Quaternion.identity;
                    Vector3 line = m.transform.position + Vector3.forward * m.DistanceToTarget() + new Vector3(0f, m.targetPoint.y - m.transform.position.y + 1.5f, 0f);
                    int misses = 0;
                    for (int i = 0; i < 200; ++i)
                    {
                        float side = Mathf.Abs(m.GunAimPoint().x - line.x);
                        Assert.True(side <= 0.11f || side >= 0.5f, "aimed or a clear miss: " + side);
                        if (side >= 0.5f)
                            ++misses;
                    }
                    Assert.True(misses >= c.minMisses && misses <= c.maxMisses, "at " + c.z + ": " + misses + " misses of 200");
                }
            });
        }

        // With the upper body unable to turn, the missile aim still ends after 2 s in the salvo,
        // which fires its two salvos, one a missile clip loop, and comes back combat-ready.
        public static void MissileAimEndsAtTwoSeconds()
        {
            Run(new Vector3(0f, 0f, 20f), f => {
                Mech m = f.boss;
                m.aimPivot.localRotation = Quaternion.Euler(0f, 90f, 0f);
                m.turnSpeedFactor = 0f;
                m.EnterMissileAim(1);
                float took = Until(f, () => m.state != MechBoss.MissileAimState, 3f);
                Assert.True(m.state == MechBoss.MissileSalvoState && Mathf.Abs(took - 2f) < 0.05f && !m.missilesAllowed,
                            "aim given up after " + took + " s: " + m.state);
                int before = TarneEngine.Object.FindObjectsOfType(typeof(HomingMissile)).Length;
                took = Until(f, () => m.state != MechBoss.MissileSalvoState, 4f);
                int fired = TarneEngine.Object.FindObjectsOfType(typeof(HomingMissile)).Length - before + 1;
                Assert.True(m.state == Enemy.CombatReadyState && Mathf.Abs(took - 2.4f) < 0.1f, "two salvos of 1.2 s: " + took);
                Assert.True(fired >= 2, "a missile a salvo at the hero: " + fired);
                foreach (TarneEngine.Object o in TarneEngine.Object.FindObjectsOfType(typeof(HomingMissile)))
                {
                    var missile = (HomingMissile)o;
                    Assert.True(missile.attacker == m && missile.damage == m.paramC36 && missile.flightMode == 1 && missile.target == f.Hero.transform,
                                "the missile's owner, damage, variant and target");
                    TarneEngine.Object.DestroyImmediate(missile.gameObject, false);
                }
            });
        }

        // The stomp hurts only between 40 % and 50 % of its clip and only nearer than 8 units to the foot.
        public static void TheStompsWindowAndReach()
        {
            Run(new Vector3(0f, 0f, 20f), f => {
                Mech m = f.boss;
                foreach (var c in new[] { new { d = 7.9f, hit = true }, new { d = 8f, hit = false } })
                {
                    Vector3 foot = m.footPoint.position;
                    f.Place(new Vector3(foot.x, 0f, foot.z + c.d));
                    f.HitWindowDue();
                    int health = f.Hero.Health;
                    m.ExitState();
                    m.EnterStomp();
                    float hitAt = -1f;
                    Until(f, () => {
                        if (hitAt < 0f && f.Hero.Health < health)
                            hitAt = m.animation[MechLiterals.StompClip].time / m.animation[MechLiterals.StompClip].length;
                        return m.state != MechBoss.StompState;
                    }, 3f);
                    Assert.True(m.state == Enemy.CombatReadyState, "the stomp ends: " + m.state);
                    Assert.True(c.hit ? hitAt > 0.4f && hitAt < 0.5f && f.Hero.Health < health : f.Hero.Health == health,
                                c.d + " from the foot: hit at " + hitAt + ", health " + health + " to " + f.Hero.Health);
                }
            });
        }

        // A leap from home goes straight up at 20 a second, turns about 1 s later some 10 units up and
        // slams back onto home, then beams in its mode.
        public static void ALeapFromHomeGoesStraightUpAndBack()
        {
            Run(new Vector3(0f, 0f, 30f), f => {
                Mech m = f.boss;
                m.EnterLeap(0);
                float rose = -1f, top = 0f, maxSide = 0f;
                Until(f, () => {
                    Vector3 p = m.transform.position;
                    if (rose < 0f && p.y > 0f)
                        rose = Time.time;
                    top = Mathf.Max(top, p.y);
                    maxSide = Mathf.Max(maxSide, new Vector2(p.x, p.z).magnitude);
                    return m.state == MechBoss.ApexState;
                }, 3f);
                float apexAfter = Time.time - rose;
                Assert.True(m.state == MechBoss.ApexState && m.IsInBonusState(), "at the apex: " + m.state);
                Assert.True(Mathf.Abs(apexAfter - 1f) < 0.05f && Mathf.Abs(top - 10f) < 0.5f && maxSide < 0.001f,
                            "apex after " + apexAfter + " s at " + top + ", " + maxSide + " off the vertical");
                Until(f, () => m.state != MechBoss.ApexState && m.state != MechBoss.SlamState, 4f);
                Assert.True(m.hasLanded && m.transform.position == Vector3.zero && m.state == MechBoss.BeamState,
                            "slammed onto home, then the beam: " + m.transform.position + " " + m.state);
                m.ExitState();
                m.isAuthority = false;
                m.EnterLeap(1);
                Until(f, () => m.state != MechBoss.LeapState && m.state != MechBoss.ApexState && m.state != MechBoss.SlamState, 5f);
                Assert.True(m.state == Enemy.CombatReadyState, "without authority a slam ends combat-ready: " + m.state);
            });
        }

        // The shell fan: twenty shells from the aim pivot whose fuses run 5, 6 ... 24 s.
        public static void TheShellFansFuses()
        {
            Run(new Vector3(0f, 0f, 30f), f => {
                Mech m = f.boss;
                m.FireShellFan();
                var fuses = new List<float>();
                foreach (TarneEngine.Object o in TarneEngine.Object.FindObjectsOfType(typeof(FusedShell)))
                {
                    var shell = (FusedShell)o;
                    if (shell.owner == m)
                        fuses.Add(shell.fuse);
                    Assert.True(shell.damage == m.paramC43 && shell.armDelay == 1f && shell.impulse >= 20f && shell.impulse <= 30f, "a fan shell's values");
                    TarneEngine.Object.DestroyImmediate(shell.gameObject, false);
                }
                fuses.Sort();
                Assert.Equal(20, fuses.Count, "twenty shells");
                for (int i = 0; i < fuses.Count; ++i)
                    Assert.Exactly(5f + i, fuses[i], "shell " + i);
            });
        }

        // A beam begun below 10 % health fires a missile salvo when its beams go out at 78 %; above
        // it does not; in mode 2 its end turns the boss berserk, once.
        public static void TheBeamsSalvoAndBerserk()
        {
            Run(new Vector3(0f, 0f, 20f), f => {
                Mech m = f.boss;
                foreach (var c in new[] { new { health = 150, missiles = 0 }, new { health = 90, missiles = 1 } })
                {
                    m.Health = c.health * m.maxHealth / 1000;
                    m.ExitState();
                    m.EnterBeam(2);
                    Assert.True(m.healthStepsTaken == 4 && m.beamCharge.activeSelf, "steps answered, charging");
                    Until(f, () => m.beamsOn, 3f);
                    Assert.True(m.beams[0].activeSelf && m.beams[0].GetComponent<DamageBeam>().owner == m, "the beams are on");
                    // Ahead and leaning down, each lower than the one before; the first meets the
                    // ground where a foe may stand.
                    Transform first = m.beams[0].transform;
                    Assert.True(first.forward.z > 0.85f && first.forward.y < -0.2f && m.beams[1].transform.forward.y < first.forward.y
                                && m.beams[2].transform.forward.y < m.beams[1].transform.forward.y,
                                "beams " + first.forward + " " + m.beams[1].transform.forward + " " + m.beams[2].transform.forward);
                    float reach = first.position.y / -first.forward.y * first.forward.z;
                    Assert.True(reach > 12f && reach < 25f, "the first beam meets the ground " + reach + " ahead");
                    Until(f, () => m.state != MechBoss.BeamState, 5f);
                    HomingMissile[] fired = System.Array.ConvertAll(TarneEngine.Object.FindObjectsOfType(typeof(HomingMissile)), o => (HomingMissile)o);
                    Assert.True(fired.Length == c.missiles && !m.beams[0].activeSelf, "health " + c.health + ": " + fired.Length + " missiles");
                    foreach (HomingMissile missile in fired)
                        TarneEngine.Object.DestroyImmediate(missile.gameObject, false);
                    Assert.True(m.isBerserk && m.state == Enemy.CombatReadyState, "mode 2 ends berserk: " + m.state);
                }
            });
        }

        // Killed 5 units up it first falls at 10 a second; landed, it blasts once at 90 % of its
        // death clip, which spares the hero behind a wall, and is removed at its end.
        public static void TheDeathFallsThenBlastsPastNoWall()
        {
            foreach (bool wall in new[] { false, true })
                Run(new Vector3(0f, 0f, 6f), f => {
                    Mech m = f.boss;
                    if (wall)
                        f.range.Wall(new Vector3(0f, 4f, 4f), new Vector3(8f, 8f, 0.5f));
                    m.transform.position = new Vector3(0f, 5f, 0f);
                    m.Health = 0;
                    Step(f);
                    Until(f, () => false, 0.2f);
                    // Without a shield to take the hit first (the kill's experience has refilled the hero).
                    f.Hero.maxValue = f.Hero.ValuePool = 0;
                    int health = f.Hero.Health;
                    Assert.True(m.state == Enemy.DeadState && !m.corpseLanded && !m.deathBlastDone, "dead and falling: " + m.state);
                    Assert.True(Mathf.Abs(m.transform.position.y - 3f) < 0.05f, "2 units in 0.2 s: " + m.transform.position.y);
                    Until(f, () => m.corpseLanded, 1f);
                    Assert.True(Mathf.Abs(m.transform.position.y - (m.groundHeight + 0.05f)) < 0.001f, "landed just above the ground: " + m.transform.position.y);
                    Until(f, () => m.transform == null, 3f);
                    Assert.True(m.deathBlastDone && m.transform == null, "blasted and removed");
                    int after = f.Hero.Health;
                    Assert.True(wall ? after == health : after < health, (wall ? "behind the wall: spared, " : "in the open: hit, ") + health + " to " + after);
                });
        }

        // A gun burst fires one shot a loop of the upper body's gun clip (0.25 s here), eight in
        // all, while the boss may walk on; a hero who drops out mid-burst is passed over.
        public static void AGunBurstFiresOneShotALoop()
        {
            Run(new Vector3(0f, 0f, 12f), f => {
                Mech m = f.boss;
                m.lastActionTime = 1e9f;
                m.stopTime = -100f;
                m.EnterGunBurst();
                float took = Until(f, () => m.state != MechBoss.GunBurstState, 4f);
                int shots = m.sounds.FindAll(c => c == MechLiterals.GunSound).Count;
                Assert.True(m.state == Enemy.CombatReadyState && shots == 8 && Mathf.Abs(took - 2f) < 0.1f,
                            shots + " shots in " + took + " s, then " + m.state);
                Assert.True(m.isMoving && !m.isAiming && !m.muzzleFlash.activeSelf && m.missilesAllowed, "walking on, the gun put away");
                m.sounds.Clear();
                m.EnterGunBurst();
                Until(f, () => false, 0.6f);
                f.Hero.Health = 0;
                Until(f, () => m.state != MechBoss.GunBurstState, 3f);
                Assert.True(m.state == Enemy.CombatReadyState && m.sounds.FindAll(c => c == MechLiterals.GunSound).Count == 8,
                            "the burst goes on past a fallen hero: " + m.state);
            });
        }
    }
}
