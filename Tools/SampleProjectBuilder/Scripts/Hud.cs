using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // The game's heads-up display in the default skin: the title, a start button, the player's name
    // typed on the on-screen keyboard, and, once started, a "Status" window that can be dragged by
    // its title.
    public class Hud : MonoBehaviour
    {
        public static readonly Vector2 kTitleAt = new Vector2(20f, 20f);
        public static readonly Rect kStart = new Rect(20f, 80f, 200f, 80f);
        public static readonly Rect kName = new Rect(20f, 180f, 200f, 30f);
        const int kNameLength = 16;
        const int kStatusWindow = 1;
        // The strip of the window's title that drags it.
        static readonly Rect kTitleStrip = new Rect(0f, 0f, 10000f, 18f);
        static readonly string[] kTabs = { "Map", "Bag", "Quest" };

        static readonly GUIContent s_Title = new GUIContent("Tarne");
        Rect m_Title;
        bool m_Measured;
        string m_Name = "";
        Rect m_Status = new Rect(300f, 20f, 240f, 160f);
        Vector2 m_Reported = new Vector2(300f, 20f);
        float m_Volume = 0.5f;
        int m_Tab;
        GUI.WindowFunction m_StatusFunction;
        bool m_Started;

        void OnGUI()
        {
            // The title is one line: the skin's label wraps, and a wrapping style measures its text
            // one glyph per line, so it is measured and drawn unwrapped.
            GUIStyle style = GUI.skin.label;
            bool wrap = style.wordWrap;
            style.wordWrap = false;
            if (!m_Measured)
            {
                // The title takes exactly the size its style measures; the size is printed so the
                // player's tests know where its glyphs belong.
                Vector2 size = style.CalcSize(s_Title);
                m_Title = new Rect(kTitleAt.x, kTitleAt.y, size.x, size.y);
                m_Measured = true;
                SampleLog.Line("Hud: label " + size.x.ToString(CultureInfo.InvariantCulture) + " x " +
                               size.y.ToString(CultureInfo.InvariantCulture));
            }
            GUI.Label(m_Title, s_Title, style);
            style.wordWrap = wrap;
            if (GUI.Button(kStart, "Start"))
            {
                SampleLog.Line("Hud: Start pressed");
                m_Started = true;
            }
            NameField();
            if (m_Started)
                StatusWindow();
        }

        // The field reports a change when the keyboard is done; where its text ends is printed too,
        // so the player's tests know where its glyphs belong.
        void NameField()
        {
            bool changed = GUI.changed;
            GUI.changed = false;
            m_Name = GUI.TextField(kName, m_Name, kNameLength);
            if (GUI.changed)
            {
                SampleLog.Line("Hud: name " + m_Name);
                float end = GUI.skin.textField.GetCursorPixelPosition(kName, new GUIContent(m_Name), m_Name.Length).x;
                SampleLog.Line("Hud: cursor at " + end.ToString(CultureInfo.InvariantCulture));
            }
            GUI.changed = changed || GUI.changed;
        }

        // A drag ends with the release, which the window has used by the time the script sees it:
        // the window's place is printed then if it moved.
        void StatusWindow()
        {
            if (m_StatusFunction == null)
                m_StatusFunction = Status;
            m_Status = GUI.Window(kStatusWindow, m_Status, m_StatusFunction, "Status");
            if (Event.current.rawType == EventType.MouseUp && (m_Status.x != m_Reported.x || m_Status.y != m_Reported.y))
            {
                m_Reported = new Vector2(m_Status.x, m_Status.y);
                SampleLog.Line("Hud: window moved to " + m_Status.x.ToString(CultureInfo.InvariantCulture) + " " +
                               m_Status.y.ToString(CultureInfo.InvariantCulture));
            }
        }

        // The window's content, laid out: the toolbar sits at the bottom below a flexible space.
        void Status(int id)
        {
            GUILayout.Label("Ready");
            m_Volume = GUILayout.HorizontalSlider(m_Volume, 0f, 1f);
            GUILayout.FlexibleSpace();
            int tab = GUILayout.Toolbar(m_Tab, kTabs, GUILayout.Height(40f));
            if (tab != m_Tab)
            {
                m_Tab = tab;
                SampleLog.Line("Hud: toolbar " + tab);
            }
            GUI.DragWindow(kTitleStrip);
        }
    }
}
