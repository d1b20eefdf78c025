using System.Collections.Generic;

namespace TarneGame
{
    // A named group of stat pairs of an item.
    public class ItemGroup
    {
        public string name = "";
        public List<ItemStat> stats = new List<ItemStat>();
    }
}
