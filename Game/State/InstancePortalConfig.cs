using TarneEngine;

namespace TarneGame
{
    // A portal of record table 52; the portals of one group are kept together in row order.
    public class InstancePortalConfig
    {
        public byte group;
        // Cell 1.
        public byte value1;
        public Vector3 position;
    }
}
