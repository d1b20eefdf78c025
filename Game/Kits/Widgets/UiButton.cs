using TarneEngine;

namespace TarneKits.Widgets
{
    // Tints its target's widget as it is hovered, pressed and released, over duration seconds of
    // unscaled time. A disabled button has its collider off (so no touch reaches it) and shows the
    // disabled colour.
    public class UiButton : MonoBehaviour
    {
        // The object whose widget is tinted; the button's own when unset.
        public GameObject tweenTarget;
        public Color defaultColor = Color.white;
        public Color hover = new Color(225f / 255f, 200f / 255f, 150f / 255f, 1f);
        public Color pressed = new Color(183f / 255f, 163f / 255f, 123f / 255f, 1f);
        public Color disabledColor = Color.grey;
        public float duration = 0.2f;

        bool mStarted;
        bool mHovered;

        public bool isEnabled
        {
            get
            {
                Collider c = GetComponent<Collider>();
                return c != null && c.enabled;
            }
            set
            {
                Collider c = GetComponent<Collider>();
                if (c == null || c.enabled == value)
                    return;
                c.enabled = value;
                if (!value)
                    mHovered = false;
                Tint(value ? defaultColor : disabledColor, false);
            }
        }

        void Init()
        {
            if (mStarted)
                return;
            mStarted = true;
            if (tweenTarget == null)
                tweenTarget = gameObject;
            UiWidget widget = tweenTarget.GetComponent<UiWidget>();
            if (widget != null)
                defaultColor = widget.color;
        }

        void Start()
        {
            Init();
            if (!isEnabled)
                Tint(disabledColor, true);
        }

        // Back to the resting colour at once: a button shown again is neither hovered nor pressed.
        void OnEnable()
        {
            if (mStarted)
                Tint(isEnabled ? defaultColor : disabledColor, true);
        }

        void OnHover(bool isOver)
        {
            if (!enabled || !isEnabled)
                return;
            Init();
            mHovered = isOver;
            Tint(isOver ? hover : defaultColor, false);
        }

        void OnPress(bool isPressed)
        {
            if (!enabled || !isEnabled)
                return;
            Init();
            Tint(isPressed ? pressed : mHovered ? hover : defaultColor, false);
        }

        void Tint(Color color, bool instant)
        {
            Init();
            if (tweenTarget == null)
                return;
            UiTweenColor tween = UiTweenColor.Begin(tweenTarget, instant ? 0f : duration, color);
            tween.ignoreTimeScale = true;
        }
    }
}
