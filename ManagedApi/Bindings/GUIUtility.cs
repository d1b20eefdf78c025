// Internal calls of GUIUtility whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class GUIUtility
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetControlID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_CALL_Internal_GetNextControlID2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetPermanentControlID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetHotControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_SetHotControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_keyboardControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_keyboardControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_systemCopyBuffer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_systemCopyBuffer();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadSkin();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ExitGUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_GetGUIDepth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_mouseUsed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_mouseUsed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_hasModalWindow();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_textFieldInput();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_textFieldInput();
    }
}
