using TarneEngine;

namespace TarneGame
{
    // A point of a level the world map lets the player start at: table 28, keyed by level id (30 to 36 are the quest kinds' tables, 53 to 72 the stages' wave tables).
    public class TravelPointConfig
    {
        public byte levelId;
        // The stage number the world gate hands on when the point is chosen.
        public byte stage;
        public Vector3 position;
    }
}
