using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Turns a model (the equipment screen's preview) about its parent's vertical axis as the finger
    // drags over this object; such a touch makes no click.
    public class DragSpinner : MonoBehaviour
    {
        // Its own transform when null.
        public Transform target;
        Transform mTrans;
        public float speed = 1f;

        void Start()
        {
            mTrans = transform;
        }

        // A drag turned the target since the finger went down.
        bool mTurned;

        Transform Target { get { return target != null ? target : mTrans != null ? mTrans : transform; } }

        void OnDrag(Vector2 delta)
        {
            if (WidgetCamera.currentTouch != null)
                WidgetCamera.currentTouch.clickNotification = WidgetCamera.ClickNotification.None;
            Transform t = Target;
            t.localRotation = Quaternion.Euler(0f, -0.5f * delta.x * speed, 0f) * t.localRotation;
            mTurned = true;
        }

        // Said once a turn ends, not on every step of the drag.
        void OnPress(bool pressed)
        {
            if (pressed || !mTurned)
                return;
            mTurned = false;
            FlowLog.Write("preview: turned to " + Mathf.RoundToInt(Target.localEulerAngles.y) + " degrees");
        }
    }
}
