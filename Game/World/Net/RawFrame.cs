namespace TarneGame
{
    // One frame taken from the asynchronous transport's bytes: its opcode, its payload length and
    // its payload (null when the length is 0 or less).
    public sealed class RawFrame
    {
        public byte[] payload;
        public short opcode;
        public short length;
    }
}
