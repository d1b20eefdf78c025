namespace TarneEngine
{
    // Priority of a background worker (stream decompression, level loading).
    public enum ThreadPriority
    {
        Low = 0,
        BelowNormal = 1,
        Normal = 2,
        High = 4,
    }
}
