using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Scrolls a one-line label sideways while its text is wider than the clip area of its panel:
    // left at a fixed speed until the text has left the area, back to its start, a wait of one
    // check interval, and again while it is still too wide. On the wall clock, so it runs whatever
    // the game's time scale.
    public class MarqueeLabel : MonoBehaviour
    {
        public enum State { Idle = 0, Unused = 1, Scrolling = 2 }

        public UiLabel label;
        // Units a millisecond.
        public float speed = 1f;
        // Milliseconds between width checks while idle.
        public float checkInterval = 2500f;

        [NonSerialized] public string measuredText = "";
        [NonSerialized] public UiPanel clipPanel;
        [NonSerialized] public int measuredWidth;
        // The ancestors' local positions between the label and the panel.
        [NonSerialized] public Vector3 offset = Vector3.zero;
        [NonSerialized] public Vector2 clipMin;
        [NonSerialized] public Vector2 clipSize;
        [NonSerialized] public State state = State.Idle;
        [NonSerialized] public DateTime lastFrame;
        [NonSerialized] public DateTime lastCheck;
        [NonSerialized] public Vector3 startPosition = Vector3.zero;
        bool mStarted;

        void Start()
        {
            if (label == null)
                label = GetComponent<UiLabel>();
            if (label == null)
                return;
            for (Transform t = label.cachedTransform.parent; t != null; t = t.parent)
            {
                clipPanel = t.GetComponent<UiPanel>();
                if (clipPanel != null)
                    break;
                offset += t.localPosition;
            }
            if (clipPanel != null)
            {
                Vector4 clip = clipPanel.clipRange;
                clipMin = new Vector2(clip.x - clip.z / 2f, clip.y - clip.w / 2f);
                clipSize = new Vector2(clip.z, clip.w);
            }
            startPosition = label.cachedTransform.localPosition;
            mStarted = true;
            Begin();
        }

        void OnEnable()
        {
            if (mStarted)
                Begin();
        }

        void Begin()
        {
            Decide();
            lastFrame = lastCheck = DateTime.Now;
        }

        public void ResetPosition()
        {
            if (label != null)
                label.cachedTransform.localPosition = startPosition;
        }

        // The printed width in local units, measured again only after the text changed.
        public int TextWidth()
        {
            if (label.text != measuredText)
            {
                measuredText = label.text;
                measuredWidth = (int)(label.relativeSize.x * label.cachedTransform.localScale.x);
            }
            return measuredWidth;
        }

        void Decide()
        {
            state = label != null && clipSize.x < TextWidth() ? State.Scrolling : State.Idle;
        }

        void Update()
        {
            if (label == null)
                return;
            DateTime now = DateTime.Now;
            float elapsed = (float)(now - lastFrame).TotalMilliseconds;
            lastFrame = now;
            if (state == State.Idle)
            {
                if ((now - lastCheck).TotalMilliseconds > checkInterval)
                {
                    Decide();
                    lastCheck = now;
                }
                return;
            }
            if (state != State.Scrolling)
                return;
            Transform t = label.cachedTransform;
            Vector3 position = t.localPosition;
            position.x -= elapsed * speed;
            t.localPosition = position;
            if (position.x + offset.x + TextWidth() < clipMin.x)
            {
                state = State.Idle;
                ResetPosition();
                lastCheck = now;
            }
        }
    }
}
