// Internal calls of GUILayoutUtility whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class GUILayoutUtility
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Rect Internal_GetWindowRect(int windowID);
        internal static void Internal_MoveWindow(int windowID, Rect r) { INTERNAL_CALL_Internal_MoveWindow(windowID, ref r); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_MoveWindow(int windowID, ref Rect r);
    }
}
