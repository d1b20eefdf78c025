using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public enum FocusType
    {
        Native = 0,
        Keyboard = 1,
        Passive = 2,
    }

    // Raised by GUIUtility.ExitGUI to leave the rest of an OnGUI call; the GUI frame recognises it
    // and reports nothing.
    public sealed class GUIExitException : Exception
    {
    }

    // The managed frame around each OnGUI call and the control-id, hot-control and keyboard-control
    // accessors every control uses.
    public static partial class GUIUtility
    {
        internal static int s_SkinMode;
        internal static int s_BehaviourID;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetControlID(int hint, FocusType focus);
        public static int GetControlID(FocusType focus) { return GetControlID(0, focus); }
        public static int GetControlID(FocusType focus, Rect position) { return Internal_GetNextControlID2(0, focus, position); }
        public static int GetControlID(int hint, FocusType focus, Rect position) { return Internal_GetNextControlID2(hint, focus, position); }

        static int Internal_GetNextControlID2(int hint, FocusType focus, Rect rect)
        {
            return INTERNAL_CALL_Internal_GetNextControlID2(hint, focus, ref rect);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_CALL_Internal_GetNextControlID2(int hint, FocusType focus, ref Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetPermanentControlID();

        public static int hotControl
        {
            get { return Internal_GetHotControl(); }
            set { Internal_SetHotControl(value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetHotControl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_SetHotControl(int value);

        public static extern int keyboardControl
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static object GetStateObject(Type t, int controlID) { return GUIControlStateCache.GetStateObject(t, controlID); }
        public static object QueryStateObject(Type t, int controlID) { return GUIControlStateCache.QueryStateObject(t, controlID); }

        public static void ExitGUI()
        {
            throw new GUIExitException();
        }

        // Answers whether the exception was the normal way out of the GUI pass (also when wrapped).
        internal static bool EndGUIFromException(Exception exception)
        {
            if (exception == null)
                return false;
            if (!(exception is GUIExitException) && !(exception.InnerException is GUIExitException))
                return false;
            Internal_ExitGUI();
            return true;
        }

        internal static void CheckOnGUI()
        {
            if (Internal_GetGUIDepth() <= 0)
                throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ExitGUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetGUIDepth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent(bool value);

        public static extern string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        internal static extern bool mouseUsed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public static extern bool hasModalWindow { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        internal static extern bool textFieldInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadSkin();
    }
}
