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

        void OnDrag(Vector2 delta)
        {
            if (WidgetCamera.currentTouch != null)
                WidgetCamera.currentTouch.clickNotification = WidgetCamera.ClickNotification.None;
            Transform t = target != null ? target : mTrans != null ? mTrans : transform;
            t.localRotation = Quaternion.Euler(0f, -0.5f * delta.x * speed, 0f) * t.localRotation;
        }
    }
}
