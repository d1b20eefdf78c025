using TarneEngine;

namespace TarneGame
{
    // A pose as last reported: the position and the heading in degrees.
    public class PoseSample
    {
        public Vector3 position;
        public float yaw;
    }
}
