using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A wheel of prize slots spun by a swipe. On release it works out its coasting so that, after
    // a stretch at full speed and a steady deceleration, it stops exactly on the slot the reward
    // logic chose for this spin. The slots are the children of a container, laid out on a circle.
    // Touches come through the widget kit over a square of three radii around the centre.
    public class RewardWheel : MonoBehaviour
    {
        public const float MaxSwipe = 40f;
        // Slower swipes leave the wheel still.
        public const float MinSwipe = 5f;

        public Transform hub;
        public GameObject slotContainer;
        public float radius = 100f;
        // Degrees, slot 0.
        public float startAngle = 90f;
        // Degrees a frame per unit of velocity.
        public float speedFactor = 1f;
        // Velocity change a frame while coasting.
        public float deceleration = -0.1f;

        [NonSerialized] public Transform[] slots = new Transform[0];
        [NonSerialized] public RewardWheelListener listener;
        [NonSerialized] public float velocity;
        [NonSerialized] public bool spinning;
        [NonSerialized] public int constantFrames;
        [NonSerialized] public bool settled;
        [NonSerialized] public float centreX, centreY;
        // The wheel's z rotation in degrees, 0-360; the transform follows it.
        [NonSerialized] public float angle;

        public void SetListener(RewardWheelListener value)
        {
            listener = value;
        }

        public int SlotCount { get { return slots.Length; } }

        public float AnglePerSlot
        {
            get { return slots.Length > 0 ? (float)(360 / slots.Length) : 0f; }
        }

        public int CurrentSlot
        {
            get
            {
                float step = AnglePerSlot;
                return step == 0f ? -1 : (int)(angle / step);
            }
        }

        float Direction
        {
            get { return velocity == 0f ? 1f : Math.Sign(velocity); }
        }

        static float Sign(float value)
        {
            return value < 0f ? -1f : 1f;
        }

        void Start()
        {
            Setup();
        }

        public void Setup()
        {
            Transform centre = hub != null ? hub : transform;
            centreX = centre.localPosition.x + Screen.width / 2;
            centreY = centre.localPosition.y + Screen.height / 2;
            for (Transform t = centre.parent; t != null; t = t.parent)
            {
                centreX += t.localPosition.x;
                centreY += t.localPosition.y;
            }
            startAngle = ((startAngle % 360f) + 360f) % 360f;
            radius = Math.Abs(radius);
            var area = GetComponent<Collider>() as BoxCollider;
            if (area != null)
            {
                area.center = transform.InverseTransformPoint(centre.position);
                area.size = new Vector3(3f * radius, 3f * radius, 1f); // a flat box is refused by the physics kit
            }
            spinning = false;
            settled = true;
            Transform container = slotContainer != null ? slotContainer.transform : null;
            int count = container != null ? container.childCount : 0;
            // The container and two slots are no wheel.
            if (count < 3)
            {
                Debug.LogWarning("wheel: " + name + " has " + count + " slots; the wheel is removed");
                Destroy(this);
                return;
            }
            Vector3 at = container.position;
            container.position = new Vector3(centre.position.x, centre.position.y, at.z);
            slots = new Transform[count];
            for (int i = 0; i < count; ++i)
                slots[i] = container.GetChild(i);
            float step = AnglePerSlot;
            for (int i = 0; i < count; ++i)
            {
                float a = (float)(Math.PI * (startAngle - i * step) / 180.0);
                slots[i].localPosition = new Vector3(radius * (float)Math.Cos(a), radius * (float)Math.Sin(a), 0f);
                slots[i].localEulerAngles = new Vector3(0f, 0f, 360f - i * step);
            }
        }

        void Turn(float degrees)
        {
            angle = (((angle + degrees) % 360f) + 360f) % 360f;
            transform.localEulerAngles = new Vector3(0f, 0f, angle);
        }

        void Update()
        {
            Step();
        }

        // One frame of the wheel.
        public void Step()
        {
            Turn(velocity * speedFactor);
            if (!spinning)
                return;
            if (constantFrames < 1)
                velocity = Math.Max(0f, Math.Abs(velocity) + deceleration) * Direction;
            else
                --constantFrames;
            if (velocity != 0f)
                return;
            spinning = false;
            float step = AnglePerSlot;
            float snapped = (float)Math.Round(angle / step) * (float)Math.Round(step);
            angle = 0f;
            Turn(snapped);
            int slot = CurrentSlot;
            Debug.Log("wheel: stopped on slot " + slot);
            if (listener != null)
                listener.OnStopped(slot);
            settled = true;
        }

        // The widget kit's drag over the wheel's area.
        void OnDrag(Vector2 delta)
        {
            WidgetCamera.MouseOrTouch touch = WidgetCamera.currentTouch;
            Vector2 at = touch != null ? touch.pos : Vector2.zero;
            Drag(at.x, at.y, delta.x, delta.y);
        }

        void OnPress(bool pressed)
        {
            if (!pressed)
                Release();
        }

        public void Drag(float x, float y, float dx, float dy)
        {
            if (listener != null && !listener.CanDrag(x, y))
                return;
            float v = dy * Sign(x - centreX) - dx * Sign(y - centreY);
            v = Math.Max(-MaxSwipe, Math.Min(0f, v));
            if (v >= -MinSwipe)
                v = 0f;
            velocity = v;
            if (settled)
            {
                if (listener != null)
                    listener.OnDragBegin();
                settled = false;
            }
        }

        public void Release()
        {
            Debug.Log("wheel: released at velocity " + velocity);
            if (velocity == 0f)
                return;
            float direction = Direction;
            float step = AnglePerSlot;
            int index = RewardWheelLogic.Instance.PickSlot();
            if (index < 0 || index >= slots.Length)
            {
                Debug.LogWarning("wheel: the reward logic chose slot " + index + " of " + slots.Length + "; no spin");
                velocity = 0f;
                return;
            }
            spinning = true;
            float v = Math.Max(1f, Math.Abs(velocity)) * direction;
            int e = Math.Abs((int)(v / deceleration));
            v = -deceleration * e * direction;
            velocity = v;
            float d = v * e + e * (e - 1) * deceleration * direction / 2f;
            float s = index * step;
            float p = (((int)(angle + d * speedFactor) % 360) + 360) % 360;
            float extra = direction == 1f ? s - p + 360f : p - s + 360f;
            constantFrames = Math.Abs((int)(extra / (v * speedFactor)));
            Turn((extra - Math.Abs(v * constantFrames * speedFactor)) * direction);
            if (listener != null)
                listener.OnSpinStarted();
        }
    }
}
