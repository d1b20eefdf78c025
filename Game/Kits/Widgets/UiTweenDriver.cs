using TarneEngine;

namespace TarneKits.Widgets
{
    // Advances every enabled tween once a frame from one update: the real clock is counted once
    // for all of them, and a screen of a few hundred tweens costs the engine one behaviour instead
    // of one each. Made on the first tween's enable, on an object of its own that survives level
    // loads.
    public sealed class UiTweenDriver : UiRealTimeBehaviour
    {
        static UiTweenDriver sInstance;
        // The listed tweens, [0, sCount): a disabled one stays listed (not stepped) until the next
        // frame's pass drops it, so that tweens may come and go while the pass runs.
        static UiTween[] sList = new UiTween[64];
        static int sCount;

        internal static void Register(UiTween tween)
        {
            if (sInstance == null)
            {
                var go = new GameObject("UiTweenDriver");
                DontDestroyOnLoad(go);
                sInstance = go.AddComponent<UiTweenDriver>();
            }
            tween.registered = true;
            if (tween.listed)
                return;
            tween.listed = true;
            if (sCount == sList.Length)
                System.Array.Resize(ref sList, sCount * 2);
            sList[sCount++] = tween;
        }

        internal static void Unregister(UiTween tween)
        {
            tween.registered = false;
        }

        void Update()
        {
            // Counted every frame, so that the tweens' first frame after a pause is one frame.
            float realDelta = UpdateRealTimeDelta();
            if (sCount == 0)
                return;
            int frame = Time.frameCount;
            float deltaTime = Time.deltaTime, time = Time.time;
            // Those listed before the pass; one enabled by a notice during it starts next frame.
            // The disabled are dropped on the way, keeping the order.
            int count = sCount, kept = 0;
            for (int i = 0; i < count; ++i)
            {
                UiTween tween = sList[i];
                if (tween.registered)
                    tween.Step(frame, realDelta, deltaTime, time);
                // Its notice may have disabled it, or started it again.
                if (tween.registered)
                    sList[kept++] = tween;
                else
                    tween.listed = false;
            }
            // Listed during the pass (the list may have grown into a new array).
            for (int i = count; i < sCount; ++i)
                sList[kept++] = sList[i];
            for (int i = kept; i < sCount; ++i)
                sList[i] = null;
            sCount = kept;
        }
    }
}
