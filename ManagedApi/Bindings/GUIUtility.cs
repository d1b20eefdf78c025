// Control ids, the hot and keyboard control and the GUI's flags for script controls. The calls
// still declared without parameters and result are answered with a zero value until the controls
// that use them are written.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public enum FocusType
    {
        Native = 0,
        Keyboard = 1,
        Passive = 2,
    }

    public static partial class GUIUtility
    {
        public static int GetControlID(int hint, FocusType focus, Rect position) { return INTERNAL_CALL_Internal_GetNextControlID2(hint, focus, ref position); }
        public static int hotControl { get { return Internal_GetHotControl(); } set { Internal_SetHotControl(value); } }
        public static extern int keyboardControl { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        internal static extern bool mouseUsed { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern bool hasModalWindow { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetControlID(int hint, FocusType focus);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetNextControlID2(int hint, FocusType focusType, ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetPermanentControlID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetHotControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetHotControl(int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent(bool value);
        public static extern string systemCopyBuffer { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Object Internal_LoadSkin(int skinMode, System.Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ExitGUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetGUIDepth();
        internal static extern bool textFieldInput { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
