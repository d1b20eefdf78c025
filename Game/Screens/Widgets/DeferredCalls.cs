using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // Calls made on the frame after they are queued, from an object of its own that survives
    // level loads: for callers whose own object may be inactive.
    public sealed class DeferredCalls : MonoBehaviour
    {
        static DeferredCalls sInstance;
        static readonly List<KeyValuePair<int, Action>> sQueue = new List<KeyValuePair<int, Action>>();

        public static void NextFrame(Action call)
        {
            if (sInstance == null)
            {
                var go = new GameObject("DeferredCalls");
                DontDestroyOnLoad(go);
                sInstance = go.AddComponent<DeferredCalls>();
            }
            sQueue.Add(new KeyValuePair<int, Action>(Time.frameCount, call));
        }

        void Update()
        {
            int frame = Time.frameCount;
            // Those queued on an earlier frame; a call may queue more, which wait their turn.
            var due = new List<Action>();
            sQueue.RemoveAll(entry =>
            {
                if (entry.Key >= frame)
                    return false;
                due.Add(entry.Value);
                return true;
            });
            foreach (Action call in due)
            {
                try
                {
                    call();
                }
                catch (Exception e)
                {
                    Debug.LogException(e);
                }
            }
        }
    }
}
