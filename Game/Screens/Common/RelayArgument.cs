namespace TarneGame
{
    // The argument a message relay passes on.
    public enum RelayArgument
    {
        None = 0,
    }
}
