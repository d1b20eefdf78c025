using TarneKits.Widgets;
using TarneEngine;

namespace TarneGame
{
    // A marker on the heading strip: slides along an arc of `radius` around its start position and
    // turns to point outward, for a direction in degrees (0 straight ahead, positive to the right).
    public class CompassMarker : MonoBehaviour
    {
        [System.NonSerialized] public UiWidget sprite;
        [System.NonSerialized] public object target;
        public float radius = 50f;
        public float horizontalScale = 1f;
        public bool mirrorX;
        public bool mirrorY = true;
        [System.NonSerialized] public Vector2 origin;
        [System.NonSerialized] public float baseAngle;
        bool mStarted;

        public object Target { get { return target; } set { target = value; } }

        void Start()
        {
            Begin();
        }

        // Reads the start place once; a marker shown and set before its first frame reads it then.
        public void Begin()
        {
            if (mStarted)
                return;
            mStarted = true;
            sprite = GetComponent<UiWidget>();
            Vector3 at = transform.localPosition;
            origin = new Vector2(at.x, at.y);
            baseAngle = transform.localEulerAngles.z;
        }

        public void SetAngle(float degrees)
        {
            Begin();
            float sx = mirrorX ? -1f : 1f;
            float syTurn = mirrorY ? 1f : -1f;
            float sy = mirrorY ? -1f : 1f;
            transform.localEulerAngles = new Vector3(0f, 0f, degrees * sx * syTurn + baseAngle);
            float r = degrees * Mathf.PI / 180f;
            float z = transform.localPosition.z;
            transform.localPosition = new Vector3(radius * Mathf.Sin(r) * horizontalScale * sx + origin.x, radius * Mathf.Cos(r) * sy + origin.y, z);
        }

        public void SetColour(Color colour)
        {
            Begin();
            if (sprite != null)
                sprite.color = colour;
        }
    }
}
