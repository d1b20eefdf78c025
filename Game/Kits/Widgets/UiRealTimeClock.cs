using TarneEngine;

namespace TarneKits.Widgets
{
    // The frame number and the real clock read once a frame for every real-time behaviour: each
    // read is a call into the engine, and a screen of such behaviours would make two apiece. The
    // reading is taken in this behaviour's update and dropped in its late update, so it is used
    // only between the two, within one frame; a behaviour updated before it (one enabled before it
    // was made or switched on) or asking outside that span reads the engine itself. Made at the
    // first real-time behaviour's enable, on an object of its own that survives level loads, and
    // switched off while none is enabled.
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
            if (sUsers++ > 0 && (object)sInstance != null)
                return;
            if ((object)sInstance == null)
            {
                var go = new GameObject("UiRealTimeClock");
                DontDestroyOnLoad(go);
                sInstance = go.AddComponent<UiRealTimeClock>();
            }
            else
                sInstance.enabled = true;
        }

        // Without users it is switched off rather than destroyed: the object is made once.
        internal static void Leave()
        {
            if (--sUsers > 0)
                return;
            sUsers = 0;
            sHeld = false;
            if ((object)sInstance != null)
                sInstance.enabled = false;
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

        void OnDisable()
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
