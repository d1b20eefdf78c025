namespace TarneGame
{
    // A pausable stopwatch of play seconds up to a limit. It counts frame time, so a time scale of
    // 0 stops it; reaching the limit does not stop it, IsFinished turns true and the owner decides.
    public class PlayClock
    {
        public float elapsed;
        public bool running;
        // Whole seconds; 1500 (25 minutes) when made.
        public int limit = 1500;
        // Cleared by Start; its owners set it once they have acted on the limit.
        public bool finishedFlag;

        public void Start()
        {
            elapsed = 0f;
            running = true;
            finishedFlag = false;
        }

        public void Clear()
        {
            elapsed = 0f;
        }

        public void SetLimit(int seconds)
        {
            limit = seconds;
        }

        public int GetShownSeconds()
        {
            return elapsed < 0.5f ? 0 : (int)elapsed + 1;
        }

        public void SetElapsed(float seconds)
        {
            elapsed = seconds;
        }

        public float GetElapsed()
        {
            return elapsed;
        }

        public void Pause()
        {
            running = false;
        }

        public void Resume()
        {
            running = true;
        }

        public void Finish()
        {
            elapsed = limit;
            running = false;
        }

        // Once per frame by the owner, with the frame's delta time. The clamp also holds an elapsed
        // value written above the limit while paused.
        public void Update(float deltaTime)
        {
            if (running)
                elapsed += deltaTime;
            if (limit * 1f < elapsed)
                elapsed = limit * 1f;
        }

        public bool IsFinished()
        {
            return elapsed >= limit;
        }

        public void Nudge()
        {
            elapsed = 0.001f;
        }
    }
}
