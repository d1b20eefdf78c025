using System.Runtime.InteropServices;

namespace TarneEngine
{
    // One finger on the screen, as the engine's touch record lays it out (32 bytes).
    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
        private int m_FingerId;
        private Vector2 m_Position;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private TouchPhase m_Phase;

        // The touch slot (0 to 15), stable while the finger stays down.
        public int fingerId { get { return m_FingerId; } }
        // Screen pixels, origin bottom-left.
        public Vector2 position { get { return m_Position; } }
        public Vector2 deltaPosition { get { return m_PositionDelta; } }
        public float deltaTime { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public TouchPhase phase { get { return m_Phase; } }
    }
}
