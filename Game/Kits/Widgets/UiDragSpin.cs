using TarneEngine;

namespace TarneKits.Widgets
{
    // A sideways drag on its object turns the target about the target's own up axis, half a
    // degree a pixel at speed 1 (dragging right turns it to the left, as a turntable follows a
    // finger across its front).
    public class UiDragSpin : MonoBehaviour
    {
        // The object's own transform when unset.
        public Transform target;
        public float speed = 1f;

        void Start()
        {
            if (target == null)
                target = transform;
        }

        void OnDrag(Vector2 delta)
        {
            if (!enabled || target == null)
                return;
            target.localRotation = target.localRotation * Quaternion.Euler(0f, -0.5f * delta.x * speed, 0f);
        }
    }
}
