using TarneEngine;

namespace TarneGame
{
    // Releases the assets nothing references at the first screen close after every sixth
    // opening.
    public static class AssetUnloader
    {
        public const int Due = 6;
        public static int openCount;

        public static void AddRequests(int n)
        {
            openCount += n;
        }

        public static bool UnloadIfDue()
        {
            if (openCount < Due)
                return false;
            Resources.UnloadUnusedAssets();
            Debug.Log(GameLiterals.UnloadedLine);
            openCount = 0;
            return true;
        }
    }
}
