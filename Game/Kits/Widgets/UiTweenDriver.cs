using System.Collections.Generic;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Advances every enabled tween once a frame from one update: the clock is read once for all of
    // them, and a screen of a few hundred tweens costs the engine one behaviour instead of one
    // each. Made on the first tween's enable, on an object of its own that survives level loads.
    public sealed class UiTweenDriver : MonoBehaviour
    {
        static UiTweenDriver sInstance;
        static readonly List<UiTween> sRunning = new List<UiTween>();
        // This frame's tweens: the list may change while they run (a notice starts another).
        static UiTween[] sFrame = new UiTween[64];

        internal static void Register(UiTween tween)
        {
            if (sInstance == null)
            {
                var go = new GameObject("UiTweenDriver");
                DontDestroyOnLoad(go);
                sInstance = go.AddComponent<UiTweenDriver>();
            }
            if (!tween.registered)
            {
                tween.registered = true;
                sRunning.Add(tween);
            }
        }

        internal static void Unregister(UiTween tween)
        {
            if (!tween.registered)
                return;
            tween.registered = false;
            sRunning.Remove(tween);
        }

        void Update()
        {
            int count = sRunning.Count;
            if (count == 0)
                return;
            if (sFrame.Length < count)
                sFrame = new UiTween[count * 2];
            sRunning.CopyTo(sFrame);
            int frame = Time.frameCount;
            double now = Time.realtimeSinceStartup;
            float deltaTime = Time.deltaTime, time = Time.time;
            for (int i = 0; i < count; ++i)
            {
                UiTween tween = sFrame[i];
                sFrame[i] = null;
                // One disabled by an earlier one's notice this frame has left the list.
                if (tween.registered)
                    tween.Step(frame, now, deltaTime, time);
            }
        }
    }
}
