using TarneEngine;

namespace TarneGame
{
    // An exploding enemy's blast: the local player and each of his live units within the radius
    // take the damage when a ray from the centre to half a unit over their feet meets them before
    // any obstacle. The units are the summoned companions, whose hit boxes are on the summon layer
    // (the other players' layer holds no unit of his).
    public static class EnemyBlast
    {
        const int kPlayerMask = 1 << LayerNumbers.playerBodyLayer | 1 << LayerNumbers.obstacleLayer;
        const int kUnitMask = 1 << LayerNumbers.summonLayer | 1 << LayerNumbers.obstacleLayer;

        public static void Explode(Enemy e, Vector3 centre, float radius, int damage)
        {
            Player player = e.localPlayer;
            if (player == null)
                return;
            float r2 = radius * radius;
            if (Within(centre, player, r2) && Reaches(centre, player, kPlayerMask, LayerNumbers.playerBodyLayer))
                player.ReceiveHit(damage, e);
            foreach (ControlledUnit unit in player.RebuildLiveUnits().Values)
                if (Within(centre, unit, r2) && Reaches(centre, unit, kUnitMask, LayerNumbers.summonLayer))
                    unit.TakeDamage(damage);
        }

        static bool Within(Vector3 centre, GameUnit unit, float r2)
        {
            return unit.transform != null && (unit.transform.position - centre).sqrMagnitude < r2;
        }

        static bool Reaches(Vector3 centre, GameUnit unit, int mask, int layer)
        {
            Vector3 to = unit.transform.position + new Vector3(0f, 0.5f, 0f) - centre;
            RaycastHit hit;
            return Physics.Raycast(centre, to, out hit, to.magnitude, mask) && hit.collider != null && hit.collider.gameObject.layer == layer;
        }
    }
}
