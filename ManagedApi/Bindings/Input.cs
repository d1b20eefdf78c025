// Internal calls of Input whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class Input
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetKeyInt();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetKeyUpInt();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetKeyDownInt();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetAxis();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetButton();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetButtonDown();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetButtonUp();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetMouseButton();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetMouseButtonDown();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetMouseButtonUp();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ResetInputAxes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_mousePosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_anyKeyDown();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_inputString();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_acceleration();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetTouch();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_touchCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_deviceOrientation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_imeCompositionMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_compositionString();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_compositionCursorPos();
    }
}
