using TarneEngine;

namespace TarneGame
{
    // An arm chain that follows the aiming pose: three joints and the end's pose relative to the
    // aim root, written by the aiming pose each frame.
    public class LimbChain
    {
        public Transform upper;
        public Transform middle;
        public Transform end;
        public Matrix4x4 endPose;

        public LimbChain(Transform upper, Transform middle, Transform end)
        {
            this.upper = upper;
            this.middle = middle;
            this.end = end;
        }
    }
}
