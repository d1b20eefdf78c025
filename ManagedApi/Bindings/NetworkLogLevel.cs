// Network.logLevel: Informational adds the level-1 lines, Full the level-2 lines as well.
namespace TarneEngine
{
    public enum NetworkLogLevel
    {
        Off = 0,
        Informational = 1,
        Full = 3,
    }
}
