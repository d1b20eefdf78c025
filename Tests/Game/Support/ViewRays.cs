using TarneEngine;

namespace TarneGame.Tests
{
    // What a finger's tap meets: the nearest collider on a ray along the view (+z) through a point.
    public static class ViewRays
    {
        public static Collider FirstMet(Vector3 point)
        {
            Collider nearest = null;
            float best = float.MaxValue;
            foreach (RaycastHit hit in Physics.RaycastAll(new Ray(point - Vector3.forward * 10f, Vector3.forward), 20f, -1))
            {
                if (hit.distance < best)
                {
                    best = hit.distance;
                    nearest = hit.collider;
                }
            }
            return nearest;
        }
    }
}
