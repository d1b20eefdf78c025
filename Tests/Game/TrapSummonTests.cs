using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Summon kind 2 offline: the trigger's reach and sight, a record and the full burst for every
    // enemy found, the falloff of the versus burst, and an opponent's hidden copy.
    public static class TrapSummonTests
    {
        static TrapSummon Placed(WeaponRange range)
        {
            var unit = new TrapSummon { isLocal = true, maxHealth = 100 };
            unit.Health = 100;
            unit.Bind(range.Make("Trap", Vector3.zero));
            unit.levelContext = range.context;
            unit.SetOwner(range.hero);
            unit.SetState(SummonedUnit.SpawnState);
            unit.state.Update(unit);
            return unit;
        }

        public static void TheTriggerReachesTouchingCollidersInSight()
        {
            SceneObjects.Run(() => {
                var cases = new[] {
                    new { z = 5.4f, wall = false, hit = true, what = "a body touching the 5 m sphere" },
                    new { z = 6f, wall = false, hit = false, what = "a body beyond it" },
                    new { z = 4f, wall = true, hit = false, what = "a wall between" },
                };
                foreach (var c in cases)
                    using (var range = new WeaponRange())
                    {
                        TrapSummon trap = Placed(range);
                        TargetEnemy enemy = range.Enemy("e", new Vector3(0f, 0f, c.z));
                        if (c.wall)
                            range.Box("Wall", new Vector3(0f, 0f, 2f), LayerNumbers.obstacleLayer);
                        trap.state.Update(trap);
                        Assert.Equal(c.hit ? 1 : 0, enemy.skillContainer.passiveSkills.Count, c.what + ": record");
                        Assert.Equal(c.hit, trap.state == SummonedUnit.ExpiredState, c.what + ": expired");
                    }
            });
        }

        public static void EveryEnemyFoundGetsARecordAndTheFullBurst()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    range.hero.stat3 = 80;
                    TrapSummon trap = Placed(range);
                    trap.burstPercent = 50;
                    TargetEnemy a = range.Enemy("a", new Vector3(2f, 0f, 0f));
                    TargetEnemy b = range.Enemy("b", new Vector3(0f, 0f, -4f));
                    trap.state.Update(trap);
                    foreach (TargetEnemy e in new[] { a, b })
                    {
                        var record = (PassiveSkill)e.skillContainer.passiveSkills[0];
                        Assert.Exactly(-40f, record.effectValue, "a slow of 40 %");
                        Assert.Exactly(10f, record.cooldown, "for 10 s");
                        Assert.Equal(1, e.hits.Count, "one burst hit");
                        Assert.Equal(40, e.hits[0].Amount, "half the throw power, no falloff");
                    }
                    Assert.True(trap.state == SummonedUnit.ExpiredState, "expired");
                }
            });
        }

        public static void TheVersusBurstFallsToAThirdAtTheRim()
        {
            Assert.Equal(100, TrapSummon.Falloff(100, 0f, 10f), "full at the centre");
            Assert.Equal(50, TrapSummon.Falloff(100, 7.5f, 10f), "half at three quarters");
            Assert.Equal(34, TrapSummon.Falloff(100, 10f, 10f), "a third at the rim, rounded up");
        }

        public static void AnOpponentsTrapIsHidden()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    foreach (bool ally in new[] { true, false })
                    {
                        var trap = new TrapSummon();
                        GameObject model = GameObject.CreatePrimitive(PrimitiveType.Cube);
                        SceneObjects.Keep(model);
                        var glow = new GameObject(TrapSummon.kHiddenChild);
                        glow.transform.parent = model.transform;
                        trap.Bind(model);
                        trap.isAlly = ally;
                        trap.ApplySpawnParams(new short[] { 300, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
                        Assert.Equal(300, trap.Health, "health from parameter 1");
                        Assert.Equal(150, trap.Shield, "shield from parameter 2");
                        // The renderer's switch has no getter here: the named child shows the hiding.
                        Assert.Equal(ally, glow.activeSelf, ally ? "an ally's trap shows" : "an opponent's is hidden");
                    }
                }
            });
        }
    }
}
