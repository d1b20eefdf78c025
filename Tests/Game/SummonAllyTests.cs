using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // What every summon kind shares: the per-enemy hit cooldown, the knock-back retreat and the
    // navigation agent, made once.
    public static class SummonAllyTests
    {
        sealed class Ally : SummonAlly
        {
            public override void EnterActiveState() { SetState(ActiveState); }
            public override void EnterDeadState() { SetState(DeadState); }
        }

        static Ally Placed()
        {
            var ally = new Ally { maxHealth = 100 };
            ally.Health = 100;
            ally.Bind(SceneObjects.Make("Ally", Vector3.zero));
            ally.SetState(SummonedUnit.ActiveState);
            return ally;
        }

        public static void AnEnemyHitsAtMostOnceASecond()
        {
            SceneObjects.Run(() => {
                Ally ally = Placed();
                var enemy = new TargetEnemy { isActive = true };
                var stranger = new TargetEnemy { isActive = true };
                ally.AddHitTimer(enemy);
                ally.AddHitTimer(enemy);
                Assert.Equal(1, ally.enemyTimers.Count, "a second add changes nothing");
                Assert.True(!ally.IsHitCooldownReady(enemy), "not before a second after meeting it");
                Assert.True(!ally.IsHitCooldownReady(stranger), "an enemy never met cannot hit");
                HostClock.Frames(11, 0.1f);
                Assert.True(ally.IsHitCooldownReady(enemy), "ready after a second");
                ally.RestartHitCooldown(enemy);
                HostClock.Frames(5, 0.1f);
                Assert.True(!ally.IsHitCooldownReady(enemy), "half a second after a hit");
                HostClock.Frames(6, 0.1f);
                Assert.True(ally.IsHitCooldownReady(enemy), "past a second again");
                ally.Release();
                Assert.Equal(0, ally.enemyTimers.Count, "unregistered: the table is empty");
            });
        }

        public static void OnlyAKnockBackAboveOneRetreatsForHalfASecond()
        {
            SceneObjects.Run(() => {
                Ally ally = Placed();
                ally.ApplyKnockback(new Vector3(1f, 0f, 0f));
                Assert.True(ally.state == SummonedUnit.ActiveState, "strength 1: nothing");
                ally.ApplyKnockback(new Vector3(-1.01f, 0f, 0f));
                Assert.True(ally.state == SummonAlly.RetreatState, "strength 1.01: a retreat");
                HostClock.Frames(5, 0.1f);
                ally.state.Update(ally);
                Assert.True(ally.state == SummonAlly.RetreatState, "0.5 s: still retreating");
                HostClock.Frames(1, 0.1f);
                ally.state.Update(ally);
                Assert.True(ally.state == SummonedUnit.ActiveState, "past 0.5 s: active again");
                ally.StartRetreat();
                ally.Health = 0;
                ally.state.Update(ally);
                Assert.True(ally.state == SummonedUnit.DeadState, "no health ends the retreat in the dead state");
            });
        }

        public static void TheAgentIsMadeOnce()
        {
            SceneObjects.Run(() => {
                Ally ally = Placed();
                ally.EnsureNavAgent();
                NavMeshAgent first = ally.navAgent;
                ally.EnsureNavAgent();
                Assert.True(first != null && ReferenceEquals(first, ally.navAgent), "the same agent");
                Assert.Equal(1, ally.gameObject.GetComponents<NavMeshAgent>().Length, "one component");
                ally.DestroyNavAgent();
                Assert.True(ally.navAgent == null, "destroyed");
            });
        }
    }
}
