using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // A turntable of item models: item i stands at 360 i / n degrees on a circle, and the table
    // settles, at most 5 degrees a frame, so that the item of currentIndex faces the camera. A
    // finger turns it through the kit's drag-spin; on release the item nearest the front is chosen.
    public class ItemCarousel : MonoBehaviour
    {
        public const float MaxStepDegrees = 5f;
        const string kLog = "carousel: ";

        // Shared by every turntable: the creation screen's two variants keep one class in front.
        public static int currentIndex;

        public List<Transform> items = new List<Transform>();
        public float radius = 5f;
        public float yawOffset = -40f;
        public bool pressed;

        // Facing as after a reset, but the shared index stays: a turntable shown for the first
        // time (the creation screen's other variant) keeps the class in front.
        void Start()
        {
            transform.localEulerAngles = new Vector3(0f, 180f, 0f);
            Layout();
        }

        void Update()
        {
            if (!pressed)
                RotateTowards(currentIndex);
        }

        public static int GetCurrentIndex()
        {
            return currentIndex;
        }

        // A missing model keeps its place as an empty object, so the indices stay those of the list.
        public void AddItem(GameObject item)
        {
            if (item == null)
            {
                Debug.Log(kLog + name + ": item " + items.Count + " has no model, an empty place kept");
                item = new GameObject("Empty" + items.Count);
            }
            item.transform.parent = transform;
            // The turntable's own scale sizes its items: one on a widget stands at the figures' scale.
            item.transform.localScale = Vector3.one;
            items.Add(item.transform);
        }

        public void Clear()
        {
            foreach (Transform item in items)
            {
                if (item != null)
                    Destroy(item.gameObject);
            }
            items.Clear();
        }

        public void ResetRotation()
        {
            transform.localEulerAngles = new Vector3(0f, 180f, 0f);
            currentIndex = 0;
        }

        public void Layout()
        {
            pressed = false;
            int n = items.Count;
            for (int i = 0; i < n; ++i)
            {
                Transform item = items[i];
                if (item == null)
                    continue;
                float angle = 2f * Mathf.PI * i / n;
                item.localPosition = new Vector3(Mathf.Sin(angle) * radius, 0f, Mathf.Cos(angle) * radius);
                Vector3 euler = item.localEulerAngles;
                item.localEulerAngles = new Vector3(euler.x, 360f * i / n + yawOffset, euler.z);
            }
            RotateTowards(currentIndex);
        }

        // One settling step; nothing with no items.
        public void RotateTowards(int index)
        {
            int n = items.Count;
            if (n == 0)
                return;
            float step = 360f / n;
            float delta = TurnDelta(GoalYaw(index, n), transform.localEulerAngles.y, step);
            transform.localEulerAngles += new Vector3(0f, Mathf.Clamp(delta, -MaxStepDegrees, MaxStepDegrees), 0f);
        }

        // The table's yaw that brings item index of n to the front.
        public static float GoalYaw(int index, int n)
        {
            float t = index * (360f / n) + 180f;
            return t > 360f ? 720f - t : 360f - t;
        }

        // From yaw y (0 <= y < 360) to the goal; a goal of 0 near the top of the circle is reached
        // by going up to 360 rather than back through every item.
        public static float TurnDelta(float goal, float y, float step)
        {
            if (goal == 0f && y > 360f - step)
                return 360f - y;
            return goal - y;
        }

        // The kit's press message on the carousel's collider.
        void OnPress(bool isPressed)
        {
            pressed = isPressed;
            if (!isPressed)
                currentIndex = ReleaseIndex(transform.localEulerAngles.y, items.Count, currentIndex);
        }

        // The item nearest the front for yaw y, in whole-degree steps of 360 / n (integer); with no
        // items, or more than 360 (a zero step), the index stays.
        public static int ReleaseIndex(float y, int n, int current)
        {
            if (n <= 0 || 360 / n == 0)
                return current;
            int w = 360 / n;
            float a = 360f - (y + 180f) % 360f;
            return (int)Math.Round(a / w, MidpointRounding.ToEven) % n;
        }
    }
}
