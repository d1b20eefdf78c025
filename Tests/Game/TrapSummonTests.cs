using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Summon kind 2: the trigger's reach and sight, a record and the full burst for every enemy
    // found, what co-op and versus play tell the server, the falloff of the versus burst, and an
    // opponent's hidden copy.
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

        // In versus play a player closer than the trigger range gets the record by message (192)
        // and the trap's end goes with it (175); one exactly at the range does not trigger it. The
        // burst reaches both by their falloff (115), and the trap expires.
        public static void InVersusPlayTheTrapSendsItsRecordAndBurstToTheOpponents()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                using (var versus = new OnlinePlayers(range))
                {
                    range.hero.stat3 = 80;
                    versus.Player(42, new Vector3(0f, 0f, 2f));
                    versus.Player(43, new Vector3(5f, 0f, 0f));
                    TrapSummon trap = Placed(range);
                    trap.burstPercent = 50;
                    trap.summonIndex = 7;
                    EngineHost.RunFrame(0.02f);
                    trap.state.Update(trap);
                    var lines = string.Join(", ", versus.connection.Lines.ToArray());
                    var records = versus.Sent<UnitReportMessage>();
                    Assert.Equal(1, records.Count, "only the player inside the range: " + lines);
                    Assert.Equal("42 10770 1003 100 1 19 -40", records[0].valueA + " " + records[0].unitId + " " + records[0].valueB + " " + records[0].valueV + " "
                                 + records[0].valueC + " " + records[0].valueD + " " + records[0].valueE, "10 s of a 40 % slow, from the trap");
                    var ended = versus.Sent<TrackedUnitMessage>();
                    Assert.True(ended.Count == 1 && ended[0].valueB == 7, "175 with it: " + lines);
                    var hits = versus.Sent<DamageRequest>();
                    Assert.Equal(2, hits.Count, "the burst reaches both: " + lines);
                    float d = new Vector3(0f, 1f, 2f).magnitude, e = new Vector3(5f, 1f, 0f).magnitude;
                    Assert.Equal(DamageRequest.Scale((short)TrapSummon.Falloff(40, d, 10f)) + " " + DamageRequest.Scale((short)TrapSummon.Falloff(40, e, 10f)) + " 3",
                                 hits[0].Damage + " " + hits[1].Damage + " " + hits[0].ExtraB, "each by its distance, from the trap kind");
                    Assert.True(trap.state == SummonedUnit.ExpiredState, "expired");
                }
            });
        }

        // In co-op the trap's end (175) and each enemy's record (182: group, slot, key, tenths and
        // the value's low byte) go to the server, so that the other devices follow.
        public static void InCoopTheServerHearsOfEachEnemysRecord()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                using (var coop = new OnlinePlayers(range, 1))
                {
                    TrapSummon trap = Placed(range);
                    trap.summonIndex = 5;
                    TargetEnemy enemy = range.Enemy("e", new Vector3(0f, 0f, 3f));
                    enemy.GroupId = 6;
                    enemy.memberIndex = 2;
                    trap.state.Update(trap);
                    Assert.Equal("175 valueA=0 valueB=5, 182 valueA=6 valueB=2 valueC=10770 valueD=100 valueE=216", string.Join(", ", coop.connection.Lines.ToArray()),
                                 "the trap's end, then the record with -40 as 216");
                }
            });
        }

        // A remote copy made from another player's announcement: an opponent's is hidden once its
        // model is made, a co-op partner's shows.
        public static void AnOpponentsTrapIsHidden()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    NetSessionState session = GameApp.Instance.netSession;
                    int mode = session.playMode;
                    try
                    {
                        foreach (int playMode in new[] { 1, 3 })
                        {
                            session.playMode = playMode;
                            var owner = new RemotePlayer { playerId = 50 + playMode };
                            var record = new SummonRecord { slot = (byte)(0x10 + playMode), level = 2, unitType = 2, valueA = 300, valueB = 150 };
                            record.stats[0] = 300;
                            record.stats[1] = 150;
                            var trap = (TrapSummon)owner.SpawnControlledUnit(record, 0);
                            SceneObjects.Keep(trap.gameObject);
                            Assert.Equal("300 150", trap.Health + " " + trap.Shield, "health and shield from the parameters");
                            Transform glow = trap.transform.Find(TrapSummon.kHiddenChild);
                            Assert.True(glow != null, "the model's named child");
                            bool ally = playMode == 1;
                            // The renderer's switch has no getter here: the named child shows the hiding.
                            Assert.Equal(ally, glow.gameObject.activeSelf, ally ? "a partner's trap shows" : "an opponent's is hidden");
                        }
                    }
                    finally
                    {
                        session.playMode = mode;
                    }
                }
            });
        }
    }
}
