using TarneEngine;

namespace TarneGame
{
    // A point of a level the world map lets the player start at: table 54, keyed by level id.
    public class TravelPointConfig
    {
        public byte levelId;
        // The stage number the world gate hands on when the point is chosen.
        public byte stage;
        public Vector3 position;
    }
}
