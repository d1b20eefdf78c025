using System;
using TarneEngine;

namespace TarneGame
{
    // The network layer's log lines, from the main thread and the transport threads alike. The
    // sink is the engine's log; plain-mono tests, which have no engine, put their own in its place.
    public static class NetLog
    {
        public static Action<LogType, string> Sink = (type, text) =>
        {
            if (type == LogType.Error || type == LogType.Exception)
                Debug.LogError(text);
            else if (type == LogType.Warning)
                Debug.LogWarning(text);
            else
                Debug.Log(text);
        };

        public static void Info(string text)
        {
            Sink(LogType.Log, text);
        }

        public static void Warning(string text)
        {
            Sink(LogType.Warning, text);
        }

        public static void Error(string text)
        {
            Sink(LogType.Error, text);
        }
    }

    // One line a second at most for a fault that can repeat every frame; the repeats are counted
    // by the caller and named in the next line.
    public sealed class LogThrottle
    {
        long lastTicks = long.MinValue;
        int suppressed;

        // Logs the text unless a line went out less than a second ago.
        public void Warn(string text)
        {
            long now = DateTime.UtcNow.Ticks;
            lock (this)
            {
                if (lastTicks != long.MinValue && now - lastTicks < TimeSpan.TicksPerSecond)
                {
                    ++suppressed;
                    return;
                }
                if (suppressed > 0)
                    text += " (" + suppressed + " more since the last line)";
                suppressed = 0;
                lastTicks = now;
            }
            NetLog.Warning(text);
        }
    }
}
