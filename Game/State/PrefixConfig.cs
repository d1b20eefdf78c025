namespace TarneGame
{
    // An item name prefix with its 26 slots (the prefix's stats); equipment (table 43) and chip
    // (table 73) prefixes take them from different cells.
    public class PrefixConfig
    {
        public const int kSlotCount = 26;

        public short id;
        // A text key.
        public string name;
        // Cell 2.
        public int value2;
        // Cells 3 and 4.
        public byte value3;
        public byte value4;
        // Slot k at index k - 1.
        public short[] slots = new short[kSlotCount];
    }

    // Slots 1-6 from cells 5-10, 7-18 from 14-25, 19-26 from 27-34.
    public class EquipPrefixConfig : PrefixConfig
    {
        // Cells 11, 12, 13, 26 and 35 in this order.
        public short[] own = new short[5];
    }

    // Slots 1-26 from cells 5-30.
    public class ChipPrefixConfig : PrefixConfig
    {
        // Cell 31.
        public int value31;
    }
}
