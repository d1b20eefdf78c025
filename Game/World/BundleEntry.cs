using TarneEngine;

namespace TarneGame
{
    // One bundle the running level knows, with the number of its current users.
    public class BundleEntry
    {
        public string name = "";
        // Null until the background loader has it.
        public AssetBundle bundle;
        // Kind 1 only: the scene object made from the bundle's main asset.
        public Object instance;
        // 1 to 5.
        public int kind;
        // The loader unloads entries at 0 or below.
        public int refCount;
        // Registered by the preloader; the first acquisition takes over that reference.
        public bool preloaded;
        // The load's error; null while none failed. A failed entry counts as settled.
        public string error;

        // The scene copy destroyed and the bundle unloaded with everything loaded from it.
        public void Unload()
        {
            if (instance != null)
                Object.Destroy(instance);
            instance = null;
            if (bundle != null)
                bundle.Unload(true);
            bundle = null;
        }
    }
}
