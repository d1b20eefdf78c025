using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The --input file's gestures as coroutines of a bot, frame for frame: a tap holds its finger
    // down for two frames, a drag moves it once a frame and lifts it a frame after the last move.
    // Positions are screen pixels from the bottom-left corner (BotInput.Canvas makes them from the
    // demo's canvas points).
    public static class BotGestures
    {
        // The frames a tap's or a key's press is held: long enough for a frame to see it down.
        public const int PressFrames = 2;
        // The refresh rate the --input file counts a gesture's seconds at.
        const float kFramesPerSecond = 60f;

        public static IEnumerator Tap(Vector2 screen)
        {
            return Tap(0, screen);
        }

        public static IEnumerator Tap(int finger, Vector2 screen)
        {
            BotInput.TouchDown(finger, screen);
            for (int i = 0; i < PressFrames; ++i)
                yield return null;
            BotInput.TouchUp(finger, screen);
            yield return null;
        }

        public static IEnumerator Hold(Vector2 screen, float seconds)
        {
            return Hold(0, screen, seconds);
        }

        // Down, and up once the seconds have passed on the real clock (at least a frame).
        public static IEnumerator Hold(int finger, Vector2 screen, float seconds)
        {
            BotInput.TouchDown(finger, screen);
            float until = Time.realtimeSinceStartup + seconds;
            do
                yield return null;
            while (Time.realtimeSinceStartup < until);
            BotInput.TouchUp(finger, screen);
            yield return null;
        }

        public static IEnumerator Drag(Vector2 from, Vector2 to, float seconds)
        {
            return Drag(0, from, to, seconds);
        }

        public static IEnumerator Drag(int finger, Vector2 from, Vector2 to, float seconds)
        {
            int moves = Mathf.Max(1, Mathf.CeilToInt(seconds * kFramesPerSecond - 1e-4f));
            BotInput.TouchDown(finger, from);
            for (int i = 1; i <= moves; ++i)
            {
                yield return null;
                BotInput.TouchMove(finger, Vector2.Lerp(from, to, i / (float)moves));
            }
            yield return null;
            BotInput.TouchUp(finger, to);
            yield return null;
        }

        public static IEnumerator Type(string text)
        {
            BotInput.Text(text);
            yield return null;
        }

        public static IEnumerator Key(string name)
        {
            BotInput.KeyDown(name);
            for (int i = 0; i < PressFrames; ++i)
                yield return null;
            BotInput.KeyUp(name);
            yield return null;
        }
    }
}
