using TarneEngine;

namespace TarneGame
{
    // Horizontal headings in degrees, measured from the x axis towards z; y is ignored throughout.
    // The HUD's indicators and the aim assist compare the local hero's facing with a direction.
    public static class FacingAngles
    {
        // The heading of v's projection on the ground plane: -90 or 90 on the z axis, otherwise
        // between 90 and 270 for x < 0 and in [0, 360) for x > 0.
        public static float Heading(Vector3 v)
        {
            if (v.x == 0f)
                return v.z >= 0f ? 90f : -90f;
            float h = Mathf.Atan(v.z / v.x) * 180f / 3.1415927f;
            if (v.x < 0f)
                return h + 180f;
            return (h + 360f) % 360f;
        }

        // Not wrapped: a facing at 350 and a direction at 10 give 340.
        public static float HeadingDelta(Vector3 u, Vector3 v)
        {
            return Heading(u) - Heading(v);
        }

        // 0 without a local hero or his transform.
        public static float PlayerHeadingTo(Vector3 point)
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.transform == null)
                return 0f;
            Transform t = hero.transform;
            return HeadingDelta(t.forward, (point - t.position).normalized);
        }

        public static float PlayerHeadingToTransform(Transform target)
        {
            return PlayerHeadingTo(target.position);
        }

        public static float PlayerHeadingToObject(GameObject target)
        {
            return PlayerHeadingToTransform(target.transform);
        }
    }
}
