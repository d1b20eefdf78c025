using System;

namespace TarneEngine
{
    // Raised by GUIUtility.ExitGUI to leave the rest of an OnGUI call; the GUI frame recognises it
    // and reports nothing.
    public sealed class GUIExitException : Exception
    {
    }

    // The managed frame around each OnGUI call and the control-id, hot-control and keyboard-control
    // accessors every control uses.
    public static partial class GUIUtility
    {

        public static int GetControlID(FocusType focus) { return GetControlID(0, focus); }
        public static int GetControlID(FocusType focus, Rect position) { return GetControlID(0, focus, position); }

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
    }
}
