using System.Collections.Generic;

namespace TarneGame
{
    // Declared ahead of versus play: the match's map points by key and the two team scores, as the
    // versus messages will fill them.
    public class VersusMatchState
    {
        // One map point: its owner (0 neutral, 1 or 2 a team), its two capture values and its id.
        public class PointEntry
        {
            public byte owner;
            public short progress;
            public short maximum;
            public int id;
        }

        public readonly Dictionary<int, PointEntry> points = new Dictionary<int, PointEntry>();
        public readonly HashSet<int> reversedPoints = new HashSet<int>();
        public short scoreA;
        public short scoreB;

        public bool GetPointFlag(int key)
        {
            return reversedPoints.Contains(key);
        }
    }
}
