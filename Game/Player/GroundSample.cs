using TarneEngine;

namespace TarneGame
{
    // The ground under a unit as a probe found it: the default height and up when the ray hit none.
    public struct GroundSample
    {
        public float height;
        public Vector3 normal;
        public bool hit;
    }
}
