using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // A boss kind on its own rig's model at the origin facing +z, the hero of a gunner range its only
    // foe and target, driven frame by frame on the host's clock. The host runs no animation: the
    // clips that play advance with each step.
    public sealed class BossArena<T> where T : BossEnemy, new()
    {
        public GunnerRange range;
        public T boss;
        public LocalHero Hero { get { return range.Hero; } }

        public void Step(float dt)
        {
            HostClock.Frames(1, dt);
            foreach (AnimationState s in boss.animation)
                if (s.enabled)
                    s.time += dt;
            boss.UpdateFrame(dt);
        }

        // Frames until done or limit seconds pass; the seconds it took.
        public float Until(Func<bool> done, float limit, float dt = 0.02f)
        {
            float began = Time.time;
            while (!done() && Time.time - began < limit)
                Step(dt);
            return Time.time - began;
        }

        // The hero's hit window, due again: one second on the clock with the boss left alone.
        public void HitWindowDue()
        {
            HostClock.Frames(11, 0.1f);
        }

        public void Place(Vector3 heroAt)
        {
            Hero.transform.position = heroAt;
            boss.SetTarget(Hero);
        }

        // The record registered for the body; the boss (its body assembled by assemble) combat-ready,
        // the authority, its hero out of reach of death. Its model and ordnance go afterwards.
        public static void Run(EnemyConfig record, string rig, Vector3 heroAt, Action<T> assemble, Action<BossArena<T>> body)
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                using (var range = new GunnerRange())
                {
                    LocalHero hero = range.Hero;
                    hero.transform.position = heroAt;
                    hero.maxHealth = hero.Health = 1000000;
                    hero.collider = hero.gameObject.GetComponent<Collider>();
                    var boss = new T { configId = record.id, level = 1, unitName = "boss_test", spawnMode = 1 };
                    boss.InitCombatDefaults();
                    var prefab = Resources.Load("Rigs/" + rig);
                    Assert.True(prefab != null, "the rig " + rig + " loads");
                    var model = SceneObjects.Keep((GameObject)TarneEngine.Object.Instantiate(prefab));
                    boss.Bind(model);
                    boss.animation = model.GetComponent<Animation>();
                    boss.ApplySkin();
                    boss.FindAttachPoints();
                    assemble(boss);
                    boss.group = SceneObjects.Make("Group", Vector3.zero).AddComponent<EnemyGroupBase>();
                    boss.isActive = boss.isAuthority = true;
                    boss.localPlayer = hero;
                    boss.SetTarget(hero);
                    boss.SetState(Enemy.CombatReadyState);
                    hero.AddEnemyTimer(boss);
                    try
                    {
                        body(new BossArena<T> { range = range, boss = boss });
                    }
                    finally
                    {
                        boss.Despawn();
                        foreach (TarneEngine.Object o in TarneEngine.Object.FindObjectsOfType(typeof(EnemyRocket)))
                            TarneEngine.Object.DestroyImmediate(((Component)o).gameObject, false);
                        foreach (TarneEngine.Object o in TarneEngine.Object.FindObjectsOfType(typeof(EnemyProjectile)))
                            TarneEngine.Object.DestroyImmediate(((Component)o).gameObject, false);
                    }
                }
            }, record));
        }
    }
}
