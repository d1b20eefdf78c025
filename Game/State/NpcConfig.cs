namespace TarneGame
{
    // A non-player character of record table 37, kept under the text of cell 1, which the record
    // does not hold.
    public class NpcConfig
    {
        // Cell 0.
        public short id;
        // Cells 2 and 3.
        public string name;
        public string text3;
        // Its value is cell 4, its points parsed from cell 5.
        public PointList points;
        // Cell 6.
        public string text6;
        // Cell 7, 8 bits.
        public int value7;
    }
}
