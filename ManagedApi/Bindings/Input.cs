using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public enum DeviceOrientation
    {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        FaceUp = 5,
        FaceDown = 6,
    }

    public enum IMECompositionMode
    {
        Auto = 0,
        On = 1,
        Off = 2,
    }

    // The input state of the current frame: keys, buttons and axes of the input settings, the
    // mouse (emulated by touches on the device), touches and the accelerometer.
    public static class Input
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyInt(int key);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyUpInt(int key);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetKeyDownInt(int key);

        // Largest magnitude among the axes of that name; 0 when none has it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetAxis(string axisName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetButton(string buttonName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetButtonDown(string buttonName);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetButtonUp(string buttonName);

        // Button b is key code 323 + b; buttons outside the key table are never pressed.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetMouseButton(int button);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetMouseButtonDown(int button);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool GetMouseButtonUp(int button);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInputAxes();

        // Held, or pressed this frame.
        public static bool GetKey(KeyCode key) { return GetKeyInt((int)key); }
        public static bool GetKeyDown(KeyCode key) { return GetKeyDownInt((int)key); }
        public static bool GetKeyUp(KeyCode key) { return GetKeyUpInt((int)key); }

        // Screen pixels, origin bottom-left; z is 0.
        public static extern Vector3 mousePosition { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool anyKeyDown { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string inputString { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // g, along the axes of the current interface orientation.
        public static extern Vector3 acceleration { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Touch GetTouch(int index);
        public static extern int touchCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Never null: an empty array without touches.
        public static Touch[] touches
        {
            get
            {
                int count = touchCount;
                Touch[] result = new Touch[count];
                for (int i = 0; i < count; ++i)
                    result[i] = GetTouch(i);
                return result;
            }
        }

        public static extern DeviceOrientation deviceOrientation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern IMECompositionMode imeCompositionMode { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public static extern string compositionString { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Vector2 compositionCursorPos { set { INTERNAL_set_compositionCursorPos(ref value); } }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_compositionCursorPos(ref Vector2 value);
    }
}
