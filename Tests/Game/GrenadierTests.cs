using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The grenadier: its dash band's open ends, the dash to 5 short of the target, bursts and
    // salvos by their counts, hold fire chasing, and the corpse that lands, drops once and blows
    // up once with its blast's edge; the blast finds the hero's summons on their layer.
    public static class GrenadierTests
    {
        static GrenadierEnemy Grenadier(GunnerRange range, Vector3 at, Vector3 heroAt)
        {
            range.Hero.transform.position = heroAt;
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            // No shield: a blow shows in his health.
            range.Hero.maxValue = range.Hero.ValuePool = 0;
            var e = EnemyFixture.Spawned<GrenadierEnemy>(at, Vector3.zero);
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.ExitState();
            e.EnterChase();
            return e;
        }

        public static void ItDashesOnlyInsideItsBandAndStopsFiveShort()
        {
            GunnerRange.Run(range => {
                var cases = new[] { new { d = 24.9f, may = false }, new { d = 25.5f, may = true }, new { d = 26.1f, may = false } };
                foreach (var c in cases)
                {
                    int dashes = 0;
                    for (int i = 0; i < 30; ++i)
                    {
                        GrenadierEnemy e = Grenadier(range, Vector3.zero, new Vector3(0f, 0f, c.d));
                        e.paramC32 = 10;
                        e.dashTimer.Start(2f, true);
                        e.OnChaseHook();
                        if (e.state == GrenadierEnemy.DashState)
                        {
                            ++dashes;
                            Assert.Near(new Vector3(0f, 0f, c.d - 5f), e.moveTarget, 1e-3f, "5 short of the target");
                        }
                        e.dashTimer.Start(2f, false);
                        if (e.state == Enemy.ChaseState)
                        {
                            e.OnChaseHook();
                            Assert.True(e.state == Enemy.ChaseState, "the dash timer running: no dash");
                        }
                    }
                    Assert.True(c.may ? dashes > 0 && dashes < 30 : dashes == 0, "at " + c.d + ": " + dashes + " dashes of 30");
                }
                GrenadierEnemy dash = Grenadier(range, Vector3.zero, new Vector3(0f, 0f, 30f));
                dash.StartDash();
                dash.UpdateFrame(0.05f);
                Assert.True(dash.state == Enemy.CombatReadyState, "a dash without its clip ends at once");
            });
        }

        public static void BurstsAndSalvosCountTheirShotsAndHoldFireChases()
        {
            GunnerRange.Run(range => {
                GrenadierEnemy g = Grenadier(range, Vector3.zero, new Vector3(0f, 0f, 5f));
                g.paramC39 = 3;
                int health = range.Hero.Health;
                g.StartGunBurst();
                for (int i = 0; i < 20 && g.state == GrenadierEnemy.GunBurstState; ++i)
                    g.UpdateFrame(0.05f);
                Assert.True(g.shotCount == 3 && g.state == Enemy.CombatReadyState, "three shots, then combat-ready");
                Assert.True(range.Hero.Health < health, "the shots at 5 hurt the hero");

                GrenadierEnemy s = Grenadier(range, Vector3.zero, new Vector3(0f, 0f, 5f));
                s.paramC46 = 2;
                s.StartGrenadeSalvo();
                for (int i = 0; i < 20 && s.state == GrenadierEnemy.GrenadeSalvoState; ++i)
                    s.UpdateFrame(0.05f);
                Assert.True(s.grenadeCount == 2 && s.state == Enemy.CombatReadyState, "two grenades, then combat-ready");

                for (int i = 0; i < 20; ++i)
                {
                    GrenadierEnemy held = Grenadier(range, Vector3.zero, new Vector3(0f, 0f, 3f));
                    held.paramC31 = 10;
                    held.paramC33 = 30;
                    held.holdFire = true;
                    held.ExitState();
                    held.EnterCombatReady();
                    held.lastActionTime = Time.time - 100f;
                    held.DecideAttack();
                    Assert.True(held.state == Enemy.ChaseState, "holding fire, no probe due: always chases");
                }
            });
        }

        public static void AMidAirDeathLandsDropsOnceAndBlowsUpOnce()
        {
            GunnerRange.Run(range => {
                GrenadierEnemy g = Grenadier(range, new Vector3(0f, 3f, 0f), new Vector3(0f, 0f, 2f));
                g.paramC41 = 4f;
                g.paramC36 = 9;
                range.Hero.AddEnemyTimer(g);
                g.Health = 0;
                g.Die();
                g.groundHeight = 0f;
                int health = range.Hero.Health;
                int frames = 0;
                while (g.transform != null && frames++ < 100)
                {
                    HostClock.Frames(1, 0.05f);
                    g.UpdateDead();
                }
                Assert.True(g.dropsRolled == 1 && g.exploded, "landed, dropped once, exploded");
                Assert.True(g.transform == null, "despawned after its clip");
                Assert.True(range.Hero.Health < health, "the blast within its radius hurts the hero");

                GrenadierEnemy edge = Grenadier(range, Vector3.zero, new Vector3(0f, 0f, 4.1f));
                edge.paramC41 = 4f;
                edge.paramC36 = 9;
                health = range.Hero.Health;
                edge.Blast(Vector3.zero);
                Assert.Equal(health, range.Hero.Health, "just outside the radius: no damage");
                range.Wall(new Vector3(0f, 1f, 1f), new Vector3(4f, 2f, 0.2f));
                range.Hero.transform.position = new Vector3(0f, 0f, 2f);
                edge.Blast(new Vector3(0f, 0.5f, 0f));
                Assert.Equal(health, range.Hero.Health, "behind a wall: no damage");
            });
        }

        // A companion of the hero's that counts the damage it takes.
        sealed class Companion : ControlledUnit
        {
            public int taken;
            public override void TakeDamage(int damage) { taken += damage; }
        }

        static Companion Tracked(GunnerRange range, int id, Vector3 at, int layer)
        {
            var unit = new Companion { unitId = id };
            GameObject body = range.range.Make("Companion" + id, at);
            body.layer = layer;
            var box = body.AddComponent<BoxCollider>();
            box.center = new Vector3(0f, 1f, 0f);
            box.size = new Vector3(1f, 2f, 1f);
            unit.Bind(body);
            range.Hero.TrackUnit(id, unit);
            return unit;
        }

        public static void TheCorpseBlastFindsTheHerosSummonsOnTheirLayer()
        {
            GunnerRange.Run(range => {
                GrenadierEnemy g = Grenadier(range, Vector3.zero, new Vector3(0f, 0f, 30f));
                g.paramC41 = 4f;
                g.paramC36 = 9;
                Companion summon = Tracked(range, 1, new Vector3(2f, 0f, 0f), LayerNumbers.summonLayer);
                Companion shielded = Tracked(range, 2, new Vector3(0f, 0f, 3f), LayerNumbers.summonLayer);
                Companion offLayer = Tracked(range, 3, new Vector3(-2f, 0f, 0f), LayerNumbers.unitLayer);
                Companion far = Tracked(range, 4, new Vector3(0f, 0f, -5f), LayerNumbers.summonLayer);
                range.Wall(new Vector3(0f, 1f, 1.8f), new Vector3(4f, 2f, 0.2f));
                EngineHost.RunFrame(0.02f);
                g.Blast(new Vector3(0f, 0.5f, 0f));
                Assert.Equal("9 0 0 0", summon.taken + " " + shielded.taken + " " + offLayer.taken + " " + far.taken,
                             "a summon in the open, one behind the wall, a body on the other players' layer, one outside the radius");
            });
        }
    }
}
