using System;

namespace TarneEngine
{
    // One rectangle request of automatic layout: recorded during the Layout event, placed at its
    // end, and read back by the same control call during the later events of the frame.
    internal class GUILayoutEntry
    {
        public float minWidth;
        public float maxWidth;
        public float minHeight;
        public float maxHeight;
        public Rect rect = new Rect(0f, 0f, 0f, 0f);
        public int stretchWidth;
        public int stretchHeight;
        GUIStyle m_Style = GUIStyle.none;

        internal static int indent = 0;

        public GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            if (style == null)
                style = GUIStyle.none;
            this.style = style;
        }

        public GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
            GUILayoutOption[] options)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style;
            ApplyOptions(options);
        }

        public GUIStyle style
        {
            get { return m_Style; }
            set
            {
                m_Style = value;
                ApplyStyleSettings(value);
            }
        }

        public virtual RectOffset margin { get { return style.margin; } }

        public virtual void CalcWidth() { }

        public virtual void CalcHeight() { }

        public virtual void SetHorizontal(float x, float width)
        {
            rect.x = x;
            rect.width = width;
        }

        public virtual void SetVertical(float y, float height)
        {
            rect.y = y;
            rect.height = height;
        }

        protected virtual void ApplyStyleSettings(GUIStyle style)
        {
            stretchWidth = (style.fixedWidth == 0f && style.stretchWidth) ? 1 : 0;
            stretchHeight = (style.fixedHeight == 0f && style.stretchHeight) ? 1 : 0;
            m_Style = style;
        }

        public virtual void ApplyOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            foreach (GUILayoutOption option in options)
            {
                switch (option.type)
                {
                    case GUILayoutOptionType.FixedWidth:
                        minWidth = maxWidth = (float)option.value;
                        stretchWidth = 0;
                        break;
                    case GUILayoutOptionType.FixedHeight:
                        minHeight = maxHeight = (float)option.value;
                        stretchHeight = 0;
                        break;
                    case GUILayoutOptionType.MinWidth:
                        minWidth = (float)option.value;
                        if (maxWidth < minWidth)
                            maxWidth = minWidth;
                        break;
                    case GUILayoutOptionType.MaxWidth:
                        maxWidth = (float)option.value;
                        if (minWidth > maxWidth)
                            minWidth = maxWidth;
                        stretchWidth = 0;
                        break;
                    case GUILayoutOptionType.MinHeight:
                        minHeight = (float)option.value;
                        if (maxHeight < minHeight)
                            maxHeight = minHeight;
                        break;
                    case GUILayoutOptionType.MaxHeight:
                        maxHeight = (float)option.value;
                        if (minHeight > maxHeight)
                            minHeight = maxHeight;
                        stretchHeight = 0;
                        break;
                    case GUILayoutOptionType.StretchWidth:
                        stretchWidth = (int)option.value;
                        break;
                    case GUILayoutOptionType.StretchHeight:
                        stretchHeight = (int)option.value;
                        break;
                }
            }
            if (maxWidth != 0f && maxWidth < minWidth)
                maxWidth = minWidth;
            if (maxHeight != 0f && maxHeight < minHeight)
                maxHeight = minHeight;
        }

        protected static string IndentText()
        {
            return new string(' ', indent);
        }

        public override string ToString()
        {
            return TarneString.Format("{0}{1}-{2} ({3}-{4}, {5}-{6}) - W: {7}-{8}{9}, H: {10}-{11}{12}",
                IndentText(), m_Style != null ? m_Style.name : "NULL STYLE", GetType(),
                rect.x, rect.xMax, rect.y, rect.yMax,
                minWidth, maxWidth, stretchWidth != 0 ? "+" : "",
                minHeight, maxHeight, stretchHeight != 0 ? "+" : "");
        }
    }
}
