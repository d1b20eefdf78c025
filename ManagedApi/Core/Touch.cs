using System.Runtime.InteropServices;

namespace TarneEngine
{
    // The state of a touch.
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }

    // One finger on the screen as the input layer reports it; 32 bytes, filled by the engine.
    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
#pragma warning disable 0649
        private int m_FingerId;
        private Vector2 m_Position;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private TouchPhase m_Phase;
#pragma warning restore 0649

        // The index (0 to 15) of the touch slot the finger occupies while it touches the screen.
        public int fingerId { get { return m_FingerId; } }
        // Screen pixels.
        public Vector2 position { get { return m_Position; } }
        public Vector2 deltaPosition { get { return m_PositionDelta; } }
        // Seconds since the last change of this touch.
        public float deltaTime { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public TouchPhase phase { get { return m_Phase; } }
    }
}
