using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/WeaponKindsBenchmark.cpp. The scatter gun's eight pellets
    // at a row of enemy bodies before a wall (their hits, the wall limit, the sum per enemy and one
    // blow each), against the same eight ray tests and sums in plain code; 20 damage zones over 50 enemies ticked by the zone gun, against the same
    // overlaps and hits in plain code. Both halves deal the same blows.
    public static class WeaponKindsBenchmarkScripts
    {
        const int kBodies = 50;
        const int kZones = 20;
        static ScatterGun s_Scatter;
        static ZoneBoltGun s_ZoneGun;
        static LevelContext s_Context;
        const int kPelletMask = 1 << LayerNumbers.enemyBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.wallLayer |
                                1 << LayerNumbers.groundLayer | 1 << LayerNumbers.remotePlayerLayer;
        // Eight pellets from the shooter's eye at the origin, a little apart, down the row.
        static readonly List<Ray> s_Pellets = new List<Ray>();

        public static void MakeRange()
        {
            GameApp app = GameApp.Instance;
            app.playerData.record.ResetForNewGame();
            s_Context = new LevelContext();
            app.levelContext = s_Context;
            for (int p = 0; p < 8; ++p)
                s_Pellets.Add(new Ray(new Vector3(0f, 1f, 0f), new Vector3((p % 4 - 1.5f) * 0.02f, (p / 4 - 0.5f) * 0.02f, 1f).normalized));
            // Five bodies on the line before the wall and the rest in a grid beside it, where the
            // zones lie.
            for (int i = 0; i < kBodies; ++i)
            {
                var body = new GameObject(GameLiterals.LevelKinds.EnemyNamePrefix + i);
                body.layer = LayerNumbers.enemyBodyLayer;
                body.transform.position = i < 5 ? new Vector3(0f, 1f, 3f + i) : new Vector3(10f + (i % 9) * 1.5f, 1f, 5f + (i / 9) * 1.5f);
                body.AddComponent<BoxCollider>();
                var enemy = new Enemy { isActive = true, health = int.MaxValue, maxHealth = int.MaxValue };
                enemy.Bind(body);
                s_Context.enemies.Add(body.name, enemy);
            }
            var wall = new GameObject("Wall");
            wall.layer = LayerNumbers.wallLayer;
            wall.transform.position = new Vector3(0f, 1f, 9f);
            wall.transform.localScale = new Vector3(4f, 4f, 0.2f);
            wall.AddComponent<BoxCollider>();
            s_Scatter = new ScatterGun { Damage = 80f, ValueD = 8f, Falloff = 0.0625f };
            s_ZoneGun = new ZoneBoltGun { ZoneDamage = 5f, ZoneDuration = 1000000f };
            for (int z = 0; z < kZones; ++z)
                s_ZoneGun.Zones.Add(new DamageZone { Point = new Vector3(10f + (z % 5) * 3f, 1f, 5f + (z / 5) * 2.5f) });
        }

        public static int ScatterGame()
        {
            s_Scatter.Strike(s_Pellets);
            return s_Scatter.HitCount;
        }

        public static int ScatterDirect()
        {
            var sums = new Dictionary<Enemy, int>();
            var order = new List<Enemy>();
            foreach (Ray ray in s_Pellets)
            {
                RaycastHit[] hits = Physics.RaycastAll(ray, 1000f, kPelletMask);
                float limit = 1000f;
                foreach (RaycastHit h in hits)
                {
                    int layer = h.collider.gameObject.layer;
                    if ((layer == LayerNumbers.wallLayer || layer == LayerNumbers.obstacleLayer) && h.distance < limit)
                        limit = h.distance;
                }
                foreach (RaycastHit h in hits)
                {
                    if (h.distance > limit)
                        continue;
                    Enemy enemy = s_Context.GetOrNull(h.collider.gameObject.name);
                    if (enemy == null)
                        continue;
                    float r = (enemy.Position - Vector3.zero).magnitude;
                    int amount = r > 8f ? (int)(80 * (1f - (r - 8f) * 0.0625f) * 0.125f) : (int)(80f * 0.125f);
                    if (amount < 1)
                        continue;
                    int sum;
                    if (!sums.TryGetValue(enemy, out sum))
                        order.Add(enemy);
                    sums[enemy] = sum + amount;
                }
            }
            foreach (Enemy enemy in order)
                enemy.TakeHit(new HitReport { Amount = sums[enemy], WeaponKind = 20, Point = enemy.Position + Vector3.up,
                                              IsCritical = Random.Range(0, 100) < 60, FromWeapon = true });
            return order.Count;
        }

        public static int ZonesGame()
        {
            foreach (DamageZone zone in s_ZoneGun.Zones)
                zone.LastTickTime = -1f;
            s_ZoneGun.Tick(0f);
            return s_ZoneGun.Zones.Count;
        }

        public static int ZonesDirect()
        {
            int hits = 0;
            foreach (DamageZone zone in s_ZoneGun.Zones)
            {
                zone.LastTickTime = -1f;
                var offset = new Vector3(Random.Range(0, 2) - 1, Random.Range(0, 2) - 1, Random.Range(0, 2) - 1);
                var report = new HitReport { Amount = 5, WeaponKind = 12, Point = zone.Point + offset, IsCritical = Random.Range(0, 100) < 40 };
                foreach (Collider c in Physics.OverlapSphere(zone.Point + offset, 3f, 1 << LayerNumbers.enemyBodyLayer))
                {
                    Enemy enemy = s_Context.GetOrNull(c.gameObject.name);
                    if (enemy == null)
                        continue;
                    enemy.TakeHit(report);
                    ++hits;
                }
                zone.LastTickTime = Time.time;
            }
            return hits;
        }

        // What the halves see, so that the run stops when they do not do the same work: the enemies
        // the shot's pellets hit (both ways) and whether the zones cover enemies.
        public static int Check()
        {
            int game = ScatterGame(), direct = ScatterDirect();
            ZonesGame();
            return game * 10000 + direct * 100 + (ZonesDirect() > 0 ? 1 : 0);
        }
    }
}
