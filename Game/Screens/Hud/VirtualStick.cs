using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // An on-screen stick's knob: follows the finger's drag within a circle of Radius UI units
    // around where it started and snaps back when released. The kit's press and drag messages on
    // the knob's object drive it; a hold marks the shared stick state held.
    public class VirtualStick : MonoBehaviour
    {
        const string kLog = "stick: ";

        public GameObject Knob;
        public GameObject Unused;
        // UI units.
        public float Radius = 60f;
        [System.NonSerialized] public Vector2 StartPosition;

        void Start()
        {
            Debug.Log(kLog + name);
            if (Knob == null)
                Knob = gameObject;
            Vector3 p = Knob.transform.localPosition;
            StartPosition = new Vector2(p.x, p.y);
        }

        public void Drag(Vector2 delta)
        {
            Vector3 at = Knob.transform.localPosition;
            Vector2 p = new Vector2(at.x, at.y) + delta;
            if (Vector2.Distance(StartPosition, p) > Radius)
                p = ClampToCircle(StartPosition, p, Radius);
            Knob.transform.localPosition = new Vector3(p.x, p.y, at.z);
        }

        public void Recenter(bool pressed)
        {
            if (!pressed)
                Knob.transform.localPosition = new Vector3(StartPosition.x, StartPosition.y, 0f);
        }

        // The one of the two points where the line through c and p meets the circle of radius r
        // around c that is nearer to p; the first on a tie.
        public static Vector2 ClampToCircle(Vector2 c, Vector2 p, float r)
        {
            Vector2 first, second;
            if (c.x == p.x)
            {
                first = new Vector2(c.x, c.y + r);
                second = new Vector2(c.x, c.y - r);
            }
            else if (c.y == p.y)
            {
                first = new Vector2(c.x + r, c.y);
                second = new Vector2(c.x - r, c.y);
            }
            else
            {
                float k = (c.y - p.y) / (c.x - p.x);
                float m = c.y - k * c.x;
                float a = k * k + 1f;
                float b = 2f * m * k - 2f * c.y * k - 2f * c.x;
                float q = c.x * c.x + (m - c.y) * (m - c.y) - r * r;
                float root = Mathf.Sqrt(b * b - 4f * a * q);
                float x1 = (-b - root) / a / 2f;
                float x2 = (-b + root) / a / 2f;
                first = new Vector2(x1, k * x1 + m);
                second = new Vector2(x2, k * x2 + m);
            }
            return (first - p).sqrMagnitude <= (second - p).sqrMagnitude ? first : second;
        }

        // The kit's drag delta is in screen pixels; the knob moves in UI units.
        void OnDrag(Vector2 delta)
        {
            UiRoot root = WidgetTools.FindInParents<UiRoot>(gameObject);
            float height = root != null ? root.activeHeight : UiRoot.CanvasHeight;
            Drag(delta * (height / Mathf.Max(1, Screen.height)));
        }

        void OnPress(bool pressed)
        {
            UserStateHUD.Instance.StickState.StickHeld = pressed;
            Recenter(pressed);
        }
    }
}
