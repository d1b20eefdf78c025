using System;

namespace TarneGame
{
    // The wall clock the lottery screen's lights, bars and marker are timed by: they run on real
    // time, not the game's, as the game is paused under the screen. Tests set their own.
    public static class LotteryClock
    {
        public static Func<DateTime> Now = () => DateTime.Now;

        public static void UseSystemClock()
        {
            Now = () => DateTime.Now;
        }
    }
}
