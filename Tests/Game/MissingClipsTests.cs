using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A model that lacks a clip a state waits on: the clip counts as played through at once, so
    // each kind leaves its waiting state instead of hanging in it.
    public static class MissingClipsTests
    {
        // The enemy of the kind chasing the hero 10 ahead, its model an animation without clips.
        static T Bare<T>(GunnerRange range) where T : Enemy, new()
        {
            range.Hero.transform.position = new Vector3(0f, 0f, 10f);
            range.Hero.maxHealth = range.Hero.Health = 1000000;
            var e = EnemyFixture.Spawned<T>(Vector3.zero, Vector3.zero);
            e.animation = e.gameObject.AddComponent<Animation>();
            e.localPlayer = range.Hero;
            e.SetTarget(range.Hero);
            e.ExitState();
            e.EnterCombatReady();
            return e;
        }

        static void Leaves<T>(GunnerRange range, string what, Action<T> enter, int frames = 4) where T : Enemy, new()
        {
            T e = Bare<T>(range);
            enter(e);
            EnemyState waiting = e.state;
            for (int i = 0; i < frames && e.state == waiting; ++i)
                e.UpdateFrame(0.05f);
            Assert.True(e.state != waiting, what + ": left its state");
        }

        public static void EveryKindLeavesAStateWaitingOnAMissingClip()
        {
            GunnerRange.Run(range => {
                Leaves<TrooperEnemy>(range, "trooper reload", g => g.EnterReload());
                Leaves<TrooperEnemy>(range, "trooper fire from the open", g => g.EnterFireFromOpen(), 20);
                Leaves<ShotgunTrooperEnemy>(range, "shotgun stand up", g => g.EnterStandUp());
                Leaves<BerserkerEnemy>(range, "berserker overhead", b => b.StartSecondAttack());
                Leaves<BerserkerEnemy>(range, "berserker leap", b => b.StartLeap());
                Leaves<SmasherEnemy>(range, "smasher slam", s => { s.SetHitWindows(); s.StartThirdAttack(); });
                Leaves<SmasherEnemy>(range, "smasher dodge", s => s.StartDodgeLeft(new Vector3(-2f, 0f, 0f)));
                Leaves<KnightEnemy>(range, "knight guard in", k => k.StartGuard());
                Leaves<KnightEnemy>(range, "knight leap slam", k => { k.SetHitWindows(); k.StartLeapSlam(); });
                Leaves<KnightEnemy>(range, "knight combo", k => { k.SetHitWindows(); k.StartComboAttack(); });
                Leaves<EnemyKindL>(range, "charging wind-up", l => l.EnterState2());
                Leaves<EnemyKindN>(range, "dasher opening", n => n.EnterState1());
                Leaves<GrenadierEnemy>(range, "grenadier retreat", g => g.StartRetreat(new Vector3(0f, 0f, -10f)));
                Leaves<GrenadierEnemy>(range, "grenadier salvo", g => { g.paramC46 = 2; g.StartGrenadeSalvo(); }, 10);
                Leaves<EnemyKindM>(range, "shooter wind-up", m => m.EnterState2());
                Leaves<DroneEnemy>(range, "drone gun burst", d => { d.paramC39 = 2; d.StartGunBurst(); }, 10);
                Leaves<DroneEnemy>(range, "drone rocket salvo", d => { d.paramC46 = 2; d.StartRocketSalvo(); }, 10);
                Leaves<TrooperEnemy>(range, "a death clip", g => { g.Health = 0; g.Die(); g.corpseLanded = true; g.corpseTimer.Start(0f, true); });
            });
        }
    }
}
