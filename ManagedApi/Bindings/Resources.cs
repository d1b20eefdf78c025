using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Assets of the project's Resources folders, by their lower-case paths without extension.
    public static class Resources
    {
        // Every loaded object of the type: assets, inactive and hidden objects included.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeAll(Type type);

        // The first asset at the path that is of the type, or a game object there that carries a
        // component of the type (that component); null when none is.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object Load(string path, Type systemTypeInstance);

        public static Object Load(string path)
        {
            return Load(path, typeof(Object));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnloadAsset(Object assetToUnload);

        // Queued on the background loader; done once the collection has run.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation UnloadUnusedAssets();
    }
}
