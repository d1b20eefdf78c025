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
