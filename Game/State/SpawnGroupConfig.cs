using System.Collections.Generic;

namespace TarneGame
{
    // A named enemy spawn group of record table 51: a row with a name begins a group, the rows after
    // it add entries until the next name.
    public class SpawnGroupConfig
    {
        public List<SpawnEntry> entries = new List<SpawnEntry>();
        // Cell 1 of the group's first row.
        public short value1;
    }
}
