using System.Runtime.InteropServices;

namespace TarneEngine
{
    // One entry of the download cache's index: the cache's name, the bytes it holds and when it
    // expires (seconds since 1970).
    [StructLayout(LayoutKind.Sequential)]
    public struct CacheIndex
    {
        public string name;
        public int bytesUsed;
        public int expires;
    }
}
