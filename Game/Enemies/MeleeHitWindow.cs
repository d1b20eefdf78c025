using TarneEngine;

namespace TarneGame
{
    // One melee blow of an enemy kind: open while the clip is between the two fractions of its
    // length, reaching units closer than range to the origin inside a cone of half angle coneAngle
    // in front of it. Passed by value.
    public struct MeleeHitWindow
    {
        public string clipName;
        public Transform origin;
        public float startFraction;
        public float endFraction;
        // World units.
        public float range;
        // Degrees, half the cone.
        public float coneAngle;
        public int damage;
        // The push handed to Enemy.PushUnit.
        public float reactionValue;

        public bool Reaches(GameUnit unit)
        {
            if (origin == null || unit == null || unit.transform == null)
                return false;
            Vector3 p = unit.transform.position;
            if (Vector3.Distance(origin.position, p) >= range)
                return false;
            Vector3 local = origin.InverseTransformPoint(p);
            return local.z > 0f && Mathf.Abs(local.x / local.z) < Mathf.Tan(coneAngle * 0.0174533f);
        }
    }
}
