namespace TarneEngine
{
    // The engine's kinds of log message, as the log callback receives them.
    public enum LogType
    {
        Error = 0,
        Assert = 1,
        Warning = 2,
        Log = 3,
        Exception = 4,
    }
}
