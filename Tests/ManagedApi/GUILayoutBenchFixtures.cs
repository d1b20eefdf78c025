using TarneEngine;

namespace GameScripts
{
    // The layout benchmark's scripts: a window of 100 labels, buttons and toggles in five columns,
    // placed by automatic layout in one and, in the other, at the rectangles the first placed them at.
    public abstract class ControlsBench : MonoBehaviour
    {
        public const int kControls = 100;
        public const int kRows = 20;
        public const float kWidth = 90f;
        public const float kHeight = 15f;
        protected static GUIContent[] s_Contents;
        // Where automatic layout put each control, read back after its first repaint.
        protected static Rect[] s_Placed;
        protected static bool[] s_On = new bool[kControls];
        static readonly Rect s_Window = new Rect(0f, 0f, 480f, 320f);
        GUI.WindowFunction m_Draw;

        protected static void MakeContents()
        {
            if (s_Contents != null)
                return;
            s_Contents = new GUIContent[kControls];
            for (int i = 0; i < kControls; ++i)
                s_Contents[i] = new GUIContent("Control " + i);
        }

        void OnGUI()
        {
            MakeContents();
            if (m_Draw == null)
                m_Draw = id => DrawControls();
            GUI.Window(1, s_Window, m_Draw, "Controls");
        }

        protected abstract void DrawControls();
    }

    public class LayoutControlsBench : ControlsBench
    {
        static GUILayoutOption[] s_Size;

        protected override void DrawControls()
        {
            if (s_Size == null)
                s_Size = new[] { GUILayout.Width(kWidth), GUILayout.Height(kHeight) };
            GUILayout.BeginHorizontal();
            for (int column = 0; column < kControls / kRows; ++column)
            {
                GUILayout.BeginVertical();
                for (int row = 0; row < kRows; ++row)
                {
                    int i = column * kRows + row;
                    switch (i % 3)
                    {
                        case 0: GUILayout.Label(s_Contents[i], s_Size); break;
                        case 1: GUILayout.Button(s_Contents[i], s_Size); break;
                        default: s_On[i] = GUILayout.Toggle(s_On[i], s_Contents[i], s_Size); break;
                    }
                }
                GUILayout.EndVertical();
            }
            GUILayout.EndHorizontal();
            if (s_Placed == null && Event.current.type == EventType.Repaint)
                RecordPlacement();
        }

        static void RecordPlacement()
        {
            s_Placed = new Rect[kControls];
            GUILayoutGroup row = (GUILayoutGroup)GUILayoutUtility.current.topLevel.entries[0];
            for (int column = 0; column < kControls / kRows; ++column)
            {
                GUILayoutGroup cells = (GUILayoutGroup)row.entries[column];
                for (int r = 0; r < kRows; ++r)
                    s_Placed[column * kRows + r] = cells.entries[r].rect;
            }
        }
    }

    // Draws only once the laid-out script has placed its controls.
    public class FixedControlsBench : ControlsBench
    {
        protected override void DrawControls()
        {
            if (s_Placed == null)
                return;
            GUISkin skin = GUI.skin;
            for (int i = 0; i < kControls; ++i)
            {
                switch (i % 3)
                {
                    case 0: GUI.Label(s_Placed[i], s_Contents[i], skin.label); break;
                    case 1: GUI.Button(s_Placed[i], s_Contents[i], skin.button); break;
                    default: s_On[i] = GUI.Toggle(s_Placed[i], s_On[i], s_Contents[i], skin.toggle); break;
                }
            }
        }
    }
}
