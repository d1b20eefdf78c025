namespace TarneGame
{
    // Declared ahead of the part of the game that builds it: only the members its callers name.
    public class PlayTimeCounter
    {
        // Seconds counted while running.
        public float elapsed;
        public bool running;
        // Seconds of the match; 1500 when made.
        public int cap = 1500;
        public bool flag;

        public void Reset()
        {
            elapsed = 0f;
            running = false;
        }

        public void Tick()
        {
            if (running)
                elapsed += TarneEngine.Time.deltaTime;
        }
    }
}
