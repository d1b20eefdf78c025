using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Summon kind 0 in a range of target enemies: its damage by level, the burst's 24 shots, the
    // heavy attack's two projectiles and the weapon object they carry, the target search through
    // walls, a remote copy that never fires, a model without clips that still leaves its states,
    // and in versus play the opponents and their summons as targets, each hit by message.
    public static class RangedSummonTests
    {
        // An active ranged summon at the origin owned by the range's hero, its model without clips.
        static RangedSummon Placed(WeaponRange range, bool local = true)
        {
            var unit = new RangedSummon { isLocal = local, maxHealth = 100, level = 3 };
            unit.Health = 100;
            unit.Bind(range.Make("Ranged", Vector3.zero));
            unit.levelContext = range.context;
            unit.SetOwner(range.hero);
            unit.SetDamage(1);
            unit.EnterActiveState();
            return unit;
        }

        public static void DamageFollowsTheCharacterLevelAndBonus()
        {
            var unit = new RangedSummon();
            unit.SetDamage(10);
            Assert.Equal(120, unit.shotDamage, "level 10: (10 x 5 + 10) x 2");
            Assert.Equal(1440, unit.heavyDamage, "level 10: 60 x 24");
            unit.damageBonusPercent = 15;
            unit.SetDamage(10);
            Assert.Equal(138, unit.shotDamage, "15 % more");
            Assert.Equal(1656, unit.heavyDamage, "15 % more");
        }

        public static void ATargetBehindAWallIsDropped()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    RangedSummon unit = Placed(range);
                    TargetEnemy enemy = range.Enemy("near", new Vector3(0f, 0.5f, 10f));
                    unit.FindTarget();
                    Assert.True(unit.target == enemy, "in sight at 10 m");
                    range.Box("Wall", new Vector3(0f, 0.5f, 5f), LayerNumbers.obstacleLayer);
                    unit.FindTarget();
                    Assert.True(unit.target == null, "the wall drops it at the next search");
                    range.Enemy("far", new Vector3(0f, 0.5f, -21f));
                    unit.FindTarget();
                    Assert.True(unit.target == null, "21 m is out of range");
                }
            });
        }

        public static void ABurstFiresTwentyFourShotsAtTheTarget()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    RangedSummon unit = Placed(range);
                    TargetEnemy enemy = range.Enemy("near", new Vector3(0f, 0.5f, 8f));
                    HostClock.Frames(21, 0.1f);
                    unit.UpdateActiveState();
                    Assert.True(unit.state == RangedSummon.BurstState, "a target and no heavy attack: a burst");
                    for (int frame = 0; frame < 23; ++frame)
                        unit.state.Update(unit);
                    Assert.True(unit.state == RangedSummon.BurstState, "23 loops: still bursting");
                    unit.state.Update(unit);
                    Assert.True(unit.state == SummonedUnit.ActiveState, "24 loops: active again");
                    Assert.Equal(24, enemy.hits.Count, "one hit a shot");
                    Assert.Equal(unit.shotDamage, enemy.hits[0].Amount, "of the shot's damage");
                }
            });
        }

        public static void TheHeavyAttackLaunchesTwoProjectiles()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    RangedSummon unit = Placed(range);
                    unit.hasHeavyAttack = true;
                    unit.burstChance = 0;
                    range.Enemy("near", new Vector3(0f, 0.5f, 8f));
                    HostClock.Frames(21, 0.1f);
                    unit.UpdateActiveState();
                    Assert.True(unit.state == RangedSummon.HeavyState, "burst chance 0: heavy");
                    Assert.Equal(1, unit.heavyLoops, "one projectile on entering");
                    for (int frame = 0; frame < 5 && unit.state == RangedSummon.HeavyState; ++frame)
                        unit.state.Update(unit);
                    Assert.Equal(2, unit.heavyLoops, "two in all");
                    Assert.True(unit.state == SummonedUnit.ActiveState, "then active");
                    // Their bursts would reach the next tests' enemies.
                    foreach (ProjectileScript shot in (ProjectileScript[])Object.FindObjectsOfType(typeof(ProjectileScript)))
                        SceneObjects.Keep(shot.gameObject);
                }
            });
        }

        // The first opponent in sight is the target; the action's announcement names him (197) and
        // each shot that reaches his body goes to the server (115). An opponent out of range leaves
        // his summon as the target, whose hits go as 173; a team mate is no target at all.
        public static void InVersusPlayItFightsTheOpponentsAndTheirSummonsByMessage()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                using (var versus = new OnlinePlayers(range))
                {
                    Player other = versus.Player(42, new Vector3(0f, 0f, 8f));
                    RangedSummon theirs = versus.Summon(other, 0x13, new Vector3(3f, 0f, 6f));
                    TargetEnemy enemy = range.Enemy("near", new Vector3(-3f, 0.5f, 6f));
                    RangedSummon unit = Placed(range);
                    HostClock.Frames(21, 0.1f);
                    unit.UpdateActiveState();
                    Assert.True(unit.target == other && unit.state == RangedSummon.BurstState, "the opponent, not his summon or the enemy: a burst");
                    Message197 announced = versus.Sent<Message197>()[0];
                    Assert.True(announced.flag && announced.value == 42, "197 names the player: " + RecordingConnection.Describe(announced));
                    Assert.Equal(1, versus.Sent<UnitPositionMessage>().Count, "then the action (172)");
                    unit.state.Update(unit);
                    DamageRequest hit = versus.Sent<DamageRequest>()[0];
                    Assert.Equal("42 " + DamageRequest.Scale((short)unit.shotDamage), hit.TargetId + " " + hit.Damage, "a shot on his body: 115 to him");
                    Assert.Equal(0, enemy.hits.Count, "the enemy is left alone");

                    other.transform.position = new Vector3(0f, 0f, 30f);
                    unit.FindTarget();
                    Assert.True(unit.target == theirs, "the opponent out of range: his summon");
                    unit.aimPoint = theirs.transform.position + Vector3.up;
                    unit.FireShot();
                    DamageMessage onSummon = versus.Sent<DamageMessage>()[0];
                    Assert.Equal("0 19 " + Mathf.CeilToInt(unit.shotDamage * 0.4f), onSummon.valueA + " " + onSummon.valueB + " " + onSummon.Amount,
                                 "173: the summon's family and index, the versus damage");

                    GameApp.Instance.netSession.playMode = 4;
                    other.transform.position = new Vector3(0f, 0f, 8f);
                    other.team = range.hero.team;
                    unit.target = null;
                    unit.FindTarget();
                    Assert.True(unit.target == null, "a team mate and his summon are no targets");
                }
            });
        }

        public static void ASpawnedSummonsProjectilesCarryItsWeaponObject()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    var unit = new RangedSummon { isLocal = true, maxHealth = 100, level = 2, lifetime = 30f, spawnPosition = new Vector3(0f, 0f, 3f) };
                    unit.SetOwner(range.hero);
                    unit.Spawn();
                    SceneObjects.Keep(unit.gameObject);
                    Assert.True(unit.shotEffect != null && !string.IsNullOrEmpty(unit.shotEffect.ExplosionSoundName), "made at spawn, with its sound");
                    unit.aimPoint = new Vector3(0f, 1f, 12f);
                    unit.LaunchProjectile();
                    int carrying = 0;
                    foreach (ProjectileScript shot in (ProjectileScript[])Object.FindObjectsOfType(typeof(ProjectileScript)))
                        if (shot.SourceWeapon == unit.shotEffect)
                        {
                            SceneObjects.Keep(shot.gameObject);
                            ++carrying;
                        }
                    Assert.Equal(1, carrying, "the projectile carries the summon's weapon object");
                }
            });
        }

        public static void ARemoteCopyNeverSearchesOrFires()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    RangedSummon unit = Placed(range, false);
                    TargetEnemy enemy = range.Enemy("near", new Vector3(0f, 0.5f, 8f));
                    HostClock.Frames(21, 0.1f);
                    unit.UpdateActiveState();
                    Assert.True(unit.state == SummonedUnit.ActiveState && unit.target == null, "no search");
                    int hits = enemy.hits.Count;
                    Assert.True(unit.FireShot() && enemy.hits.Count == hits, "a remote shot hits nothing");
                }
            });
        }

        public static void AModelWithoutItsSpawnClipStillBecomesActive()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    RangedSummon unit = Placed(range);
                    unit.SetState(SummonedUnit.SpawnState);
                    unit.state.Update(unit);
                    Assert.True(unit.state == SummonedUnit.ActiveState, "a missing clip counts as played through");
                }
            });
        }

        // The tree's Drone Link (1043), read at spawn: its kept skill goes on the hero, activated,
        // while she is within its reach (8 m), and comes off the bar once she is not; at every level
        // its record opens the gate (a first value of at least 1).
        public static void TheTreesLinkIsOnTheHeroOnlyWithinItsReach()
        {
            SaveFixture.LoadTables(GameConfig.SkillTable);
            GameConfig.Instance.skills.Clear();
            GameConfig.Instance.LoadSkills();
            for (int level = 1; level <= 5; ++level)
            {
                var link = PlayerUi.Make(GameConfig.Instance.skills[SkillConfig.Key(1043, level)]) as ActiveSkill;
                Assert.True(link != null && link.slot != 0 && link.effectCode != PlayerUi.kSummonEffectCode, "level " + level + ": a bar skill without a button");
                Assert.True((int)link.floatB >= 1 && link.value16 == 8, "level " + level + ": a gate that opens within 8 m");
            }
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    LocalHero hero = range.hero;
                    hero.skillBar.AddSkill(1043, 2);
                    RangedSummon unit = Placed(range);
                    unit.SetState(SummonedUnit.SpawnState);
                    unit.EnterSpawnState();
                    Assert.Equal("3 10 8", unit.GetSpawnParam(8) + " " + unit.GetSpawnParam(9) + " " + unit.GetSpawnParam(10), "level 2's values and reach");
                    unit.EnterActiveState();
                    int held = hero.skillBar.activeSkills.Count;
                    unit.transform.position = hero.Position + new Vector3(0f, 0f, 7.9f);
                    unit.UpdateSupport();
                    unit.UpdateSupport();
                    Assert.True(unit.supportSkillAdded && hero.skillBar.activeSkills.Count == held + 1, "within reach: once on the bar");
                    unit.transform.position = hero.Position + new Vector3(0f, 0f, 8f);
                    unit.UpdateSupport();
                    Assert.True(!unit.supportSkillAdded && hero.skillBar.activeSkills.Count == held, "at 8 m: off the bar");
                }
            });
        }

        public static void AShotAtAnEnemyGoneFromTheLevelIsDropped()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    RangedSummon unit = Placed(range);
                    TargetEnemy enemy = range.Enemy("gone", new Vector3(0f, 0.5f, 8f));
                    unit.aimPoint = new Vector3(0f, 0.5f, 8f);
                    range.context.enemies.Clear();
                    Assert.True(unit.FireShot(), "the shot goes off");
                    Assert.Equal(0, enemy.hits.Count, "and hits nobody");
                }
            });
        }
    }
}
