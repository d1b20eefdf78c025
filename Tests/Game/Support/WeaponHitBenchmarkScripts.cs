using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/WeaponHitBenchmark.cpp: 50 enemy bodies in a row down the
    // shot's line, hit by the weapon base's shot (its ray test, the nearest eligible hit and ApplyHit
    // without effects), against the same ray test and a nearest-hit loop in plain code.
    public static class WeaponHitBenchmarkScripts
    {
        const int kBodies = 50;
        static readonly Ray s_Ray = new Ray(new Vector3(0f, 1f, 0f), Vector3.forward);
        static Weapon s_Weapon;

        public static void MakeRange()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            var context = new LevelContext();
            app.levelContext = context;
            for (int i = 0; i < kBodies; ++i)
            {
                var body = new GameObject(GameLiterals.LevelKinds.EnemyNamePrefix + i);
                body.layer = LayerNumbers.enemyBodyLayer;
                body.transform.position = new Vector3(0f, 1f, 5f + 2f * i);
                body.AddComponent<BoxCollider>();
                // Health enough for every shot of a run: the hit path runs whole, the enemy never dies.
                var enemy = new Enemy { isActive = true, health = int.MaxValue, maxHealth = int.MaxValue };
                enemy.Bind(body);
                context.enemies.Add(body.name, enemy);
            }
            s_Weapon = new Pistol { Damage = 10f };
        }

        public static int GameHit()
        {
            s_Weapon.HitCount = 0;
            s_Weapon.CastShot(s_Ray, s_Ray.origin + 80f * s_Ray.direction, false);
            return s_Weapon.HitCount;
        }

        public static int DirectQuery()
        {
            RaycastHit[] hits = Physics.RaycastAll(s_Ray, 1000f, Weapon.ShotMask);
            float best = 1000000f;
            int chosen = -1;
            for (int i = 0; i < hits.Length; ++i)
            {
                float q = (hits[i].point - s_Ray.origin).sqrMagnitude;
                if (q < best)
                {
                    best = q;
                    chosen = i;
                }
            }
            return chosen;
        }

        // What each half sees, so that the run stops when they do not do the same work.
        public static int Hits()
        {
            return Physics.RaycastAll(s_Ray, 1000f, Weapon.ShotMask).Length * 100 + GameHit();
        }
    }
}
