using TarneEngine;

namespace TarneGame
{
    // Turns mouse and touch input inside one screen rectangle into messages to a target: press and
    // release of the primary button, a drag vector, a point record (position and drag) and a zoom
    // amount (a two-finger pinch or the mouse wheel). A missing receiver is not an error.
    public class TouchInput
    {
        public GameObject target;
        // Pixels, origin at the bottom left as the touch and mouse positions.
        public Rect area;
        public bool pinching;
        // Pixels between the two touches at the last two-finger frame.
        public float lastPinchDistance;

        public void Init(GameObject target, Rect area)
        {
            this.target = target;
            this.area = area;
            pinching = false;
            lastPinchDistance = 0f;
        }

        // Strict: a point on an edge, or with a coordinate that is not a number, is outside.
        public bool ContainsPoint(Vector2 point)
        {
            return area.x < point.x && point.x < area.x + area.width && area.y < point.y && point.y < area.y + area.height;
        }

        public void Update()
        {
            UpdateFor(Application.platform);
        }

        // The frame on the given platform: touches on the handheld players, the mouse elsewhere.
        public void UpdateFor(RuntimePlatform platform)
        {
            // Sent wherever the pointer is: devices emulate the mouse from the first touch. A null
            // target is skipped here as for the other messages.
            if (Input.GetMouseButtonDown(0))
                Send(GameLiterals.Control.PressMessage, null);
            if (Input.GetMouseButtonUp(0))
                Send(GameLiterals.Control.ReleaseMessage, null);
            if (platform == RuntimePlatform.IPhonePlayer || platform == RuntimePlatform.Android)
                UpdateTouches();
            else
                UpdateMouse();
        }

        void UpdateTouches()
        {
            int count = Input.touchCount;
            if (count == 1)
            {
                pinching = false;
                Touch t = Input.GetTouch(0);
                if (ContainsPoint(t.position))
                    SendDrag(t.position, t.deltaPosition);
            }
            else if (count == 2)
            {
                Touch t0 = Input.GetTouch(0), t1 = Input.GetTouch(1);
                if (!ContainsPoint(t0.position) || !ContainsPoint(t1.position))
                    return;
                float d = Vector2.Distance(t0.position, t1.position);
                if (pinching)
                    Send(GameLiterals.Control.ZoomMessage, (d - lastPinchDistance) / 100f);
                else
                    pinching = true;
                lastPinchDistance = d;
            }
        }

        void UpdateMouse()
        {
            Vector3 mouse = Input.mousePosition;
            var point = new Vector2(mouse.x, mouse.y);
            if (Input.GetMouseButton(0))
            {
                if (ContainsPoint(point))
                {
                    var axes = new Vector2(Input.GetAxis(GameLiterals.Axes.MouseHorizontal), Input.GetAxis(GameLiterals.Axes.MouseVertical));
                    SendDrag(point, axes * 10f);
                }
                return;
            }
            float wheel = Input.GetAxis(GameLiterals.Axes.Wheel);
            if (wheel != 0f && ContainsPoint(point))
                Send(GameLiterals.Control.ZoomMessage, wheel * 10f);
        }

        void SendDrag(Vector2 position, Vector2 drag)
        {
            Send(GameLiterals.Control.DragMessage, drag);
            Send(GameLiterals.Control.PointMessage, new Vector4(position.x, position.y, drag.x, drag.y));
        }

        void Send(string message, object argument)
        {
            if (target != null)
                target.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
        }
    }
}
