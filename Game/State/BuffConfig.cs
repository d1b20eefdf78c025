namespace TarneGame
{
    // One level of a buff (record table 41): the record one id higher is the next level when its
    // group is the same.
    public class BuffConfig
    {
        public const int kValueCount = 9;

        public short id;
        // Cell 1.
        public byte value1;
        public string name;
        public byte group;
        // Cells 4-12; cell 4 is the effect kind, 0 for none and 1 to 9.
        public int[] values = new int[kValueCount];
        // Cells 13-16.
        public string[] texts = new string[4];
        // Filled when the effect code sets the buff up: this level, then the next.
        public string description = "";
        public string nextDescription = "";
    }
}
