namespace TarneGame
{
    // One entry of an unlock catalogue: 0 locked, 1 unlocked, 2 unlocked and selected.
    public class CatalogEntry
    {
        public string name;
        // The catalogue: 0, 1 or 2.
        public int kind;
        public int value;
        public int state;

        public CatalogEntry(int kind, string name, int value)
        {
            this.kind = kind;
            this.name = name;
            this.value = value;
        }

        public int Kind { get { return kind; } }
        public string Name { get { return name; } }
        public int Value { get { return value; } }
        public int State { get { return state; } set { state = value; } }
    }
}
