using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The assets of a downloaded web stream (WWW.assetBundle). Its download's files stay loaded
    // until the bundle is unloaded.
    public partial class AssetBundle : Object
    {
        public AssetBundle() { }

        // Loaded with the objects it needs on first use; null when the bundle names none.
        public extern Object mainAsset { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Unloads the bundle's files; with unloadAllLoadedObjects the objects loaded from them go
        // too, otherwise they stay, detached from the bundle.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Unload(bool unloadAllLoadedObjects);
    }
}
