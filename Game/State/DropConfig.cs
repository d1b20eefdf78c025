namespace TarneGame
{
    // One drop table row (record table 0). The drop generator rolls a value picked by drop kind as
    // a chance out of 100; a pair is an item number with its chance.
    public class DropConfig
    {
        public const int kValueCount = 11;
        public const int kPairCount = 4;

        public short id;
        // Cells 2-12.
        public byte[] dropValues = new byte[kValueCount];
        // Cell 14.
        public byte extraValue;
        // Cells (15, 16) to (21, 22); a named drop has sixteen.
        public short[] pairItems;
        public byte[] pairChances;
        // Cell 25: 3, 2 and 1 select a rarity-chance table each, any other value the fourth.
        public byte rarityClass;

        public DropConfig()
            : this(kPairCount)
        {
        }

        protected DropConfig(int pairs)
        {
            pairItems = new short[pairs];
            pairChances = new byte[pairs];
        }
    }

    // A drop of a named source (record table 1), such as a chest: sixteen pairs from cells 15-46.
    // Its rarity class is never filled: cell 25 belongs to its sixth pair.
    public class NamedDropConfig : DropConfig
    {
        public const int kNamedPairCount = 16;

        public string name;

        public NamedDropConfig()
            : base(kNamedPairCount)
        {
        }
    }
}
