using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The grenade's burst: fall-off from the centre to a third at the radius, walls, the critical
    // mark, remote copies, the element's effect, other players in versus play, the sinking body;
    // and the launcher that throws it.
    public static class GrenadeBlastTests
    {
        static readonly Vector3 kAt = new Vector3(0f, 1f, 30f);

        static TimedExplosive Explosive(WeaponRange range, float critical, bool local, int element)
        {
            GameObject go = range.Make("Grenade", kAt);
            TimedExplosive blast = go.AddComponent<TimedExplosive>();
            blast.Damage = 90;
            blast.Radius = 6f;
            blast.WeaponKind = 10;
            blast.CriticalChance = critical;
            blast.CriticalMultiplier = 2f;
            blast.IsLocal = local;
            blast.Element = element;
            return blast;
        }

        public static void TheBurstFallsOffToAThirdAndStopsAtWalls()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy centre = range.Enemy("C", kAt);
                    TargetEnemy three = range.Enemy("T", kAt + new Vector3(3f, 0f, 0f));
                    TargetEnemy six = range.Enemy("S", kAt + new Vector3(0f, 0f, 6f));
                    TargetEnemy hidden = range.Enemy("H", kAt + new Vector3(-4f, 0f, 0f));
                    range.Box("Wall", kAt + new Vector3(-2f, 0f, 0f), LayerNumbers.obstacleLayer).transform.localScale = new Vector3(0.3f, 4f, 4f);
                    EngineHost.RunFrame(0.02f);
                    TimedExplosive blast = Explosive(range, 1f, true, 7);
                    blast.Explode();
                    Assert.Equal("90 60 30 0", Amount(centre) + " " + Amount(three) + " " + Amount(six) + " " + hidden.hits.Count,
                                 "centre, 3 m, 6 m, behind the wall");
                    Assert.True(centre.hits[0].IsCritical && centre.hits[0].WeaponKind == 10 && centre.hits[0].Point == centre.Position + Vector3.up,
                                "marked critical, its amount the plain damage's");
                    Assert.Equal(GameLiterals.Weapons.ExplosionEffects[3], blast.ShownEffect, "element 7 shows the plain burst");
                    blast.Explode();
                    Assert.Equal(1, centre.hits.Count, "one burst");

                    TimedExplosive remote = Explosive(range, 0f, false, 3);
                    remote.Explode();
                    Assert.Equal("1 " + GameLiterals.Weapons.ExplosionEffects[1], centre.hits.Count + " " + remote.ShownEffect,
                                 "a remote copy shows element 3's burst and damages nobody");
                }
            });
        }

        // Online in versus play the burst sends each other player in its radius its fall-off (from
        // the plain damage, the critical only marked) with the element's effect rolled against that
        // player, and then that player's summon in the radius its fall-off as the unit's (173), also
        // from within its hit box; a remote copy and a co-op burst send nothing.
        public static void InVersusPlayTheBurstSendsAnotherPlayerItsFallOffAndElement()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    WorldState world = GameApp.Instance.GetWorldState();
                    var other = new Player { playerId = 42 };
                    // Its aim point, a metre over its feet, 2 m off the burst.
                    GameObject figure = range.Make("Other", kAt + new Vector3(2f, -1f, 0f));
                    other.Bind(figure);
                    GameObject body = range.Box("42", kAt + new Vector3(2f, 0f, 0f), LayerNumbers.remotePlayerLayer);
                    body.transform.parent = figure.transform;
                    world.players.Add(other);
                    // Its summon, whose centre a metre over its feet stands 3 m off the burst.
                    GameObject model = range.Make(GameLiterals.LevelKinds.UnitKeyPrefix + 5, kAt + new Vector3(0f, -1f, -3f));
                    GameObject box = range.Box(SummonAlly.kHitBoxChild, kAt + new Vector3(0f, 0f, -3f), LayerNumbers.summonLayer);
                    box.transform.parent = model.transform;
                    var summon = new SummonedUnit { unitId = 5, typeCode = 1, summonIndex = 5 };
                    summon.Bind(model);
                    other.TrackUnit(5, summon);
                    EngineHost.RunFrame(0.02f);
                    NetSessionState session = GameApp.Instance.netSession;
                    int mode = session.playMode;
                    RecordingConnection connection = RecordingConnection.Install(true);
                    try
                    {
                        foreach (int play in new[] { 3, 1 })
                            foreach (bool local in new[] { true, false })
                            {
                                session.playMode = play;
                                connection.sent.Clear();
                                TimedExplosive blast = Explosive(range, 1f, local, 3);
                                blast.ElementLevel = 2;
                                blast.ElementBaseChance = 1f;
                                blast.Explode();
                                if (play != 3 || !local)
                                {
                                    Assert.Equal(0, connection.sent.Count, (local ? "a co-op burst" : "a remote copy") + " sends nothing");
                                    continue;
                                }
                                var sent = connection.sent.Count == 2 ? connection.sent[0] as DamageRequest : null;
                                Assert.True(sent != null && sent.TargetId == 42, "the player's damage message, then its summon's: " + connection.sent.Count);
                                var unit = connection.sent[1] as DamageMessage;
                                Assert.True(unit != null && unit.opcode == 173, "the summon's hit, 173");
                                Assert.Equal("1 5 " + Mathf.CeilToInt(ProjectileScript.BlastDamage(90, 3f, 6f) * 0.4f), unit.valueA + " " + unit.valueB + " " + unit.Amount,
                                             "its kind, its index and the fall-off of 3 m in 6, scaled for versus on the wire");
                                var plain = new DamageRequest((short)ProjectileScript.BlastDamage(90, 2f, 6f), 0, 42, false, 0, false, 0, 0);
                                Assert.Equal(plain.Damage, sent.Damage, "the fall-off of 2 m in 6 from the plain 90");
                                Assert.Equal("3 True 10 True " + WeaponElementTables.ValueByLevel3[2],
                                             sent.HitIndex + " " + sent.FlagB + " " + sent.ExtraA + " " + sent.HasPush + " " + sent.PushValue,
                                             "element 3, marked critical, the launcher's kind, its effect rolled on the player");
                            }
                        // A grenade by the summon's feet bursts within its hit box, where a sight ray
                        // would start inside the box and never meet it.
                        session.playMode = 3;
                        connection.sent.Clear();
                        TimedExplosive inside = Explosive(range, 0f, true, 0);
                        inside.transform.position = kAt + new Vector3(0.2f, 0f, -3f);
                        inside.Explode();
                        var unitHit = connection.sent.Find(m => m is DamageMessage) as DamageMessage;
                        Assert.True(unitHit != null && unitHit.valueB == 5, "a burst within the summon's hit box reaches it");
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

        // A local burst fires the hero's weapon-attack skills whose weapons take the launcher's
        // kind, at the burst: a heal there reaches the hero only within its range. Skills of other
        // weapons or other triggers stay put, and a remote copy fires none.
        public static void TheBurstFiresTheHerosWeaponAttackSkillsWhereItBurst()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    EngineHost.RunFrame(0.02f);
                    var cases = new[] {
                        new { weapons = new[] { SkillTargetType.All }, kind = 10, trigger = 8, local = true, off = 2f, fired = true, healed = true },
                        new { weapons = new[] { SkillTargetType.None, SkillTargetType.Kind3 }, kind = 10, trigger = 8, local = true, off = 2f, fired = true, healed = true },
                        new { weapons = new[] { SkillTargetType.Kind3, SkillTargetType.Kind5 }, kind = 10, trigger = 8, local = true, off = 2f, fired = false, healed = false },
                        new { weapons = new[] { SkillTargetType.Kind3, SkillTargetType.Kind5 }, kind = 5, trigger = 8, local = true, off = 2f, fired = true, healed = true },
                        new { weapons = new[] { SkillTargetType.All }, kind = 10, trigger = 8, local = true, off = 9f, fired = true, healed = false },
                        new { weapons = new[] { SkillTargetType.All }, kind = 10, trigger = 9, local = true, off = 2f, fired = false, healed = false },
                        new { weapons = new[] { SkillTargetType.All }, kind = 10, trigger = 8, local = false, off = 2f, fired = false, healed = false },
                    };
                    foreach (var c in cases)
                    {
                        range.hero.skillSet = new PlayerSkillSet { owner = range.hero };
                        range.hero.Health = 50;
                        var heal = new TriggeredSkill { id = 71, triggerKind = c.trigger, effectKind = 0, range = 5, param1 = 0f, param2 = 20f, lastUseTime = -9999f };
                        heal.parameters.AddRange(c.weapons);
                        range.hero.skillSet.AddSkill(heal);
                        TimedExplosive blast = Explosive(range, 0f, c.local, 0);
                        blast.WeaponKind = c.kind;
                        blast.CachedTransform = blast.transform;
                        blast.transform.position = range.hero.Position + new Vector3(c.off, 1f, 0f);
                        blast.Explode();
                        string at = string.Join(",", System.Array.ConvertAll(c.weapons, w => ((int)w).ToString())) + " kind " + c.kind + " trigger " + c.trigger +
                                    (c.local ? "" : " remote") + " " + c.off + " m off: ";
                        Assert.Equal(c.fired, heal.lastUseTime != -9999f, at + "fired");
                        Assert.Equal(c.healed ? 70 : 50, range.hero.Health, at + "the hero's health");
                    }
                }
            });
        }

        static int Amount(TargetEnemy enemy)
        {
            return enemy.hits.Count == 1 ? enemy.hits[0].Amount : -enemy.hits.Count;
        }

        public static void ABodyUnderTheGroundIsSunk()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    range.Box("Ground", new Vector3(0f, -0.5f, 50f), LayerNumbers.groundLayer).transform.localScale = new Vector3(10f, 1f, 10f);
                    EngineHost.RunFrame(0.02f);
                    Assert.True(ThrownBody.Sunk(new Vector3(0f, -0.5f, 50f)), "half a metre under the surface");
                    Assert.True(!ThrownBody.Sunk(new Vector3(0f, 0.1f, 50f)), "resting on it");
                    Assert.True(!ThrownBody.Sunk(new Vector3(0f, 0.1f, 80f)), "off the ground");
                }
            });
        }

        public static void TheLauncherReadsItsMagazineAndThrowsTheGrenadeAtTheAimPoint()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    range.Enemy("Target", new Vector3(0f, 1.5f, 15f));
                    EngineHost.RunFrame(0.02f);
                    int before = GrenadeLauncher.SharedClip;
                    try
                    {
                        GrenadeLauncher gun = range.Hold(new GrenadeLauncher { Damage = 70.5f, ValueE = 4f, CriticalChance = 0.25f, ElementLevel3 = 2 });
                        gun.Clip = 3;
                        Assert.Equal(3, new GrenadeLauncher().Clip, "the class-wide count");
                        range.data.points = 12;
                        gun.Shoot(0f);
                        Assert.True(gun.LastGrenade != null, "a grenade thrown");
                        Assert.Equal(7, range.data.points, "the throw's energy cost, 5, spent from the points");
                        TimedExplosive blast = gun.LastGrenade.GetComponent<TimedExplosive>();
                        ThrownBody body = gun.LastGrenade.GetComponent<ThrownBody>();
                        Assert.Equal("70 4 10 3 2 0.25 3", blast.Damage + " " + blast.Radius + " " + blast.WeaponKind + " " + blast.Element + " " +
                                     blast.ElementLevel + " " + blast.CriticalChance + " " + blast.FuseTime, "the launcher's values");
                        Vector3 towards = (gun.AimPoint - gun.Muzzle.position).normalized;
                        Assert.True((body.LaunchDirection - towards).magnitude < 0.001f && body.Speed == 20f, "towards the aim point at 20");
                        Assert.True(gun.AimPoint.z > 14f && gun.AimPoint.z < 15f, "the aim point on the target: " + gun.AimPoint);
                    }
                    finally
                    {
                        GrenadeLauncher.SharedClip = before;
                    }
                }
            });
        }
    }
}
