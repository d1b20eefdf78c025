using System;
using TarneEngine;

namespace TarneGame
{
    // The clock the lottery screens' lights, bars and marker are timed by: the engine's real time
    // (the game is paused under the screens), counted from the local time of its first reading, so
    // that a headless run steps it with its frames. Tests set their own.
    public static class LotteryClock
    {
        static DateTime s_Origin;
        static float s_OriginSeconds = -1f;

        public static Func<DateTime> Now = EngineNow;

        public static DateTime EngineNow()
        {
            float seconds = Time.realtimeSinceStartup;
            if (s_OriginSeconds < 0f)
            {
                s_Origin = DateTime.Now;
                s_OriginSeconds = seconds;
            }
            return s_Origin.AddSeconds(seconds - s_OriginSeconds);
        }

        public static void UseEngineClock()
        {
            Now = EngineNow;
        }
    }
}
