namespace TarneGame
{
    // The tile of a room cell: floor, or the wall or corner on the named edges. The border codes
    // run clockwise from the +z edge.
    public static class TileCodes
    {
        public const byte Floor = 0;
        public const byte PlusZ = 1;
        public const byte PlusXPlusZ = 2;
        public const byte PlusX = 3;
        public const byte PlusXMinusZ = 4;
        public const byte MinusZ = 5;
        public const byte MinusXMinusZ = 6;
        public const byte MinusX = 7;
        public const byte MinusXPlusZ = 8;
        public const int Count = 9;
    }
}
