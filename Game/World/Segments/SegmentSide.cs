namespace TarneGame
{
    // A side of a generated segment's bounding box; opposite sides differ by 2.
    public enum SegmentSide
    {
        PlusX = 0,
        MinusZ = 1,
        MinusX = 2,
        PlusZ = 3,
    }
}
