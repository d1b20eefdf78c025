using TarneEngine;

namespace TarneGame.Bot
{
    // A bot's aim for the marker's sweep, as a player lines a foe up: the look area dragged onto
    // one of the unit's colliders until it stands inside the sweep's box in front of the main
    // camera (PlayerSweepState's boxes, in the camera's space, all limits strict).
    public static class SweepAim
    {
        // The unit's first collider on one of the two layers, or null.
        public static Collider Target(GameObject unit, int layerA, int layerB)
        {
            if (unit == null)
                return null;
            foreach (Collider c in unit.GetComponentsInChildren<Collider>())
                if (c.gameObject.layer == layerA || c.gameObject.layer == layerB)
                    return c;
            return null;
        }

        public static Collider EnemyTarget(Enemy enemy)
        {
            return enemy == null ? null : Target(enemy.gameObject, LayerNumbers.enemyBodyLayer, LayerNumbers.weakPointLayer);
        }

        public static Collider PlayerTarget(Player player)
        {
            return player == null ? null : Target(player.gameObject, LayerNumbers.remotePlayerLayer, LayerNumbers.remotePlayerLayer);
        }

        public static bool InBox(Collider target, Vector3 min, Vector3 max)
        {
            Camera cam = Camera.main;
            if (cam == null || target == null)
                return false;
            Vector3 p = cam.transform.InverseTransformPoint(target.transform.position);
            return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y && p.z > min.z && p.z < max.z;
        }

        // Metres from the main camera to the collider, in its space (its depth).
        public static float Depth(Collider target)
        {
            Camera cam = Camera.main;
            return cam == null || target == null ? float.NaN : cam.transform.InverseTransformPoint(target.transform.position).z;
        }

        // A frame of the aim: the look finger turns the view onto the collider; true once aimed.
        public static bool AimAt(StickWalk thumbs, Collider target)
        {
            return target != null && AimAtPoint(thumbs, target.transform.position);
        }

        // The same onto the middle of the collider's bounds, where a shot meets a body whose
        // transform stands at its feet.
        public static bool AimAtMiddle(StickWalk thumbs, Collider target)
        {
            return target != null && AimAtPoint(thumbs, target.bounds.center);
        }

        // The same onto a point: a thrown grenade's aim at a body's feet.
        public static bool AimAtPoint(StickWalk thumbs, Vector3 point)
        {
            Vector3 eye;
            HeroCamera view = Fighter.View(GameApp.Instance.levelContext, out eye);
            if (view == null)
                return false;
            float pitch;
            float yaw = Fighter.TurnTowards(view.yaw, view.pitch, eye, point, 180f, out pitch);
            return thumbs.Aim(yaw - view.yaw, Mathf.Clamp(pitch, view.pitchMin, view.pitchMax) - view.pitch);
        }
    }
}
