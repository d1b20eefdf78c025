using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // A value from 0 to 1 shown by a foreground (a filled sprite's fill, or otherwise its scale
    // along the direction) and a thumb at its end; a press or a drag on the slider or its thumb
    // sets the value from the touch. With more than one step the value snaps to k / (steps - 1).
    // Each change is notified once: functionName (the value) to the event receiver and
    // onValueChange; a value set from within that notification applies without another.
    public class UiSlider : MonoBehaviour
    {
        public enum Direction { Horizontal, Vertical }

        public delegate void OnValueChange(float value);

        public static UiSlider current;

        // The bar: its position in its parent's space is where the value 0 lies (for a filled
        // sprite, the start of its rectangle).
        public Transform foreground;
        public Transform thumb;
        public Direction direction = Direction.Horizontal;
        // The foreground's size at the value 1; taken from its scale when left at zero.
        public Vector2 fullSize = Vector2.zero;
        // The slider's own object when unset.
        public GameObject eventReceiver;
        public string functionName = "OnSliderChange";
        public OnValueChange onValueChange;
        // 1 or less: continuous.
        public int numberOfSteps;

        [SerializeField] float mRawValue = 1f;
        float mStepValue = -1f;
        bool mInitialized;
        bool mNotifying;

        public float sliderValue
        {
            get { return Snap(mRawValue, numberOfSteps); }
            set { Set(value, false); }
        }

        // The value snapped to the nearest of steps evenly spaced stops; NaN counts as 0.
        public static float Snap(float value, int steps)
        {
            if (float.IsNaN(value))
                value = 0f;
            value = value < 0f ? 0f : value > 1f ? 1f : value;
            if (steps <= 1)
                return value;
            return (float)Math.Round(value * (steps - 1)) / (steps - 1);
        }

        // Once the foreground is known (fields may be set after the component is added).
        void Init()
        {
            if (mInitialized || foreground == null)
                return;
            mInitialized = true;
            if (fullSize == Vector2.zero)
            {
                Vector3 scale = foreground.localScale;
                fullSize = new Vector2(scale.x, scale.y);
            }
            if (thumb != null && thumb.gameObject.GetComponent<Collider>() != null)
            {
                UiEventListener listener = UiEventListener.Get(thumb.gameObject);
                listener.onPress += (go, pressed) => { if (pressed) UpdateDrag(); };
                listener.onDrag += (go, delta) => UpdateDrag();
            }
        }

        void Start()
        {
            Set(mRawValue, true);
        }

        void OnPress(bool pressed)
        {
            if (pressed && enabled)
                UpdateDrag();
        }

        void OnDrag(Vector2 delta)
        {
            if (enabled)
                UpdateDrag();
        }

        // The value under the current touch.
        void UpdateDrag()
        {
            Init();
            if (foreground == null || WidgetCamera.currentTouch == null)
                return;
            Transform space = foreground.parent != null ? foreground.parent : foreground;
            Vector3 local;
            if (!WidgetCamera.ScreenToLocal(space, WidgetCamera.currentTouch.pos, out local))
                return;
            Vector3 start = BarStart();
            float value = direction == Direction.Horizontal
                ? (fullSize.x != 0f ? (local.x - start.x) / fullSize.x : 0f)
                : (fullSize.y != 0f ? (local.y - start.y) / fullSize.y : 0f);
            Set(value, false);
        }

        // Where the value 0 lies in the foreground's parent's space.
        Vector3 BarStart()
        {
            Vector3 start = foreground.localPosition;
            UiSprite filled = foreground.gameObject.GetComponent<UiSprite>();
            if (filled != null && filled.type == UiSprite.Type.Filled)
            {
                Vector2 pivot = filled.pivotOffset;
                start.x -= pivot.x * fullSize.x;
                start.y -= pivot.y * fullSize.y;
            }
            return start;
        }

        void Set(float value, bool force)
        {
            Init();
            if (float.IsNaN(value))
                value = 0f;
            value = value < 0f ? 0f : value > 1f ? 1f : value;
            float stepped = Snap(value, numberOfSteps);
            float before = mStepValue;
            mRawValue = value;
            mStepValue = stepped;
            if (!force && before == stepped)
                return;
            Show(stepped);
            if (mNotifying)
                return;
            mNotifying = true;
            UiSlider previous = current;
            current = this;
            try
            {
                if (onValueChange != null)
                    onValueChange(stepped);
                WidgetTools.Notify(eventReceiver, gameObject, functionName, stepped);
            }
            finally
            {
                current = previous;
                mNotifying = false;
            }
        }

        void Show(float value)
        {
            if (foreground == null)
                return;
            Vector3 start = BarStart();
            UiSprite filled = foreground.gameObject.GetComponent<UiSprite>();
            if (filled != null && filled.type == UiSprite.Type.Filled)
            {
                filled.fillAmount = value;
            }
            else
            {
                Vector3 scale = foreground.localScale;
                if (direction == Direction.Horizontal)
                    scale.x = fullSize.x * value;
                else
                    scale.y = fullSize.y * value;
                foreground.localScale = scale;
            }
            if (thumb == null)
                return;
            Vector3 end = start;
            if (direction == Direction.Horizontal)
                end.x += fullSize.x * value;
            else
                end.y += fullSize.y * value;
            Transform space = foreground.parent;
            Vector3 world = space != null ? space.TransformPoint(end) : end;
            Vector3 placed = thumb.position;
            if (direction == Direction.Horizontal)
                placed = new Vector3(world.x, placed.y, placed.z);
            else
                placed = new Vector3(placed.x, world.y, placed.z);
            thumb.position = placed;
        }
    }
}
