using System.Globalization;
using TarneEngine;

namespace SampleScripts
{
    // The game's heads-up display in the default skin: the title and a start button.
    public class Hud : MonoBehaviour
    {
        public static readonly Vector2 kTitleAt = new Vector2(20f, 20f);
        public static readonly Rect kStart = new Rect(20f, 80f, 200f, 80f);

        static readonly GUIContent s_Title = new GUIContent("Tarne");
        Rect m_Title;
        bool m_Measured;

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
                SampleLog.Line("Hud: Start pressed");
        }
    }
}
