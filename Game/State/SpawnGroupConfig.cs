using System.Collections.Generic;

namespace TarneGame
{
    // A named enemy spawn group of record table 51: a row with a name begins a group, the rows after
    // it add entries until the next name.
    public class SpawnGroupConfig
    {
        public List<WaveEntry> entries = new List<WaveEntry>();
        // Cell 1 of the group's first row.
        public short value1;
    }
}
