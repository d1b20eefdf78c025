using System;
using System.Collections.Generic;
using System.Text;

namespace TarneEngine
{
    // A horizontal or vertical run of layout entries, itself an entry of its parent. Widths are
    // measured and placed before heights, since wrapped text needs its width to know its height.
    internal class GUILayoutGroup : GUILayoutEntry
    {
        public List<GUILayoutEntry> entries = new List<GUILayoutEntry>();
        RectOffset m_OwnMargin = new RectOffset();
        public bool isVertical = true;
        public bool resetCoords = false;
        public float spacing = 0f;
        public int windowID = -1;
        int m_Cursor = 0;
        protected int m_StretchableCountX = 100;
        protected int m_StretchableCountY = 100;
        protected bool m_WidthOptionsGiven = false;
        protected bool m_HeightOptionsGiven = false;
        protected float m_ChildMinWidth = 100f;
        protected float m_ChildMaxWidth = 100f;
        protected float m_ChildMinHeight = 100f;
        protected float m_ChildMaxHeight = 100f;

        public GUILayoutGroup() : base(0f, 0f, 0f, 0f, GUIStyle.none) { }

        public override RectOffset margin { get { return m_OwnMargin; } }

        internal float childMinWidth { get { return m_ChildMinWidth; } }
        internal float childMaxWidth { get { return m_ChildMaxWidth; } }
        internal float childMinHeight { get { return m_ChildMinHeight; } }

        public override void ApplyOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            base.ApplyOptions(options);
            foreach (GUILayoutOption option in options)
            {
                switch (option.type)
                {
                    case GUILayoutOptionType.FixedWidth:
                    case GUILayoutOptionType.MinWidth:
                    case GUILayoutOptionType.MaxWidth:
                        m_WidthOptionsGiven = true;
                        break;
                    case GUILayoutOptionType.FixedHeight:
                    case GUILayoutOptionType.MinHeight:
                    case GUILayoutOptionType.MaxHeight:
                        m_HeightOptionsGiven = true;
                        break;
                    case GUILayoutOptionType.Spacing:
                        spacing = (int)option.value;
                        break;
                }
            }
        }

        protected override void ApplyStyleSettings(GUIStyle style)
        {
            base.ApplyStyleSettings(style);
            RectOffset m = style.margin;
            m_OwnMargin.left = m.left;
            m_OwnMargin.right = m.right;
            m_OwnMargin.top = m.top;
            m_OwnMargin.bottom = m.bottom;
        }

        public void ResetCursor()
        {
            m_Cursor = 0;
        }

        public GUILayoutEntry GetNext()
        {
            if (m_Cursor < entries.Count)
            {
                GUILayoutEntry entry = entries[m_Cursor];
                m_Cursor++;
                return entry;
            }
            throw new ArgumentException(TarneString.Format(
                "Getting control {0}'s position in a group with only {1} controls when doing {2}",
                m_Cursor, entries.Count, Event.current != null ? Event.current.rawType.ToString() : "no event"));
        }

        public void Add(GUILayoutEntry e)
        {
            entries.Add(e);
        }

        bool IsSpacer(GUILayoutEntry e)
        {
            return ReferenceEquals(e.style, GUILayoutUtility.spacerStyle);
        }

        public override void CalcWidth()
        {
            if (entries.Count == 0)
            {
                maxWidth = minWidth = style.padding.left + style.padding.right;
                return;
            }
            m_ChildMinWidth = 0f;
            m_ChildMaxWidth = 0f;
            int left = 0;
            int right = 0;
            m_StretchableCountX = 0;
            bool first = true;
            if (isVertical)
            {
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcWidth();
                    RectOffset m = e.margin;
                    if (!IsSpacer(e))
                    {
                        if (!first)
                        {
                            left = Math.Min(m.left, left);
                            right = Math.Min(m.right, right);
                        }
                        else
                        {
                            left = m.left;
                            right = m.right;
                            first = false;
                        }
                        m_ChildMinWidth = Math.Max(e.minWidth + m.left + m.right, m_ChildMinWidth);
                        m_ChildMaxWidth = Math.Max(e.maxWidth + m.left + m.right, m_ChildMaxWidth);
                    }
                    m_StretchableCountX += e.stretchWidth;
                }
                m_ChildMinWidth -= left + right;
                m_ChildMaxWidth -= left + right;
            }
            else
            {
                int last = 0;
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcWidth();
                    RectOffset m = e.margin;
                    if (!IsSpacer(e))
                    {
                        int gap;
                        if (!first)
                        {
                            gap = Math.Max(last, m.left);
                        }
                        else
                        {
                            gap = 0;
                            first = false;
                        }
                        m_ChildMinWidth += e.minWidth + spacing + gap;
                        m_ChildMaxWidth += e.maxWidth + spacing + gap;
                        last = m.right;
                    }
                    else
                    {
                        m_ChildMinWidth += e.minWidth;
                        m_ChildMaxWidth += e.maxWidth;
                    }
                    m_StretchableCountX += e.stretchWidth;
                }
                m_ChildMinWidth -= spacing;
                m_ChildMaxWidth -= spacing;
                left = entries[0].margin.left;
                right = last;
            }
            float padLeft;
            float padRight;
            if (ReferenceEquals(style, GUIStyle.none) && !m_HeightOptionsGiven)
            {
                // The children's outer margins pass through to the parent.
                m_OwnMargin.left = left;
                m_OwnMargin.right = right;
                padLeft = 0f;
                padRight = 0f;
            }
            else
            {
                padLeft = Math.Max(style.padding.left, left);
                padRight = Math.Max(style.padding.right, right);
            }
            minWidth = Math.Max(minWidth, m_ChildMinWidth + padLeft + padRight);
            if (maxWidth == 0f)
            {
                stretchWidth += m_StretchableCountX + (style.stretchWidth ? 1 : 0);
                maxWidth = m_ChildMaxWidth + padLeft + padRight;
            }
            else
            {
                stretchWidth = 0;
            }
            maxWidth = Math.Max(maxWidth, minWidth);
            if (style.fixedWidth != 0f)
            {
                maxWidth = minWidth = style.fixedWidth;
                stretchWidth = 0;
            }
        }

        public override void CalcHeight()
        {
            if (entries.Count == 0)
            {
                maxHeight = minHeight = style.padding.top + style.padding.bottom;
                return;
            }
            m_ChildMinHeight = 0f;
            m_ChildMaxHeight = 0f;
            int top = 0;
            int bottom = 0;
            m_StretchableCountY = 0;
            bool first = true;
            if (isVertical)
            {
                int last = 0;
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcHeight();
                    RectOffset m = e.margin;
                    if (!IsSpacer(e))
                    {
                        int gap;
                        if (!first)
                        {
                            gap = Math.Max(last, m.top);
                        }
                        else
                        {
                            gap = 0;
                            first = false;
                        }
                        m_ChildMinHeight += e.minHeight + spacing + gap;
                        m_ChildMaxHeight += e.maxHeight + spacing + gap;
                        last = m.bottom;
                    }
                    else
                    {
                        m_ChildMinHeight += e.minHeight;
                        m_ChildMaxHeight += e.maxHeight;
                    }
                    m_StretchableCountY += e.stretchHeight;
                }
                m_ChildMinHeight -= spacing;
                m_ChildMaxHeight -= spacing;
                top = entries[0].margin.top;
                bottom = last;
            }
            else
            {
                // Side by side the group is as tall as its tallest child, margins not added.
                foreach (GUILayoutEntry e in entries)
                {
                    e.CalcHeight();
                    RectOffset m = e.margin;
                    if (!IsSpacer(e))
                    {
                        if (!first)
                        {
                            top = Math.Min(m.top, top);
                            bottom = Math.Min(m.bottom, bottom);
                        }
                        else
                        {
                            top = m.top;
                            bottom = m.bottom;
                            first = false;
                        }
                        m_ChildMinHeight = Math.Max(e.minHeight, m_ChildMinHeight);
                        m_ChildMaxHeight = Math.Max(e.maxHeight, m_ChildMaxHeight);
                    }
                    m_StretchableCountY += e.stretchHeight;
                }
            }
            float padTop;
            float padBottom;
            if (ReferenceEquals(style, GUIStyle.none) && !m_WidthOptionsGiven)
            {
                m_OwnMargin.top = top;
                m_OwnMargin.bottom = bottom;
                padTop = 0f;
                padBottom = 0f;
            }
            else
            {
                padTop = Math.Max(style.padding.top, top);
                padBottom = Math.Max(style.padding.bottom, bottom);
            }
            minHeight = Math.Max(minHeight, m_ChildMinHeight + padTop + padBottom);
            if (maxHeight == 0f)
            {
                stretchHeight += m_StretchableCountY + (style.stretchHeight ? 1 : 0);
                maxHeight = m_ChildMaxHeight + padTop + padBottom;
            }
            else
            {
                stretchHeight = 0;
            }
            maxHeight = Math.Max(maxHeight, minHeight);
            if (style.fixedHeight != 0f)
            {
                maxHeight = minHeight = style.fixedHeight;
                stretchHeight = 0;
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            base.SetHorizontal(x, width);
            if (resetCoords)
                x = 0f;
            RectOffset padding = style.padding;
            if (isVertical)
            {
                if (ReferenceEquals(style, GUIStyle.none))
                {
                    float x1 = x - m_OwnMargin.left;
                    float w1 = width + m_OwnMargin.left + m_OwnMargin.right;
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        float w = w1 - m.left - m.right;
                        e.SetHorizontal(x1 + m.left, ClampUnlessStretching(w, e.minWidth, e.maxWidth, e.stretchWidth));
                    }
                }
                else
                {
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        float l = Math.Max(m.left, padding.left);
                        float w = width - Math.Max(m.right, padding.right) - l;
                        e.SetHorizontal(x + l, ClampUnlessStretching(w, e.minWidth, e.maxWidth, e.stretchWidth));
                    }
                }
                return;
            }
            if (!ReferenceEquals(style, GUIStyle.none))
            {
                float padLeft = padding.left;
                float padRight = padding.right;
                if (entries.Count != 0)
                {
                    padLeft = Math.Max(padLeft, entries[0].margin.left);
                    padRight = Math.Max(padRight, entries[entries.Count - 1].margin.right);
                }
                x += padLeft;
                width -= padRight + padLeft;
            }
            float avail = width - spacing * (entries.Count - 1);
            float t = 0f;
            if (m_ChildMinWidth != m_ChildMaxWidth)
                t = Mathf.Clamp((avail - m_ChildMinWidth) / (m_ChildMaxWidth - m_ChildMinWidth), 0f, 1f);
            float extra = 0f;
            if (avail > m_ChildMaxWidth && m_StretchableCountX > 0)
                extra = (avail - m_ChildMaxWidth) / m_StretchableCountX;
            int last = 0;
            bool first = true;
            foreach (GUILayoutEntry e in entries)
            {
                float w = Mathf.Lerp(e.minWidth, e.maxWidth, t) + extra * e.stretchWidth;
                if (!IsSpacer(e))
                {
                    RectOffset m = e.margin;
                    int l = 0;
                    if (first)
                        first = false;
                    else
                        l = m.left;
                    x += Math.Max(last, l);
                    last = m.right;
                }
                e.SetHorizontal(Mathf.Round(x), Mathf.Round(w));
                x += w + spacing;
            }
        }

        public override void SetVertical(float y, float height)
        {
            base.SetVertical(y, height);
            if (entries.Count == 0)
                return;
            if (resetCoords)
                y = 0f;
            RectOffset padding = style.padding;
            if (!isVertical)
            {
                if (ReferenceEquals(style, GUIStyle.none))
                {
                    float y1 = y - m_OwnMargin.top;
                    float h1 = height + m_OwnMargin.top + m_OwnMargin.bottom;
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        float h = h1 - m.top - m.bottom;
                        e.SetVertical(y1 + m.top, ClampUnlessStretching(h, e.minHeight, e.maxHeight, e.stretchHeight));
                    }
                }
                else
                {
                    foreach (GUILayoutEntry e in entries)
                    {
                        RectOffset m = e.margin;
                        float t = Math.Max(m.top, padding.top);
                        float h = height - Math.Max(m.bottom, padding.bottom) - t;
                        e.SetVertical(y + t, ClampUnlessStretching(h, e.minHeight, e.maxHeight, e.stretchHeight));
                    }
                }
                return;
            }
            if (!ReferenceEquals(style, GUIStyle.none))
            {
                float padTop = padding.top;
                float padBottom = padding.bottom;
                padTop = Math.Max(padTop, entries[0].margin.top);
                padBottom = Math.Max(padBottom, entries[entries.Count - 1].margin.bottom);
                y += padTop;
                height -= padBottom + padTop;
            }
            float avail = height - spacing * (entries.Count - 1);
            float frac = 0f;
            if (m_ChildMinHeight != m_ChildMaxHeight)
                frac = Mathf.Clamp((avail - m_ChildMinHeight) / (m_ChildMaxHeight - m_ChildMinHeight), 0f, 1f);
            float extra = 0f;
            if (avail > m_ChildMaxHeight && m_StretchableCountY > 0)
                extra = (avail - m_ChildMaxHeight) / m_StretchableCountY;
            int last = 0;
            bool first = true;
            foreach (GUILayoutEntry e in entries)
            {
                float h = Mathf.Lerp(e.minHeight, e.maxHeight, frac) + extra * e.stretchHeight;
                if (!IsSpacer(e))
                {
                    RectOffset m = e.margin;
                    int top = 0;
                    if (first)
                        first = false;
                    else
                        top = m.top;
                    y += Math.Max(last, top);
                    last = m.bottom;
                }
                e.SetVertical(Mathf.Round(y), Mathf.Round(h));
                y += h + spacing;
            }
        }

        static float ClampUnlessStretching(float size, float min, float max, int stretch)
        {
            return stretch != 0 ? size : Mathf.Clamp(size, min, max);
        }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder();
            text.Append(base.ToString()).Append(" [").Append(m_ChildMinHeight).Append("]{\n");
            indent += 4;
            foreach (GUILayoutEntry e in entries)
                text.Append(e.ToString()).Append('\n');
            indent -= 4;
            text.Append(IndentText()).Append('}');
            return text.ToString();
        }
    }
}
