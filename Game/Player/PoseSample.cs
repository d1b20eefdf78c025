using TarneEngine;

namespace TarneGame
{
    // One pose as it travels over the network: the position, the heading in degrees, the server
    // time it was taken at (ms) and the run flag of the move-state report.
    public class PoseSample
    {
        public Vector3 position;
        public float yaw;
        public int stamp;
        public bool flag;

        public PoseSample()
        {
        }

        public PoseSample(Vector3 position, float yaw, int stamp, bool flag)
        {
            this.position = position;
            this.yaw = yaw;
            this.stamp = stamp;
            this.flag = flag;
        }

        public Vector3 Position { get { return position; } set { position = value; } }
        public float Yaw { get { return yaw; } set { yaw = value; } }
        public int Stamp { get { return stamp; } set { stamp = value; } }
        public bool Flag { get { return flag; } set { flag = value; } }

        public void SetPosition(Vector3 value)
        {
            position = value;
        }
    }
}
