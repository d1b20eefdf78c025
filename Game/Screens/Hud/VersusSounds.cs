namespace TarneGame
{
    // The versus screens' tones (Game/Content/Sounds) and the one way they are played: the tone
    // restarts when it is already sounding.
    public static class VersusSounds
    {
        public const string CaptureOwn = "versus_capture_own";
        public const string CaptureOther = "versus_capture_other";
        public const string Win = "versus_win";
        public const string Lose = "versus_lose";
        public const string Tick = "versus_tick";
        public const string Start = "versus_start";
        public const string SpecialKill = "versus_special_kill";
        // A kill streak's sound: streaks of 3 to 6 have their own, longer (or negative) ones share one.
        public static readonly string[] Streaks = { "versus_streak3", "versus_streak4", "versus_streak5", "versus_streak6" };
        public const string StreakMore = "versus_streak_more";

        // Null for a streak of 0 to 2.
        public static string ForStreak(int streak)
        {
            if (streak >= 0 && streak <= 2)
                return null;
            return streak >= 3 && streak <= 6 ? Streaks[streak - 3] : StreakMore;
        }

        // A kill's sound is not restarted while it still plays.
        public static void PlayUnlessPlaying(string name)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds != null && name != null)
                sounds.PlayIfIdle(name);
        }

        public static void StopAndPlay(string name)
        {
            GameSoundManager sounds = GameSoundManager.Current;
            if (sounds == null)
                return;
            sounds.Stop(name);
            sounds.Play(name);
        }
    }
}
