using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // An operation that makes an asset bundle; yield it, then read the bundle.
    public partial class AssetBundleCreateRequest : AsyncOperation
    {
        public AssetBundleCreateRequest() { }

        // Null until the bundle exists, or once it is gone.
        public extern AssetBundle assetBundle { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
