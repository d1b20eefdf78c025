using TarneEngine;

namespace TarneGame
{
    // An action that falls due a fixed interval of game time after it was scheduled; a scheduler
    // runs it for its owner. Game time stands still at time scale 0, and so does a pending task.
    public class TimedTask
    {
        public float startTime;
        // Seconds from the last scheduling until due.
        public float interval;
        // Run again every interval, counted from the run, until removed.
        public bool repeat;

        public float Interval { get { return interval; } set { interval = value; } }
        public bool Repeat { get { return repeat; } set { repeat = value; } }

        public void Stamp()
        {
            startTime = Time.time;
        }

        // Strictly past the interval: a task of interval 0 never runs in the frame it was added.
        public bool IsDue()
        {
            return interval < Time.time - startTime;
        }

        public virtual void Execute()
        {
        }
    }
}
