using TarneEngine;

namespace TarneGame
{
    // The fields of the engine's touch, in its order.
    public struct TouchRecord
    {
        public int fingerId;
        public Vector2 position;
        public Vector2 deltaPosition;
        public float deltaTime;
        public int tapCount;
        public TouchPhase phase;

        public TouchRecord(Touch touch)
        {
            fingerId = touch.fingerId;
            position = touch.position;
            deltaPosition = touch.deltaPosition;
            deltaTime = touch.deltaTime;
            tapCount = touch.tapCount;
            phase = touch.phase;
        }
    }
}
