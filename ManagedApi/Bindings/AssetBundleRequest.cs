using System.Runtime.InteropServices;

namespace TarneEngine
{
    // An operation that loads an asset of a bundle; yield it to wait until it is done.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AssetBundleRequest : AsyncOperation
    {
        // Written and read by the engine only: the bundle, the asset and the asked-for class.
        internal int m_AssetBundleInstanceID;
        internal int m_AssetInstanceID;
        internal int m_ClassID;
    }
}
