using TarneEngine;

namespace TarneKits.Widgets
{
    // The frame number and the real clock read once a frame for every real-time behaviour: each
    // read is a call into the engine, and a screen of such behaviours would make two apiece. The
    // reading is taken in this behaviour's update and dropped in its late update, so it is used
    // only between the two, within one frame; a behaviour updated before it (the one whose enable
    // made it) or asking outside that span reads the engine itself. Lives while any real-time
    // behaviour is enabled, on an object of its own that survives level loads.
    public sealed class UiRealTimeClock : MonoBehaviour
    {
        static UiRealTimeClock sInstance;
        static int sUsers;
        // True between the update and the late update of the living instance.
        static bool sHeld;
        static int sFrame;
        static float sNow;

        internal static void Join()
        {
            ++sUsers;
            if ((object)sInstance != null)
                return;
            var go = new GameObject("UiRealTimeClock");
            DontDestroyOnLoad(go);
            sInstance = go.AddComponent<UiRealTimeClock>();
        }

        internal static void Leave()
        {
            if (--sUsers > 0 || (object)sInstance == null)
                return;
            sUsers = 0;
            // Forgotten at once: a behaviour enabled before the object goes makes a new one.
            UiRealTimeClock going = sInstance;
            sInstance = null;
            sHeld = false;
            if (going)
                Destroy(going.gameObject);
        }

        // The frame and the seconds since startup on the real clock.
        internal static int Read(out float now)
        {
            if (sHeld)
            {
                now = sNow;
                return sFrame;
            }
            now = Time.realtimeSinceStartup;
            return Time.frameCount;
        }

        void Update()
        {
            if (sInstance != this)
                return;
            sFrame = Time.frameCount;
            sNow = Time.realtimeSinceStartup;
            sHeld = true;
        }

        void LateUpdate()
        {
            if (sInstance == this)
                sHeld = false;
        }

        void OnDestroy()
        {
            if (sInstance != this)
                return;
            sInstance = null;
            sHeld = false;
        }
    }
}
