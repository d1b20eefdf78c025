using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A turret placed in a level: every two seconds it fires a rocket at the nearest unit of the
    // level within range, and online tells the other players of the shot (114). With nothing in
    // range it looks again each frame, so it fires as soon as something comes near.
    public class AutoTurret : MonoBehaviour
    {
        public const string ProjectilePrefab = "Projectiles/WeaponRocket";
        public const int ShotKind = 22;
        public const float ShotLifeTime = 8f;
        const int kDamage = 300;
        const float kNoTarget = 999999f;
        static readonly Vector3 kMuzzleOffset = new Vector3(0.5f, 0.5f, 0.5f);
        const float kMuzzleAhead = 0.3f;

        public readonly CooldownTimer FireTimer = new CooldownTimer();
        public float TargetRange = 20f;
        public int ShotDamage = kDamage;
        public float ShotSpeed = 16f;
        public float ShotBlastRadius = 3f;
        public float FireInterval = 2f;
        [System.NonSerialized] public int ShotsFired;

        readonly List<string> m_Keys = new List<string>();

        public void Start()
        {
            FireTimer.Start(FireInterval, false);
            ShotDamage = kDamage;
        }

        public void Update()
        {
            if (!FireTimer.IsReady())
                return;
            Transform target = NearestTarget();
            if (target == null)
                return;
            Fire(target.position);
            FlowLog.Write("turret: fired at " + target.name);
            FireTimer.Restart();
        }

        // The nearest unit strictly within range, the first of a tie in the table's order; units
        // whose body is gone are passed over.
        public Transform NearestTarget()
        {
            LevelContext level = GameApp.Instance.levelContext;
            if (level == null)
                return null;
            m_Keys.Clear();
            m_Keys.AddRange(level.enemies.Keys);
            Vector3 at = transform.position;
            float best = kNoTarget;
            Transform found = null;
            foreach (string key in m_Keys)
            {
                Enemy unit;
                if (!level.enemies.TryGetValue(key, out unit) || unit == null || unit.transform == null)
                    continue;
                float distance = Vector3.Distance(at, unit.transform.position);
                if (distance < TargetRange && distance < best)
                {
                    best = distance;
                    found = unit.transform;
                }
            }
            return found;
        }

        void Fire(Vector3 targetAt)
        {
            Vector3 at = transform.position;
            Vector3 direction = (targetAt - at).normalized;
            Vector3 muzzle = at + kMuzzleOffset + direction * kMuzzleAhead;
            ++ShotsFired;
            var prefab = Resources.Load(ProjectilePrefab) as GameObject;
            if (prefab == null)
            {
                Debug.LogError("auto turret: no projectile at " + ProjectilePrefab);
            }
            else
            {
                var shot = (GameObject)Instantiate(prefab, muzzle, direction.sqrMagnitude > 0f ? Quaternion.LookRotation(direction) : Quaternion.identity);
                ProjectileScript projectile = shot.GetComponent<ProjectileScript>();
                if (projectile != null)
                {
                    projectile.WeaponKind = ShotKind;
                    projectile.TargetPoint = targetAt;
                    projectile.Direction = direction;
                    projectile.SourceWeapon = null;
                    projectile.ExplosionRadius = ShotBlastRadius;
                    projectile.Speed = ShotSpeed;
                    projectile.LifeTime = ShotLifeTime;
                    projectile.Damage = ShotDamage;
                }
            }
            GameApp app = GameApp.Instance;
            if (app.netSession != null && app.netSession.IsOnline() && app.netClient != null)
                app.netClient.Send(new EffectSpawnRequest(ShotKind, muzzle, direction, 0));
        }
    }
}
