using System.Collections.Generic;

namespace TarneGame
{
    // One wave of a wave battle: its entries in spawn order.
    public class WaveDefinition
    {
        public List<WaveEntry> entries;
        // Nothing reads it.
        public int tag;

        public List<WaveEntry> Entries { get { return entries; } set { entries = value; } }
        public int Tag { get { return tag; } set { tag = value; } }
    }
}
