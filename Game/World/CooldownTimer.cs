using System.Runtime.CompilerServices;
using TarneEngine;

namespace TarneGame
{
    // The start and length of a timer's interval, in seconds of the game clock. A value held in
    // the timer itself: the polls of every frame read it without a second object to load.
    public struct CooldownTimerData
    {
        // -9999 for a timer started ready.
        public float startTime;
        public float duration;
    }

    // The game's interval timer, polled by its owner against Time.time, so it stands still while the
    // time scale is 0; a timer on real time (Time.realtimeSinceStartup) runs on through a pause.
    // `counting` governs readiness; `running` is the owner's bookkeeping of an armed timer, set by
    // every start and cleared only by Stop.
    public class CooldownTimer
    {
        const float kReadyStart = -9999f;

        public CooldownTimerData data;
        public bool counting;
        public float pausedElapsed;
        public bool running;
        // Fixed at construction: a timer's start and its reads must come from one clock.
        public readonly bool realTime;

        public CooldownTimer() { }

        public CooldownTimer(bool realTime)
        {
            this.realTime = realTime;
        }

        // The clock this timer counts on, seconds. Inlined, as IsReady: owners poll timers every
        // frame, and the clock read is the poll's only real work.
        public float Now
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return realTime ? Time.realtimeSinceStartup : Time.time; }
        }

        public void Start(float duration, bool startReady)
        {
            data.startTime = startReady ? kReadyStart : Now;
            data.duration = duration;
            pausedElapsed = 0f;
            counting = true;
            running = true;
        }

        // Leaves `counting` alone: restarting a paused or never-started timer does not make it count.
        public void Restart()
        {
            data.startTime = Now;
            running = true;
            pausedElapsed = 0f;
        }

        // Strictly past the duration; asking does not consume readiness.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public bool IsReady()
        {
            return counting && Now - data.startTime > data.duration;
        }

        // The same at a time the caller read once for several timers: each clock read crosses
        // into the engine. Inlined: owners poll several a frame.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public bool IsReadyAt(float now)
        {
            return counting && now - data.startTime > data.duration;
        }

        public void Pause()
        {
            pausedElapsed = Now - data.startTime;
            counting = false;
        }

        public void Resume()
        {
            data.startTime = Now - pausedElapsed;
            counting = true;
        }

        public float Duration
        {
            get { return data.duration; }
        }

        // Seconds, not a fraction; capped at the duration.
        public float GetProgress()
        {
            float elapsed = counting ? Now - data.startTime : pausedElapsed;
            return Mathf.Min(elapsed, data.duration);
        }

        // Not clamped: negative once the interval has passed, and still falling while paused.
        public float GetRemaining()
        {
            return data.duration - (Now - data.startTime);
        }

        public bool IsRunning
        {
            get { return running; }
        }

        public void Stop()
        {
            running = false;
        }
    }
}
