using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The kit's text list with finger dragging, page scrolling, an at-end flag and a scroll bar
    // that fades in while it is wanted and out when not: for log-like windows.
    public class ScrollingTextList : UiTextList
    {
        public enum BarShow { Always = 0, OnlyIfNeeded = 1, WhileTouched = 2 }

        public const float FadeInPerSecond = 6f;
        public const float FadeOutPerSecond = 3f;

        public UiScrollBar scrollBar;
        public bool pageScrollEnabled;
        public bool dragEnabled;
        // Drag pixels per line.
        public float dragFactor = 2f;
        // Kept only while page scrolling is enabled.
        public bool atEnd;
        public BarShow showScrollBar = BarShow.OnlyIfNeeded;
        public int touchCount;

        protected override void Start()
        {
            if (scrollBar != null)
                scrollBar.alpha = showScrollBar == BarShow.Always ? 1f : 0f;
            base.Start();
        }

        public bool CanScroll()
        {
            return visibleLines < lineCount;
        }

        // The widget kit's press on the list.
        void OnPress(bool pressed)
        {
            Press(pressed);
        }

        void OnDrag(Vector2 delta)
        {
            Drag(delta);
        }

        public void Press(bool pressed)
        {
            touchCount += pressed ? 1 : -1;
        }

        public void PageScroll()
        {
            if (!pageScrollEnabled)
                return;
            mScroll = Mathf.Max(0f, mScroll + visibleLines);
            UpdateVisibleText();
        }

        public void Drag(Vector2 delta)
        {
            if (!dragEnabled)
                return;
            mScroll = Mathf.Max(0f, mScroll + delta.y / dragFactor);
            UpdateVisibleText();
        }

        protected override void UpdateVisibleText()
        {
            base.UpdateVisibleText();
            if (pageScrollEnabled)
                atEnd = mScroll + visibleLines >= lineCount;
            UpdateBar();
        }

        void UpdateBar()
        {
            if (scrollBar == null)
                return;
            float hidden = lineCount - visibleLines;
            scrollBar.value = hidden > 0.001f ? mScroll / hidden : 0f;
        }

        void Update()
        {
            if (!Application.isPlaying || scrollBar == null || !CanScroll())
                return;
            bool wanted = showScrollBar != BarShow.WhileTouched || touchCount > 0;
            float alpha = scrollBar.alpha;
            float next = Mathf.Clamp01(alpha + (wanted ? FadeInPerSecond : -FadeOutPerSecond) * Time.deltaTime);
            if (next != alpha)
                scrollBar.alpha = next;
        }
    }
}
