using TarneEngine;

namespace TarneGame
{
    // The soldiers' hit-scan shot: aimed 1.5 over the target point, close to the local player when
    // a draw over the distance falls below 4 and at least 0.5 beside him otherwise, loosely at any
    // other target; from the muzzle's height above the shooter's feet, 100 long. The player or a
    // unit of his that it meets takes the damage.
    public static class EnemyHitScan
    {
        // Sight sees the player and other players' bodies; shots also meet the summons' hit boxes,
        // since a summon may be the target.
        public const int kSightMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer | 1 << LayerNumbers.groundLayer
                                    | 1 << LayerNumbers.unitLayer;
        public const int kShotMask = kSightMask | 1 << LayerNumbers.summonLayer;
        public const float kShotLength = 100f;
        const float kTracerInset = 2.5f;
        const float kTracerSpeed = 100f;
        const int kTracerPool = 5;

        // The ray and its hit stay in the shooter's probeRay and lastRayHit.
        public static Vector3 Shoot(Enemy e, float muzzleHeight, int damage, out bool hit, out bool playerHit)
        {
            Transform t = e.transform;
            Vector3 origin = new Vector3(t.position.x, muzzleHeight, t.position.z);
            Vector3 direction = (AimPoint(e) - origin).normalized;
            hit = Cast(e, origin, direction, damage, kShotMask, out playerHit);
            return direction;
        }

        // 1.5 over the target point: close to the local player when a draw over the distance falls
        // below 4, at least 0.5 beside him otherwise, loosely at any other target; the shooter's
        // right and up.
        public static Vector3 AimPoint(Enemy e)
        {
            Transform t = e.transform;
            Vector3 aim = e.targetPoint + new Vector3(0f, 1.5f, 0f);
            Vector3 right = t.right, up = t.up;
            if (e.target != null && e.target == e.localPlayer)
            {
                float d = e.DistanceToTarget();
                if (Random.Range(0f, d) >= 4f)
                {
                    float k = Random.Range(-0.01f, 0.01f);
                    aim += right * (k * d + 0.5f * Mathf.Sign(k));
                    aim += up * Random.Range(-0.7f, 0.7f);
                }
                else
                {
                    aim += right * Random.Range(-0.1f, 0.1f);
                    aim += up * Random.Range(-0.1f, 0.1f);
                }
            }
            else
            {
                aim += right * Random.Range(-1f, 1f);
                aim += up * Random.Range(-0.5f, 0.5f);
            }
            return aim;
        }

        // A shot 100 long against mask: the player or a unit of his (on the unit or the summon
        // layer) that it meets first takes the damage. A summon's hit box is a child of its model,
        // which the player tracks. Whether it met anything.
        public static bool Cast(Enemy e, Vector3 origin, Vector3 direction, int damage, int mask, out bool playerHit)
        {
            e.probeRay = new Ray(origin, direction);
            bool hit = Physics.Raycast(e.probeRay, out e.lastRayHit, kShotLength, mask);
            playerHit = false;
            Player player = e.localPlayer;
            if (!hit || e.lastRayHit.collider == null || player == null)
                return hit;
            GameObject struck = e.lastRayHit.collider.gameObject;
            if (struck.layer == LayerNumbers.playerBodyLayer)
            {
                player.ReceiveHit(damage, e);
                playerHit = true;
            }
            else if (struck.layer == LayerNumbers.unitLayer || struck.layer == LayerNumbers.summonLayer)
            {
                GameObject model = SummonedUnit.GetParentComponent(e.lastRayHit.collider);
                GameObject root = Enemy.FindRootObject(struck);
                foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                    if (unit.gameObject == struck || unit.gameObject == model || unit.gameObject == root)
                    {
                        unit.TakeDamage(damage);
                        break;
                    }
            }
            return hit;
        }

        // The tracer, skipped for a hit on something other than the player closer than 5 to the muzzle.
        public static EnemyTracer ShowTracer(Vector3 from, bool hit, bool playerHit, Vector3 point, Vector3 direction)
        {
            if (hit && !playerHit && (point - from).sqrMagnitude < 25f)
                return null;
            Vector3 start = from + kTracerInset * direction;
            Vector3 end = !hit ? from + kShotLength * direction
                        : playerHit ? point + kTracerInset * direction : point - kTracerInset * direction;
            return EnemyTracer.Launch(EnemyTracer.Pool(kTracerPool), start, end, direction, kTracerSpeed);
        }
    }
}
