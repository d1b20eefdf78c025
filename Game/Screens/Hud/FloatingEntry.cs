using TarneEngine;

namespace TarneGame
{
    // One queued floating text: a number that rises over the world at a position. Flag and Kind
    // pass untouched to the label pool, which captions and colours the text by them.
    public class FloatingEntry
    {
        public bool Flag { get; set; }
        public int Value { get; set; }
        public int Kind { get; set; }
        public Vector3 Position { get; set; }
    }
}
