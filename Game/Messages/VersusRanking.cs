using System.Collections.Generic;

namespace TarneGame
{
    // The last versus ranking list the server sent, highest score first. Main thread only.
    public static class VersusRanking
    {
        public static readonly List<VersusEntry> Entries = new List<VersusEntry>();
        // All ranked players, received with the list; 0 until then.
        public static int TotalPlayers;

        public static void Replace(int total, List<VersusEntry> entries)
        {
            TotalPlayers = total;
            Entries.Clear();
            Entries.AddRange(entries);
        }
    }
}
