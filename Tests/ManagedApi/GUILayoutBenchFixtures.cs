using TarneEngine;

namespace GameScripts
{
    // The layout benchmark's scripts: 100 labels, buttons and toggles in five columns, placed by
    // automatic layout in one and by fixed rectangles of the same sizes in the other.
    public abstract class ControlsBench : MonoBehaviour
    {
        public const int kControls = 100;
        public const int kRows = 20;
        public const float kWidth = 90f;
        public const float kHeight = 15f;
        protected static GUIContent[] s_Contents;
        protected static bool[] s_On = new bool[kControls];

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
            DrawControls();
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
        }
    }

    public class FixedControlsBench : ControlsBench
    {
        static Rect[] s_Rects;

        protected override void DrawControls()
        {
            if (s_Rects == null)
            {
                s_Rects = new Rect[kControls];
                for (int i = 0; i < kControls; ++i)
                    s_Rects[i] = new Rect(4f + (i / kRows) * (kWidth + 4f), 20f + (i % kRows) * (kHeight + 0f), kWidth, kHeight);
            }
            GUISkin skin = GUI.skin;
            for (int i = 0; i < kControls; ++i)
            {
                switch (i % 3)
                {
                    case 0: GUI.Label(s_Rects[i], s_Contents[i], skin.label); break;
                    case 1: GUI.Button(s_Rects[i], s_Contents[i], skin.button); break;
                    default: s_On[i] = GUI.Toggle(s_Rects[i], s_On[i], s_Contents[i], skin.toggle); break;
                }
            }
        }
    }
}
