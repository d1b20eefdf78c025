namespace TarneGame
{
    // Whether a table's rows grow downwards or upwards.
    public enum TableDirection
    {
        Down = 0,
        Up = 1,
    }
}
