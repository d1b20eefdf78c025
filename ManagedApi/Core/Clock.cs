using System;

namespace TarneEngine
{
    // The current time for scripts.
    public class Clock
    {
        // The runtime's current local date and time.
        public static DateTime now { get { return DateTime.Now; } }
    }
}
