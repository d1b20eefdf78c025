using System;
using System.Collections.Generic;

namespace TarneEngine
{
    // The styles of all built-in controls, further custom styles, a default font and the text
    // settings. Controls find styles by name through a case-insensitive map built on first lookup.
    public sealed class GUISkin : ScriptableObject
    {
        [SerializeField] Font m_Font;
        [SerializeField] GUIStyle m_Box;
        [SerializeField] GUIStyle m_Button;
        [SerializeField] GUIStyle m_Toggle;
        [SerializeField] GUIStyle m_Label;
        [SerializeField] GUIStyle m_TextField;
        [SerializeField] GUIStyle m_TextArea;
        [SerializeField] GUIStyle m_Window;
        [SerializeField] GUIStyle m_HorizontalSlider;
        [SerializeField] GUIStyle m_HorizontalSliderThumb;
        [SerializeField] GUIStyle m_VerticalSlider;
        [SerializeField] GUIStyle m_VerticalSliderThumb;
        [SerializeField] GUIStyle m_HorizontalScrollbar;
        [SerializeField] GUIStyle m_HorizontalScrollbarThumb;
        [SerializeField] GUIStyle m_HorizontalScrollbarLeftButton;
        [SerializeField] GUIStyle m_HorizontalScrollbarRightButton;
        [SerializeField] GUIStyle m_VerticalScrollbar;
        [SerializeField] GUIStyle m_VerticalScrollbarThumb;
        [SerializeField] GUIStyle m_VerticalScrollbarUpButton;
        [SerializeField] GUIStyle m_VerticalScrollbarDownButton;
        [SerializeField] GUIStyle m_ScrollView;
        [SerializeField] internal GUIStyle[] m_CustomStyles;
        [SerializeField] GUISettings m_Settings = new GUISettings();

        Dictionary<string, GUIStyle> m_Styles;

        internal static GUISkin current;
        static GUIStyle s_Error;

        public GUISkin()
        {
            m_CustomStyles = new GUIStyle[1];
        }

        public Font font { get { return m_Font; } }
        public GUIStyle box { get { return m_Box; } }
        public GUIStyle button { get { return m_Button; } }
        public GUIStyle toggle { get { return m_Toggle; } }
        public GUIStyle label { get { return m_Label; } }
        public GUIStyle textField { get { return m_TextField; } }
        public GUIStyle textArea { get { return m_TextArea; } }
        public GUIStyle window { get { return m_Window; } }
        public GUIStyle horizontalSlider { get { return m_HorizontalSlider; } }
        public GUIStyle horizontalSliderThumb { get { return m_HorizontalSliderThumb; } }
        public GUIStyle verticalSlider { get { return m_VerticalSlider; } }
        public GUIStyle verticalSliderThumb { get { return m_VerticalSliderThumb; } }
        public GUIStyle horizontalScrollbar { get { return m_HorizontalScrollbar; } }
        public GUIStyle horizontalScrollbarThumb { get { return m_HorizontalScrollbarThumb; } }
        public GUIStyle horizontalScrollbarLeftButton { get { return m_HorizontalScrollbarLeftButton; } }
        public GUIStyle horizontalScrollbarRightButton { get { return m_HorizontalScrollbarRightButton; } }
        public GUIStyle verticalScrollbar { get { return m_VerticalScrollbar; } }
        public GUIStyle verticalScrollbarThumb { get { return m_VerticalScrollbarThumb; } }
        public GUIStyle verticalScrollbarUpButton { get { return m_VerticalScrollbarUpButton; } }
        public GUIStyle verticalScrollbarDownButton { get { return m_VerticalScrollbarDownButton; } }
        public GUIStyle scrollView { get { return m_ScrollView; } }
        public GUISettings settings { get { return m_Settings; } }

        internal static GUIStyle error
        {
            get
            {
                if (s_Error == null)
                    s_Error = new GUIStyle();
                return s_Error;
            }
        }

        internal void BuildStyleCache()
        {
            if (m_Box == null) m_Box = new GUIStyle();
            if (m_Button == null) m_Button = new GUIStyle();
            if (m_Toggle == null) m_Toggle = new GUIStyle();
            if (m_Label == null) m_Label = new GUIStyle();
            if (m_TextField == null) m_TextField = new GUIStyle();
            if (m_TextArea == null) m_TextArea = new GUIStyle();
            if (m_Window == null) m_Window = new GUIStyle();
            if (m_HorizontalSlider == null) m_HorizontalSlider = new GUIStyle();
            if (m_HorizontalSliderThumb == null) m_HorizontalSliderThumb = new GUIStyle();
            if (m_VerticalSlider == null) m_VerticalSlider = new GUIStyle();
            if (m_VerticalSliderThumb == null) m_VerticalSliderThumb = new GUIStyle();
            if (m_HorizontalScrollbar == null) m_HorizontalScrollbar = new GUIStyle();
            if (m_HorizontalScrollbarThumb == null) m_HorizontalScrollbarThumb = new GUIStyle();
            if (m_HorizontalScrollbarLeftButton == null) m_HorizontalScrollbarLeftButton = new GUIStyle();
            if (m_HorizontalScrollbarRightButton == null) m_HorizontalScrollbarRightButton = new GUIStyle();
            if (m_VerticalScrollbar == null) m_VerticalScrollbar = new GUIStyle();
            if (m_VerticalScrollbarThumb == null) m_VerticalScrollbarThumb = new GUIStyle();
            if (m_VerticalScrollbarUpButton == null) m_VerticalScrollbarUpButton = new GUIStyle();
            if (m_VerticalScrollbarDownButton == null) m_VerticalScrollbarDownButton = new GUIStyle();
            if (m_ScrollView == null) m_ScrollView = new GUIStyle();

            m_Styles = new Dictionary<string, GUIStyle>(StringComparer.OrdinalIgnoreCase);
            Enter("box", m_Box);
            Enter("button", m_Button);
            Enter("toggle", m_Toggle);
            Enter("label", m_Label);
            Enter("window", m_Window);
            Enter("textfield", m_TextField);
            Enter("textarea", m_TextArea);
            Enter("horizontalslider", m_HorizontalSlider);
            Enter("horizontalsliderthumb", m_HorizontalSliderThumb);
            Enter("verticalslider", m_VerticalSlider);
            Enter("verticalsliderthumb", m_VerticalSliderThumb);
            Enter("horizontalscrollbar", m_HorizontalScrollbar);
            Enter("horizontalscrollbarthumb", m_HorizontalScrollbarThumb);
            Enter("horizontalscrollbarleftbutton", m_HorizontalScrollbarLeftButton);
            Enter("horizontalscrollbarrightbutton", m_HorizontalScrollbarRightButton);
            Enter("verticalscrollbar", m_VerticalScrollbar);
            Enter("verticalscrollbarthumb", m_VerticalScrollbarThumb);
            Enter("verticalscrollbarupbutton", m_VerticalScrollbarUpButton);
            Enter("verticalscrollbardownbutton", m_VerticalScrollbarDownButton);
            Enter("scrollview", m_ScrollView);

            if (m_CustomStyles != null)
            {
                foreach (GUIStyle style in m_CustomStyles)
                {
                    if (style == null)
                        continue;
                    string name = style.name;
                    // A repeated name would otherwise throw out of the map and lose the whole skin.
                    if (m_Styles.ContainsKey(name))
                    {
                        Debug.LogWarning("GUISkin \"" + base.name + "\": custom style \"" + name +
                            "\" is skipped, a style of that name is already in the skin");
                        continue;
                    }
                    m_Styles.Add(name, style);
                }
            }

            error.stretchHeight = true;
            error.normal.textColor = Color.red;
        }

        void Enter(string name, GUIStyle style)
        {
            style.name = name;
            m_Styles[name] = style;
        }

        public GUIStyle GetStyle(string styleName)
        {
            GUIStyle style = FindStyle(styleName);
            if (style != null)
                return style;
            Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " +
                (Event.current != null ? Event.current.type.ToString() : "<called outside OnGUI>"));
            return error;
        }

        public GUIStyle FindStyle(string styleName)
        {
            if (this == null)
            {
                Debug.LogError("GUISkin is null or destroyed: no style can be found in it");
                return null;
            }
            if (m_Styles == null)
                BuildStyleCache();
            GUIStyle style;
            m_Styles.TryGetValue(styleName, out style);
            return style;
        }

        public void MakeCurrent()
        {
            current = this;
            GUIStyle.SetDefaultFont(m_Font);
        }
    }
}
