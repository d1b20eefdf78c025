using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The summon base: shield-first damage, death at 0, the lifetime of a locally owned summon, a
    // remote copy's 30-frame correction and the health reports it takes; online the server decides.
    public static class SummonedUnitTests
    {
        // Records the state hooks it enters.
        sealed class Probe : SummonedUnit
        {
            public readonly List<string> entered = new List<string>();
            public override void EnterDeadState() { SetState(DeadState); entered.Add("dead"); }
            public override void EnterExpiredState() { SetState(ExpiredState); entered.Add("expired"); }
            public override void ExitActiveState() { entered.Add("exit active"); }
            public override void UpdateDeadState() { entered.Add("dead frame"); }
        }

        static Probe Active(int health, int shield)
        {
            var unit = new Probe { maxHealth = 1000, maxValue = 1000, objectName = "unit9" };
            unit.Health = health;
            unit.Shield = shield;
            unit.SetState(SummonedUnit.ActiveState);
            return unit;
        }

        public static void TheShieldTakesTheBlowFirst()
        {
            var cases = new[] {
                new { shield = 10, damage = 4, health = 100, leftShield = 6 },
                new { shield = 10, damage = 15, health = 95, leftShield = 0 },
                new { shield = 10, damage = 10, health = 100, leftShield = 0 },
                new { shield = 0, damage = 7, health = 93, leftShield = 0 },
            };
            foreach (var c in cases)
            {
                Probe unit = Active(100, c.shield);
                unit.TakeDamage(c.damage);
                string what = "shield " + c.shield + ", damage " + c.damage;
                Assert.Equal(c.health, unit.Health, what + ": health");
                Assert.Equal(c.leftShield, unit.Shield, what + ": shield");
                Assert.Equal(0, unit.entered.Count, what + ": still active");
            }
        }

        public static void HealthStopsAtZeroAndTheUnitDies()
        {
            Probe unit = Active(5, 0);
            unit.TakeDamage(9);
            Assert.Equal(0, unit.Health, "never negative");
            Assert.Equal("exit active,dead", string.Join(",", unit.entered.ToArray()), "left its state, then dead");
            Assert.True(!unit.CanAct(), "out of play");
            unit.TakeDamage(9);
            unit.ApplyRemoteHealth(0, 50);
            Assert.Equal(0, unit.Shield, "a dead unit ignores damage and reports");
            Assert.Equal(2, unit.entered.Count, "and enters nothing more");
            unit.UpdateFrame(0.1f);
            Assert.Equal("dead frame", unit.entered[unit.entered.Count - 1], "its frames run the dead state's update");
        }

        public static void HealthReportsNeverRaiseHealthAndAreClamped()
        {
            Probe unit = Active(100, 10);
            unit.maxValue = 200;
            unit.ApplyRemoteHealth(150, 30);
            Assert.Equal(100, unit.Health, "a report above the health leaves it");
            Assert.Equal(30, unit.Shield, "the shield is always taken");
            unit.ApplyRemoteHealth(80, 99999);
            Assert.Equal(80, unit.Health, "a lower health is taken");
            Assert.Equal(200, unit.Shield, "a shield above its maximum is clamped");
            unit.ApplyRemoteHealth(90, -40);
            Assert.Equal(0, unit.Shield, "a negative shield reads as 0");
            unit.ApplyRemoteHealth(-5, 0);
            Assert.Equal(0, unit.Health, "a negative health reads as 0");
            Assert.True(unit.entered.Contains("dead"), "and the unit dies");
        }

        public static void ALocalSummonExpiresJustAfterItsLifetime()
        {
            SceneObjects.Run(() => {
                Probe unit = Active(100, 0);
                unit.isLocal = true;
                unit.lifetime = 10f;
                unit.spawnTime = Time.time - 9.95f;
                unit.UpdateFrame(0.1f);
                Assert.Equal(0, unit.entered.Count, "9.95 s: still active");
                HostClock.Frames(1, 0.1f);
                unit.UpdateFrame(0.1f);
                Assert.Equal("exit active,expired", string.Join(",", unit.entered.ToArray()), "past 10 s: expired");
            });
        }

        public static void ARemoteCopyCorrectsOverThirtyFrames()
        {
            SceneObjects.Run(() => {
                Probe remote = Active(100, 0);
                remote.Bind(SceneObjects.Make("Remote", Vector3.zero));
                remote.ApplyRemotePosition(new Vector3(3f, 0f, 0f));
                for (int i = 0; i < 29; ++i)
                    remote.UpdateFrame(0f);
                Assert.Near(2.9f, remote.transform.position.x, 1e-4f, "0.1 m a frame");
                remote.UpdateFrame(0f);
                remote.UpdateFrame(0f);
                Assert.Near(3f, remote.transform.position.x, 1e-4f, "there after 30 frames, and no further");

                Probe local = Active(100, 0);
                local.isLocal = true;
                local.lifetime = 100f;
                local.spawnTime = Time.time;
                local.Bind(SceneObjects.Make("Local", Vector3.zero));
                local.ApplyRemotePosition(new Vector3(3f, 0f, 0f));
                local.UpdateFrame(0f);
                Assert.Near(0f, local.transform.position.x, 1e-6f, "a local summon ignores reports");
            });
        }

        public static void OnlineTheServerDecides()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                SceneObjects.Run(() => {
                    Probe unit = Active(100, 10);
                    unit.summonIndex = 3;
                    unit.TakeDamage(15);
                    Assert.Equal(100, unit.Health, "no damage here");
                    Assert.Equal(10, unit.Shield, "nor to the shield");
                    var damage = connection.sent.Count == 1 ? connection.sent[0] as DamageMessage : null;
                    Assert.True(damage != null, "one message, 173");
                    Assert.Equal("0 3 15", damage.valueA + " " + damage.valueB + " " + damage.Amount, "the summon's code and index, the damage");
                    // The server's answer (173 in) is what the blow does, on the owner's copy too.
                    unit.isLocal = true;
                    GameApp app = GameApp.Instance;
                    LevelContext previous = app.levelContext;
                    app.levelContext = new LevelContext();
                    try
                    {
                        app.levelContext.RegisterControlledUnit(LevelContext.ControlledUnitPrefix + 3, unit);
                        NetReply report = NetReply.Create(173);
                        report.Deserialize(new byte[] { 0, 3, 0, 0, 0, 95, 0, 0, 0, 0 });
                        report.Handle();
                        Assert.Equal("95 0", unit.Health + " " + unit.Shield, "the shield's 10 and 5 of health gone, as the server reports");
                    }
                    finally
                    {
                        app.levelContext = previous;
                    }
                    unit.lifetime = 1f;
                    unit.spawnTime = Time.time - 2f;
                    unit.UpdateFrame(0f);
                    Assert.True(connection.sent.Exists(m => m.opcode == 175), "the expiry sent as 175");
                });
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }
    }
}
