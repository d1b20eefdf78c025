// Internal calls of GUI whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class GUI
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_get_color();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_color();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_get_backgroundColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_backgroundColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_get_contentColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_set_contentColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_changed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_changed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_enabled();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_enabled();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetTooltip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_SetTooltip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetMouseTooltip();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_depth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_depth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DoLabel();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DoButton();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetNextControlName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetNameOfFocusedControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void FocusControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DoToggle();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_usePageScrollbars();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DoModalWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DoWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_DragWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void BringWindowToFront();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void BringWindowToBack();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void FocusWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UnfocusWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_BeginWindows();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_EndWindows();
    }
}
