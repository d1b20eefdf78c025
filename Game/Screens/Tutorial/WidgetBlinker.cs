using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Blinks a widget by ramping its alpha down to 0 and back up to 1 each frame, a number of
    // times or for ever; a blink is counted when the alpha is back at 1.
    public class WidgetBlinker : MonoBehaviour
    {
        public UiWidget widget;
        public bool loopForever = true;
        public float speed = 0.01f;
        public float step;
        // -1 for ever, 0 stopped, n more fade-ins.
        public int remaining;

        void Start()
        {
            SetAlpha(1f);
            remaining = loopForever ? -1 : 0;
            step = -speed;
        }

        void SetAlpha(float a)
        {
            if (widget == null)
                return;
            Color c = widget.color;
            widget.color = new Color(c.r, c.g, c.b, a);
        }

        void Update()
        {
            Step();
        }

        // One frame's change.
        public void Step()
        {
            if (remaining == 0 || widget == null)
                return;
            float a = widget.color.a + step;
            if (a > 1f)
            {
                a = 1f;
                step = -speed;
                if (remaining > 0)
                    --remaining;
            }
            else if (a < 0f)
            {
                a = 0f;
                step = speed;
            }
            SetAlpha(a);
        }

        public void Stop() { remaining = 0; }
        public void ShowSolid() { SetAlpha(1f); }
        public void BlinkForever() { remaining = -1; }

        public void Blink(int n)
        {
            if (n > 0)
                remaining = n;
        }
    }
}
