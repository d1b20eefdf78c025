using System.Runtime.InteropServices;
using TarneEngine;

namespace TarneGame.Bot
{
    // The one way a bot acts: input of its own, queued in the player and delivered at the start of
    // the next frame with the platform's events (and the --input file's), so it takes the path a
    // player's touches, keys, mouse and controller take. Positions are the engine's screen pixels
    // from the bottom-left corner, as Input.mousePosition and Camera.WorldToScreenPoint give them.
    // Each call answers whether the player took the event (false: out of range, or no player).
    public static class BotInput
    {
        public const int CanvasWidth = 960;
        public const int CanvasHeight = 640;

        [DllImport("__Internal")] static extern int TarneInjectPointer(int kind, int mouse, int number, float x, float y);
        [DllImport("__Internal")] static extern int TarneInjectKey(int kind, int key);
        [DllImport("__Internal")] static extern int TarneInjectNamedKey(int kind, string name);
        [DllImport("__Internal")] static extern int TarneInjectText(string text);
        [DllImport("__Internal")] static extern int TarneInjectJoystickAxis(int joystick, int axis, float value);
        [DllImport("__Internal")] static extern int TarneInjectJoystickButton(int joystick, int button, int down);
        [DllImport("__Internal")] static extern int TarneInjectMouseMotion(float dx, float dy);
        [DllImport("__Internal")] static extern int TarneInjectMouseWheel(float notches);

        const int kDown = 0;
        const int kMove = 1;
        const int kUp = 2;

        // The host counts pixels from the top.
        static bool Pointer(int kind, int mouse, int number, Vector2 screen)
        {
            return TarneInjectPointer(kind, mouse, number, screen.x, Screen.height - screen.y) == 1;
        }

        // Fingers 0..15.
        public static bool TouchDown(int finger, Vector2 screen) { return Pointer(kDown, 0, finger, screen); }
        public static bool TouchMove(int finger, Vector2 screen) { return Pointer(kMove, 0, finger, screen); }
        public static bool TouchUp(int finger, Vector2 screen) { return Pointer(kUp, 0, finger, screen); }

        // Buttons 1 left, 2 middle, 3 right; a move with button 0 moves the pointer with none held.
        public static bool MouseDown(int button, Vector2 screen) { return Pointer(kDown, 1, button, screen); }
        public static bool MouseMove(int button, Vector2 screen) { return Pointer(kMove, 1, button, screen); }
        public static bool MouseUp(int button, Vector2 screen) { return Pointer(kUp, 1, button, screen); }

        // Host key codes, as the --input file's key-down and key-up take them.
        public static bool KeyDown(int hostKey) { return TarneInjectKey(0, hostKey) == 1; }
        public static bool KeyUp(int hostKey) { return TarneInjectKey(1, hostKey) == 1; }
        // A key by the name the --input file's "key" line takes ("return", "a", "page up").
        public static bool KeyDown(string name) { return TarneInjectNamedKey(0, name) == 1; }
        public static bool KeyUp(string name) { return TarneInjectNamedKey(1, name) == 1; }
        // Text as the keyboard types it into the focused field.
        public static bool Text(string text) { return !string.IsNullOrEmpty(text) && TarneInjectText(text) == 1; }

        // Joysticks 1..11; axes and buttons 0..19; axis values -1..1.
        public static bool JoystickAxis(int joystick, int axis, float value) { return TarneInjectJoystickAxis(joystick, axis, value) == 1; }
        public static bool JoystickButton(int joystick, int button, bool down) { return TarneInjectJoystickButton(joystick, button, down ? 1 : 0) == 1; }

        // The locked pointer moved dx pixels right and dy up, as a player moving the mouse does
        // (the host counts y down); each within 10000.
        public static bool MouseMotion(float dx, float dy) { return TarneInjectMouseMotion(dx, -dy) == 1; }
        // Wheel notches, positive away from the player; within 100.
        public static bool MouseWheel(float notches) { return TarneInjectMouseWheel(notches) == 1; }

        // A point of the demo scripts' 960 x 640 canvas (y down), placed as the --input file's
        // "canvas" places it: its height fits the screen's, its width centred across it.
        public static Vector2 Canvas(float x, float y)
        {
            float scale = Screen.height / (float)CanvasHeight;
            float left = (Screen.width - CanvasWidth * scale) * 0.5f;
            return new Vector2(left + x * scale, Screen.height - y * scale);
        }

        // The canvas point of a screen point: what Canvas turns back into it.
        public static Vector2 ToCanvas(Vector2 screen)
        {
            float scale = Screen.height / (float)CanvasHeight;
            float left = (Screen.width - CanvasWidth * scale) * 0.5f;
            return new Vector2((screen.x - left) / scale, (Screen.height - screen.y) / scale);
        }
    }
}
