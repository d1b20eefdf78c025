using TarneEngine;

namespace TarneKits.Widgets
{
    // A bar (the foreground) of barSize of the background's length, at value 0 at the left or top
    // end and at 1 at the other. Dragging the bar or touching the background moves the value; the
    // two sprites are siblings, the bar's other axis left as it is.
    public class UiScrollBar : MonoBehaviour
    {
        public enum Direction { Horizontal, Vertical }

        public delegate void OnScrollBarChange(UiScrollBar scrollBar);

        public UiSprite background;
        public UiSprite foreground;
        public Direction direction = Direction.Horizontal;
        public OnScrollBarChange onChange;

        [SerializeField] float mValue;
        [SerializeField] float mSize = 1f;
        // The touch's offset from the bar's value while the bar is dragged.
        float mDragOffset;

        public float value
        {
            get { return mValue; }
            set { Set(value, mSize); }
        }

        public float barSize
        {
            get { return mSize; }
            set { Set(mValue, value); }
        }

        // The alpha of every widget under the bar. A bar faded out takes no touch: its colliders
        // are off while it does not show.
        public float alpha
        {
            get { return foreground != null ? foreground.alpha : background != null ? background.alpha : 1f; }
            set
            {
                foreach (UiWidget widget in GetComponentsInChildren<UiWidget>())
                    widget.alpha = value;
                bool shows = value > HiddenAlpha;
                foreach (Collider collider in GetComponentsInChildren<Collider>())
                    collider.enabled = shows;
            }
        }

        // At or below this alpha the bar counts as not shown.
        public const float HiddenAlpha = 0.01f;

        void Start()
        {
            if (foreground != null && foreground.GetComponent<Collider>() != null)
            {
                UiEventListener listener = UiEventListener.Get(foreground.gameObject);
                listener.onPress += OnPressForeground;
                listener.onDrag += (go, delta) => Follow(true);
            }
            if (background != null && background.GetComponent<Collider>() != null)
            {
                UiEventListener listener = UiEventListener.Get(background.gameObject);
                listener.onPress += (go, pressed) => { if (pressed) Follow(false); };
                listener.onDrag += (go, delta) => Follow(false);
            }
            Layout();
        }

        static float Clamp01(float v)
        {
            return float.IsNaN(v) ? 0f : v < 0f ? 0f : v > 1f ? 1f : v;
        }

        void Set(float newValue, float newSize)
        {
            newValue = Clamp01(newValue);
            newSize = Clamp01(newSize);
            if (newValue == mValue && newSize == mSize)
                return;
            mValue = newValue;
            mSize = newSize;
            Layout();
            if (onChange != null)
                onChange(this);
        }

        // The background's extent in its parent's space.
        bool Track(out Vector2 min, out Vector2 max)
        {
            min = max = Vector2.zero;
            if (background == null)
                return false;
            var corners = new Vector3[4];
            background.GetLocalCorners(corners);
            Transform bg = background.cachedTransform;
            Matrix4x4 toParent = Matrix4x4.TRS(bg.localPosition, bg.localRotation, bg.localScale);
            Vector3 a = toParent.MultiplyPoint3x4(corners[0]), b = toParent.MultiplyPoint3x4(corners[2]);
            min = new Vector2(Mathf.Min(a.x, b.x), Mathf.Min(a.y, b.y));
            max = new Vector2(Mathf.Max(a.x, b.x), Mathf.Max(a.y, b.y));
            return true;
        }

        void Layout()
        {
            Vector2 min, max;
            if (foreground == null || !Track(out min, out max))
                return;
            Transform fg = foreground.cachedTransform;
            Vector3 scale = fg.localScale;
            Vector3 position = fg.localPosition;
            Vector2 pivot = foreground.pivotOffset;
            if (direction == Direction.Horizontal)
            {
                float length = max.x - min.x;
                scale.x = mSize * length;
                float centre = min.x + (mValue * (1f - mSize) + mSize * 0.5f) * length;
                position.x = centre + (pivot.x - 0.5f) * scale.x;
            }
            else
            {
                float length = max.y - min.y;
                scale.y = mSize * length;
                float centre = max.y - (mValue * (1f - mSize) + mSize * 0.5f) * length;
                position.y = centre + (pivot.y - 0.5f) * scale.y;
            }
            fg.localScale = scale;
            fg.localPosition = position;
        }

        // The value that puts the bar's centre under the local point.
        float ValueAt(Vector3 local)
        {
            Vector2 min, max;
            if (!Track(out min, out max) || mSize >= 1f)
                return 0f;
            float length = direction == Direction.Horizontal ? max.x - min.x : max.y - min.y;
            float along = direction == Direction.Horizontal ? local.x - min.x : max.y - local.y;
            return (along - mSize * 0.5f * length) / ((1f - mSize) * length);
        }

        bool TouchValue(out float at)
        {
            at = 0f;
            Vector3 local;
            Transform space = background != null ? background.cachedTransform.parent : null;
            if (space == null || WidgetCamera.currentTouch == null ||
                !WidgetCamera.ScreenToLocal(space, WidgetCamera.currentTouch.pos, out local))
                return false;
            at = ValueAt(local);
            return true;
        }

        void OnPressForeground(GameObject go, bool pressed)
        {
            float at;
            if (pressed && TouchValue(out at))
                mDragOffset = at - mValue;
        }

        void Follow(bool keepOffset)
        {
            float at;
            if (!enabled || !TouchValue(out at))
                return;
            value = keepOffset ? at - mDragOffset : at;
        }
    }
}
