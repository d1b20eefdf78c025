namespace TarneEngine
{
    // A vertical group that may be smaller than its content: it measures the content freely, asks its
    // parent for little along a scrollable axis, and lays the content out at the content's minimum
    // size where it does not fit, reporting that as the client size.
    internal sealed class GUIScrollLayoutGroup : GUILayoutGroup
    {
        const float kMinScrollSize = 32f;

        public GUIStyle horizontalScrollbar = null;
        public GUIStyle verticalScrollbar = null;
        public float calcMinWidth;
        public float calcMaxWidth;
        public float calcMinHeight;
        public float calcMaxHeight;
        public float clientWidth;
        public float clientHeight;
        public bool allowHorizontalScroll = true;
        public bool allowVerticalScroll = true;
        public bool needsHorizontalScrollbar;
        public bool needsVerticalScrollbar = false;

        public override void CalcWidth()
        {
            float givenMin = minWidth;
            float givenMax = maxWidth;
            if (allowHorizontalScroll)
            {
                minWidth = 0f;
                maxWidth = 0f;
            }
            base.CalcWidth();
            calcMinWidth = minWidth;
            calcMaxWidth = maxWidth;
            if (allowHorizontalScroll)
            {
                if (minWidth > kMinScrollSize)
                    minWidth = kMinScrollSize;
                if (givenMin != 0f)
                    minWidth = givenMin;
                if (givenMax != 0f)
                {
                    maxWidth = givenMax;
                    stretchWidth = 0;
                }
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            float cw = width;
            if (needsVerticalScrollbar)
                cw = width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left;
            if (allowHorizontalScroll && cw < calcMinWidth)
            {
                needsHorizontalScrollbar = true;
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
                base.SetHorizontal(x, calcMinWidth);
                rect.width = width;
                clientWidth = calcMinWidth;
                return;
            }
            needsHorizontalScrollbar = false;
            if (allowHorizontalScroll)
            {
                minWidth = calcMinWidth;
                maxWidth = calcMaxWidth;
            }
            base.SetHorizontal(x, cw);
            rect.width = width;
            clientWidth = cw;
        }

        public override void CalcHeight()
        {
            float givenMin = minHeight;
            float givenMax = maxHeight;
            if (allowVerticalScroll)
            {
                minHeight = 0f;
                maxHeight = 0f;
            }
            base.CalcHeight();
            calcMinHeight = minHeight;
            calcMaxHeight = maxHeight;
            if (needsHorizontalScrollbar)
            {
                float bar = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                minHeight += bar;
                maxHeight += bar;
            }
            if (allowVerticalScroll)
            {
                if (minHeight > kMinScrollSize)
                    minHeight = kMinScrollSize;
                if (givenMin != 0f)
                    minHeight = givenMin;
                if (givenMax != 0f)
                {
                    maxHeight = givenMax;
                    stretchHeight = 0;
                }
            }
        }

        public override void SetVertical(float y, float height)
        {
            float ch = height;
            if (needsHorizontalScrollbar)
                ch = height - (horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top);
            if (allowVerticalScroll && ch < calcMinHeight)
            {
                if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
                {
                    // The content does not fit: redo the width with room for a vertical bar.
                    clientWidth = rect.width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left;
                    if (clientWidth < calcMinWidth)
                        clientWidth = calcMinWidth;
                    float w = rect.width;
                    SetHorizontal(rect.x, clientWidth);
                    CalcHeight();
                    rect.width = w;
                }
                float oldMin = minHeight;
                float oldMax = maxHeight;
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
                base.SetVertical(y, calcMinHeight);
                minHeight = oldMin;
                maxHeight = oldMax;
                rect.height = height;
                clientHeight = calcMinHeight;
                return;
            }
            if (allowVerticalScroll)
            {
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
            }
            base.SetVertical(y, ch);
            rect.height = height;
            clientHeight = ch;
        }
    }
}
