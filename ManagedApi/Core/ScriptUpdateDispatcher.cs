using System;
using System.Reflection;

namespace TarneEngine
{
    // Calls a frame's script updates from managed code, so that the engine crosses into the runtime
    // once for a whole run of behaviours instead of once for each. The engine owns the slot numbers:
    // it registers each behaviour's update delegate in a slot of its choosing and hands back, with a
    // later run, the slots whose behaviours have gone. A run is two of the engine's arrays: the
    // slots, and one flag per slot that the engine clears when the behaviour leaves its update list
    // before its turn (disabled, deactivated or destroyed by an earlier update).
    internal static class ScriptUpdateDispatcher
    {
        private static Action[] s_Updates = new Action[256];

        // False when the method cannot be called as an Action (then the engine calls it itself).
        private static bool Register(int slot, object target, MethodInfo method)
        {
            Action update = Delegate.CreateDelegate(typeof(Action), target, method, false) as Action;
            if (update == null)
                return false;
            if (slot >= s_Updates.Length)
                Array.Resize(ref s_Updates, Math.Max(slot + 1, s_Updates.Length * 2));
            s_Updates[slot] = update;
            return true;
        }

        // Calls the entries from first up to end in order. stoppedAt holds the index of the entry
        // being called. An exception stops the run and is the result, for the engine to report
        // against that behaviour before it goes on with the next entry.
        private static unsafe Exception Dispatch(IntPtr slots, IntPtr pending, int first, int end, IntPtr released,
                                                 int releasedCount, IntPtr stoppedAt)
        {
            int* gone = (int*)released;
            for (int i = 0; i < releasedCount; ++i)
                s_Updates[gone[i]] = null;
            int* slot = (int*)slots;
            int* waiting = (int*)pending;
            int* at = (int*)stoppedAt;
            for (int i = first; i < end; ++i)
            {
                *at = i;
                if (waiting[i] == 0)
                    continue;
                Action update = s_Updates[slot[i]];
                if (update == null)
                    continue;
                try
                {
                    update();
                }
                catch (Exception exception)
                {
                    return exception;
                }
            }
            *at = end;
            return null;
        }
    }
}
