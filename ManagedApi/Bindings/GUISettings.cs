// Internal calls of GUISettings whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class GUISettings
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern float Internal_GetCursorFlashSpeed();
    }
}
