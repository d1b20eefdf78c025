using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The --input file's gestures as coroutines of a bot, frame for frame: a tap holds its finger
    // down for two frames, a drag moves it once a frame and lifts it a frame after the last move.
    // Positions are screen pixels from the bottom-left corner (BotInput.Canvas makes them from the
    // demo's canvas points). On the desktop player, where a person has a mouse and no touch screen,
    // a gesture is the mouse's: the pointer moves to the point, then the left button goes down,
    // moves held and comes up where the finger would.
    public static class BotGestures
    {
        // The frames a tap's or a key's press is held: long enough for a frame to see it down.
        public const int PressFrames = 2;
        // The refresh rate the --input file counts a gesture's seconds at.
        const float kFramesPerSecond = 60f;
        const int kLeftButton = 1;

        public static bool Desktop
        {
            get
            {
                RuntimePlatform p = Application.platform;
                return p != RuntimePlatform.IPhonePlayer && p != RuntimePlatform.Android;
            }
        }

        // The finger's down, move and up, or the left button's on the desktop player (which has
        // one pointer whatever the finger).
        public static void Down(int finger, Vector2 screen)
        {
            if (Desktop)
            {
                BotInput.MouseMove(0, screen);
                BotInput.MouseDown(kLeftButton, screen);
            }
            else
                BotInput.TouchDown(finger, screen);
        }

        public static void Move(int finger, Vector2 screen)
        {
            if (Desktop)
                BotInput.MouseMove(kLeftButton, screen);
            else
                BotInput.TouchMove(finger, screen);
        }

        public static void Up(int finger, Vector2 screen)
        {
            if (Desktop)
                BotInput.MouseUp(kLeftButton, screen);
            else
                BotInput.TouchUp(finger, screen);
        }

        public static IEnumerator Tap(Vector2 screen)
        {
            return Tap(0, screen);
        }

        public static IEnumerator Tap(int finger, Vector2 screen)
        {
            Down(finger, screen);
            for (int i = 0; i < PressFrames; ++i)
                yield return null;
            Up(finger, screen);
            yield return null;
        }

        public static IEnumerator Hold(Vector2 screen, float seconds)
        {
            return Hold(0, screen, seconds);
        }

        // Down, and up once the seconds have passed on the real clock (at least a frame).
        public static IEnumerator Hold(int finger, Vector2 screen, float seconds)
        {
            Down(finger, screen);
            float until = Time.realtimeSinceStartup + seconds;
            do
                yield return null;
            while (Time.realtimeSinceStartup < until);
            Up(finger, screen);
            yield return null;
        }

        public static IEnumerator Drag(Vector2 from, Vector2 to, float seconds)
        {
            return Drag(0, from, to, seconds);
        }

        public static IEnumerator Drag(int finger, Vector2 from, Vector2 to, float seconds)
        {
            int moves = Mathf.Max(1, Mathf.CeilToInt(seconds * kFramesPerSecond - 1e-4f));
            Down(finger, from);
            for (int i = 1; i <= moves; ++i)
            {
                yield return null;
                Move(finger, Vector2.Lerp(from, to, i / (float)moves));
            }
            yield return null;
            Up(finger, to);
            yield return null;
        }

        public static IEnumerator Type(string text)
        {
            BotInput.Text(text);
            yield return null;
        }

        public static IEnumerator Key(string name)
        {
            return Key(name, PressFrames);
        }

        // Down for the frames, up, and a frame for the release to be seen.
        public static IEnumerator Key(string name, int frames)
        {
            BotInput.KeyDown(name);
            for (int i = 0; i < frames; ++i)
                yield return null;
            BotInput.KeyUp(name);
            yield return null;
        }
    }
}
