using System;
using TarneEngine;

namespace TarneGame
{
    // Turns the fingers and the mouse inside one screen rectangle into a drag and a zoom callback,
    // through the player control's touch reader it owns and drives each frame. The reader copies
    // the rectangle when it is made at Start, so the owner sets it before.
    public class GestureArea : MonoBehaviour
    {
        [NonSerialized] public Action<Vector2> onDrag;
        [NonSerialized] public Action<float> onZoom;
        [NonSerialized] public TouchInput reader;
        // x, y, width, height in the touch and mouse positions' pixels.
        public Vector4 area;

        public Vector4 Area
        {
            get { return area; }
            set { area = value; }
        }

        void Start()
        {
            reader = new TouchInput();
            reader.Init(gameObject, new Rect(area.x, area.y, area.z, area.w));
        }

        void Update()
        {
            if (reader != null)
                reader.Update();
        }

        void OnTouchDrag(Vector2 delta)
        {
            if (onDrag != null)
                onDrag(delta);
        }

        void OnTouchZoom(float amount)
        {
            if (onZoom != null)
                onZoom(amount);
        }
    }
}
