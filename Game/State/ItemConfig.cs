namespace TarneGame
{
    // An item definition of record table 2; rows of kind 9 are value items, the rest stat items.
    public class ItemConfig
    {
        public const int kValueKind = 9;

        // Cell 0; the last two characters of a weapon's name are its item id.
        public string name;
        // Cell 15.
        public string description;
        // Cell 2.
        public int kind;
        // Cell 1.
        public int value1;
    }

    public class ValueItemConfig : ItemConfig
    {
        // Cells 13 and 14.
        public short value13;
        public short value14;
    }

    public class StatItemConfig : ItemConfig
    {
        // Cells 3 and 4.
        public byte value3;
        public byte value4;
        // Cells 5 and 6.
        public float float5;
        public float float6;
        // Cells 7, 8, 9, 10, 12 and 11 in this order; the last two are not filled.
        public byte[] stats = new byte[8];
    }
}
