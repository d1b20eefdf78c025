namespace TarneGame
{
    // A special (story and reward) item of record table 8, kept by id and by name.
    public class SpecialItemConfig
    {
        public short id;
        public string name;
        // Cell 2.
        public string text2;
        // Cells 3 and 4.
        public int value3;
        public int value4;
        // Cell 5.
        public byte value5;
        // Cell 6.
        public int value6;
        // Cells 7-10.
        public string[] texts = new string[4];
    }
}
