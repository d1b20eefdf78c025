namespace TarneEngine
{
    // A control whose style wraps words: its width range comes from the style, its height from the
    // width the width pass assigned.
    internal sealed class GUIWordWrapLayoutEntry : GUILayoutEntry
    {
        GUIContent m_Content;
        float m_ForcedMinHeight;
        float m_ForcedMaxHeight;

        public GUIWordWrapLayoutEntry(GUIStyle style, GUIContent content, GUILayoutOption[] options)
            : base(0f, 0f, 0f, 0f, style)
        {
            // A copy: the caller's content may be a shared temporary.
            m_Content = new GUIContent(content);
            ApplyOptions(options);
            m_ForcedMinHeight = minHeight;
            m_ForcedMaxHeight = maxHeight;
        }

        public override void CalcWidth()
        {
            if (minWidth == 0f || maxWidth == 0f)
            {
                float min, max;
                style.CalcMinMaxWidth(m_Content, out min, out max);
                if (minWidth == 0f)
                    minWidth = min;
                if (maxWidth == 0f)
                    maxWidth = max;
            }
        }

        public override void CalcHeight()
        {
            if (m_ForcedMinHeight == 0f || m_ForcedMaxHeight == 0f)
            {
                float h = style.CalcHeight(m_Content, rect.width);
                minHeight = m_ForcedMinHeight == 0f ? h : m_ForcedMinHeight;
                maxHeight = m_ForcedMaxHeight == 0f ? h : m_ForcedMaxHeight;
            }
        }
    }
}
