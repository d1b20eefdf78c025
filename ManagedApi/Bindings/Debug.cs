using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Script logging into the engine's log, and debug lines (which this player does not draw).
    public static class Debug
    {
        private const string kNullMessage = "Null";

        // Levels of Internal_Log.
        private const int kLog = 0;
        private const int kWarning = 1;
        private const int kError = 2;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawLine(ref Vector3 start, ref Vector3 end, ref Color color, float duration, bool depthTest);

        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, duration, depthTest);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color)
        {
            DrawLine(start, end, color, 0.0f, true);
        }

        public static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest)
        {
            DrawLine(start, start + dir, color, duration, depthTest);
        }

        public static void DrawRay(Vector3 start, Vector3 dir, Color color)
        {
            DrawRay(start, dir, color, 0.0f, true);
        }

        public static void DrawRay(Vector3 start, Vector3 dir)
        {
            DrawRay(start, dir, Color.white, 0.0f, true);
        }

        // The context object's instance id goes with the message; its native object is not needed.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Log(int level, string msg, Object obj);

        public static void Log(object message)
        {
            Internal_Log(kLog, message != null ? message.ToString() : kNullMessage, null);
        }

        public static void LogError(object message)
        {
            Internal_Log(kError, message != null ? message.ToString() : kNullMessage, null);
        }

        public static void LogError(object message, Object context)
        {
            Internal_Log(kError, message.ToString(), context);
        }

        // The exception's full text, stack trace included, as an error.
        public static void LogException(System.Exception exception)
        {
            Internal_Log(kError, exception.ToString(), null);
        }

        public static void LogWarning(object message)
        {
            Internal_Log(kWarning, message.ToString(), null);
        }

        public static void LogWarning(object message, Object context)
        {
            Internal_Log(kWarning, message.ToString(), context);
        }
    }
}
