namespace TarneGame
{
    // The level parameters a network reply stores in the level context.
    public class LevelParams
    {
        // A received byte / 100.
        public float ratio;
        public int valueA;
        public int valueB;
        public float value;
    }
}
