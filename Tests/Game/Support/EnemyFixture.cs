using System;
using TarneEngine;

namespace TarneGame.Tests
{
    // Enemy table records for the enemy tests, registered for the length of one test.
    public static class EnemyFixture
    {
        // A charger-like record: health 300, no shield, hears 5, sees 15 at 60 degrees, leash 30.
        public static EnemyConfig Record(int id)
        {
            return new EnemyConfig {
                id = id, name = "test" + id, value2 = 3, model = "Charger", typeName = "Charger", baseHealth = 300,
                float9 = 1f, float10 = 1.5f, float13 = 5f, float14 = 2f, float15 = 4f, float16 = 3f,
                value17 = 5, value18 = 15, value19 = 60, value20 = 30, float21 = 2f, value23 = 10,
            };
        }

        public const int kRecord = 900;

        // A set-up enemy of the record, at level 1 and home at its group's object, bound to a
        // plain object at `at`, active, the authority, idle.
        public static T Spawned<T>(Vector3 at, Vector3 home) where T : Enemy, new()
        {
            var e = new T { configId = kRecord, level = 1, unitName = "enemy_test" };
            e.InitCombatDefaults();
            e.Bind(SceneObjects.Make("Enemy", at));
            e.group = SceneObjects.Make("Group", home).AddComponent<EnemyGroupBase>();
            e.isActive = true;
            e.isAuthority = true;
            e.EnterIdle();
            return e;
        }

        // Runs the body with the records in the enemy table, removing them afterwards.
        public static void With(Action body, params EnemyConfig[] records)
        {
            foreach (EnemyConfig r in records)
                GameConfig.Instance.enemiesById[r.id] = r;
            try
            {
                body();
            }
            finally
            {
                foreach (EnemyConfig r in records)
                    GameConfig.Instance.enemiesById.Remove(r.id);
            }
        }
    }
}
