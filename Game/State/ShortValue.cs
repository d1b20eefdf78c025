namespace TarneGame
{
    // A 16-bit value in a box of its own, so that a table can hand out a settable slot.
    public struct ShortValue
    {
        short value;

        public ShortValue(short value)
        {
            this.value = value;
        }

        public short Value
        {
            get { return value; }
            set { this.value = value; }
        }
    }
}
