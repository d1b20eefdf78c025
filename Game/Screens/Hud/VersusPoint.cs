namespace TarneGame
{
    // One map point of a versus match: its owner (0 neutral, 1 team A, 2 team B), whether the hold
    // is being reversed, and the signed capture progress (toward team A) with the taking maximum.
    public class VersusPoint
    {
        public int Id { get; set; }
        public byte Owner { get; set; }
        public bool Flag { get; set; }
        public float Progress { get; set; }
        public float Maximum { get; set; }
    }
}
