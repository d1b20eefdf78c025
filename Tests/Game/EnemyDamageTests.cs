using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Hits on the enemy: the shield first with its overflow, the bonus past the shield, a wake-up
    // without damage, the newest damage over time, the level difference, death only a frame after
    // health reaches exactly 0, no stagger on the way home, and co-op's report instead of a hit;
    // then the enemies' blows on the players: a melee window's reach and cone, open only between
    // its clip fractions, and each unit's hit-rate timer for the enemy.
    public static class EnemyDamageTests
    {
        static void Run(System.Action body)
        {
            SceneObjects.Run(() => EnemyFixture.With(body, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // A plain hit of the amount from attackers of the enemy's level 1: no level scaling.
        static HitReport Hit(int amount, bool bonus = false)
        {
            return new HitReport { Amount = amount, AttackerValue = 1, attackerLevelB = 1, bonusHit = bonus ? 1 : 0 };
        }

        static Enemy Target(int shield)
        {
            Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
            e.localPlayer = SkillFixture.Hero();
            e.localPlayer.Bind(SceneObjects.Make("Hero", new Vector3(0f, 0f, 30f)));
            e.maxValue = e.ValuePool = shield;
            return e;
        }

        public static void TheShieldTakesTheHitFirst()
        {
            Run(() => {
                var cases = new[] {
                    new { shield = 30, amount = 100, bonus = false, after = 0, lost = 70, what = "100 on 30 shield: 70 reach health" },
                    new { shield = 500, amount = 100, bonus = true, after = 400, lost = 30, what = "a bonus 100 on 500 shield: the 30 % bonus reaches health" },
                    new { shield = 30, amount = 30, bonus = false, after = 0, lost = 0, what = "a hit the shield takes exactly passes nothing on" },
                };
                foreach (var c in cases)
                {
                    Enemy e = Target(c.shield);
                    e.TakeHit(Hit(c.amount, c.bonus));
                    Assert.Equal(c.after + " " + c.lost, e.ValuePool + " " + (e.maxHealth - e.Health), c.what);
                }
                Enemy idle = Target(500);
                idle.TakeHit(Hit(50));
                Assert.True(idle.state == Enemy.AlertedState && idle.Health == idle.maxHealth, "an absorbed hit wakes an idle enemy and neither staggers nor kills");
            });
        }

        public static void OnlyTheNewestDamageOverTimeTicks()
        {
            Run(() => {
                Enemy e = Target(0);
                e.TakeHit(new HitReport { Amount = 10, Element = 2, ElementApplied = true, EffectStrength = 1f, EffectValue = 3, AttackerValue = 1, attackerLevelB = 1 });
                e.TakeHit(new HitReport { Amount = 10, Element = 4, ElementApplied = true, EffectStrength = 0.5f, EffectValue = 2, AttackerValue = 1, attackerLevelB = 1 });
                Assert.True(e.elementDots.Count == 1 && e.elementDots[0].element == 4 && e.elementDots[0].damagePerTick == 5, "only the second is carried");
            });
        }

        public static void TheLevelDifferenceScalesWithinItsClamp()
        {
            var e = new Enemy();
            Assert.Equal(300, e.ScaleDamage(100, 20, 20, 10), "20 against 10: f = 10, clamped to 2");
            Assert.Equal(140, e.ScaleDamage(100, 12, 12, 10), "two above: 0.12 + 0.28");
            Assert.Equal(10, e.ScaleDamage(100, 0, 0, 10), "ten below: clamped to -0.9");
            Assert.Equal(1, e.ScaleDamage(0, 10, 10, 10), "at least 1");
        }

        public static void ExactlyNoHealthStandsAFrameAndTheWayHomeIsNotStaggered()
        {
            Run(() => {
                Enemy e = Target(0);
                e.ExitState();
                e.EnterCombatReady();
                e.TakeHit(Hit(e.Health));
                Assert.True(e.Health == 0 && e.state != Enemy.DeadState, "exactly 0: still standing");
                e.UpdateFrame(0.1f);
                Assert.True(e.state == Enemy.DeadState, "dead in its next frame");

                Enemy home = Target(0);
                home.ExitState();
                home.EnterReturnHome(new Vector3(0f, 0f, 50f));
                home.TakeHit(Hit(10));
                Assert.True(home.state == Enemy.ReturnHomeState && home.Health == home.maxHealth - 10, "hurt, not staggered");
                Enemy ready = Target(0);
                ready.ExitState();
                ready.EnterCombatReady();
                ready.TakeHit(Hit(10));
                Assert.True(ready.state == Enemy.HurtState, "in a fight the same hit staggers");
            });
        }

        public static void CoopReportsTheHitAndAppliesNothing()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.playMode;
            session.playMode = 0;
            try
            {
                Run(() => {
                    Enemy e = Target(0);
                    HitReport hit = Hit(40);
                    hit.FromWeapon = true;
                    e.TakeHit(hit);
                    Assert.True(connection.sent.Count == 1 && connection.sent[0].opcode == 108 && ((Message108)connection.sent[0]).value == 40, "108 with the damage");
                    Assert.Equal(e.maxHealth, e.Health, "nothing applied here");
                    connection.sent.Clear();
                    e.TakeHit(Hit(40));
                    Assert.True(connection.sent.Count == 0 && e.Health == e.maxHealth, "another's hit: ignored");
                });
            }
            finally
            {
                session.playMode = mode;
                RecordingConnection.Uninstall();
            }
        }

        // The hero's own hit: its achievements (a critical one also counts into 33's mode 3), the
        // on-hit skill of the weapon kind, and the life it steals from the health damage only.
        public static void TheHerosHitTellsAchievementsItsOnHitSkillAndStealsLife()
        {
            Run(() => {
                var cases = new[] {
                    new { critical = true, shield = 0, healed = 20, lines = "37 1 0 0|33 0 0 0|33 3 1 0", what = "a critical 40 on health" },
                    new { critical = false, shield = 0, healed = 20, lines = "37 1 0 0|33 1 0 0", what = "a plain 40 on health" },
                    new { critical = false, shield = 100, healed = 0, lines = "37 1 0 0|33 1 0 0", what = "a 40 the shield takes: nothing stolen" },
                };
                foreach (var c in cases)
                {
                    Enemy e = Target(c.shield);
                    LocalHero hero = (LocalHero)e.localPlayer;
                    hero.lifeSteal = 0.5f;
                    hero.Health = 50;
                    var onHit = new SkillFixture.Counting { id = 5, triggerKind = 9 };
                    onHit.parameters.Add(SkillTargetType.All);
                    hero.skillSet.AddSkill(onHit);
                    HitReport hit = Hit(40);
                    hit.FromWeapon = true;
                    hit.IsCritical = c.critical;
                    hit.WeaponKind = 2;
                    List<string> lines = AchievementRecorder.Run(() => e.TakeHit(hit), 33, 37);
                    Assert.Equal(c.lines, string.Join("|", lines.ToArray()), c.what + ": the achievements");
                    Assert.Equal(50 + c.healed, hero.Health, c.what + ": the life stolen");
                    Assert.Equal(1, onHit.activations.Count, c.what + ": the on-hit skill once");
                }
            });
        }

        // The flash of effect kind 3 where the shield was hit, once the kind's gate has passed.
        public static void AShieldHitFlashesAtTheEffectAnchor()
        {
            Run(() => {
                HostClock.Frames(8, 0.1f);
                Enemy e = Target(100);
                e.transform.position = new Vector3(4f, 0f, 1f);
                int before = Object.FindObjectsOfType(typeof(TimedDestroy)).Length;
                e.TakeHit(Hit(10));
                Object[] after = Object.FindObjectsOfType(typeof(TimedDestroy));
                GameObject flash = null;
                foreach (Object o in after)
                    if (((TimedDestroy)o).transform.position == new Vector3(4f, 0f, 1f))
                        flash = ((TimedDestroy)o).gameObject;
                Assert.True(after.Length == before + 1 && flash != null && flash.transform.localScale == Vector3.one, "one flash at the enemy, at its scale");
                Object.DestroyImmediate(flash);
            });
        }

        // Each element's counter multiplies the body's colours towards the element's colour, fully
        // at 10; back at 0 the colours are the body's own.
        public static void TheElementCountersTintTheBody()
        {
            Color fire = GameUnit.TintOf(new[] { 10, 0, 0 });
            Color half = GameUnit.TintOf(new[] { 5, 0, 0 });
            Assert.True(GameUnit.TintOf(new[] { 0, 0, 0 }).Equals(Color.white), "no counters: white");
            Assert.True(GameUnit.TintOf(new[] { 20, 0, 0 }).Equals(fire) && !fire.Equals(Color.white), "full at 10");
            Assert.True(half.r == 1f && half.g < 1f && half.g > fire.g, "5: half way");
            Assert.True(GameUnit.TintOf(new[] { 10, 10, 0 }).Equals(GameUnit.Multiply(fire, GameUnit.TintOf(new[] { 0, 10, 0 }))), "two elements multiply");
            Run(() => {
                Enemy e = Target(0);
                var rig = SceneObjects.Keep((GameObject)Object.Instantiate(Resources.Load("Rigs/Charger")));
                e.Bind(rig);
                e.fadeRenderers[EnemyLiterals.SkinKey] = rig.GetComponentInChildren<Renderer>();
                Material body = e.fadeRenderers[EnemyLiterals.SkinKey].materials[0];
                Color own = body.GetColor(GameLiterals.SceneEffects.ColorProperty);
                e.UpdateTint(2, 10);
                Assert.True(body.GetColor(GameLiterals.SceneEffects.ColorProperty).Equals(GameUnit.Multiply(own, fire)), "fire tints the body");
                e.UpdateTint(7, 10);
                Assert.True(e.tint.Equals(fire), "no such element: ignored");
                e.UpdateTint(2, 0);
                Assert.True(body.GetColor(GameLiterals.SceneEffects.ColorProperty).Equals(own), "back to its own colours");
            });
        }

        public static void AMeleeWindowHitsInReachInItsConeWhileOpenAndOncePerPeriod()
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                var e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                var rig = SceneObjects.Keep((GameObject)Object.Instantiate(Resources.Load("Rigs/Charger")));
                e.Bind(rig);
                e.animation = rig.GetComponent<Animation>();
                e.PlayAnimationNow(EnemyLiterals.AttackClip, WrapMode.ClampForever);
                AnimationState swing = e.animation[EnemyLiterals.AttackClip];
                var window = new MeleeHitWindow {
                    clipName = EnemyLiterals.AttackClip, origin = e.transform, startFraction = 0.4f, endFraction = 1f,
                    range = 2f, coneAngle = 60f, damage = 5,
                };
                var cases = new[] {
                    new { at = new Vector3(0f, 0f, 1f), t = 0.5f, hit = true, what = "1 ahead, window open" },
                    new { at = new Vector3(0f, 0f, 1f), t = 0.1f, hit = false, what = "before the window" },
                    new { at = new Vector3(0f, 0f, 2.5f), t = 0.5f, hit = false, what = "beyond the range" },
                    new { at = new Vector3(1.5f, 0f, 0.5f), t = 0.5f, hit = false, what = "outside the 60 degree cone" },
                    new { at = new Vector3(0.8f, 0f, 0.8f), t = 0.5f, hit = true, what = "inside the cone at 45 degrees" },
                    new { at = new Vector3(0f, 0f, -1f), t = 0.5f, hit = false, what = "behind" },
                };
                foreach (var c in cases)
                {
                    LocalHero hero = SkillFixture.Hero();
                    hero.Bind(SceneObjects.Make("Hero", c.at));
                    e.localPlayer = hero;
                    hero.AddEnemyTimer(e);
                    HostClock.Frames(11, 0.1f);
                    swing.time = c.t * swing.length;
                    e.ApplyPlayerHit(window);
                    Assert.Equal(c.hit, !hero.IsEnemyTimerReady(e), c.what);
                }
                LocalHero fresh = SkillFixture.Hero();
                fresh.Bind(SceneObjects.Make("Fresh", new Vector3(0f, 0f, 1f)));
                e.localPlayer = fresh;
                fresh.AddEnemyTimer(e);
                HostClock.Frames(6, 0.1f);
                swing.time = 0.5f * swing.length;
                e.ApplyPlayerHit(window);
                HostClock.Frames(5, 0.1f);
                Assert.True(fresh.IsEnemyTimerReady(e), "0.6 s after registration: no hit, so nothing restarted the timer");
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }
    }
}
