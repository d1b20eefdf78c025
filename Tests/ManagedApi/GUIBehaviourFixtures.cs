using System;
using TarneEngine;

// Scripts with OnGUI driven by the native GUI manager tests; each call is noted in the Recorder.
namespace GameScripts
{
    public class GUIRecorder : MonoBehaviour
    {
        void OnGUI() { Recorder.Add(name + ".OnGUI"); }
    }

    public class GUIWithoutLayout : MonoBehaviour
    {
        void Awake() { useGUILayout = false; }
        void OnGUI() { Recorder.Add(name + ".OnGUI"); }
    }

    // Disables another behaviour from inside its own GUI code.
    public class GUIDisabler : MonoBehaviour
    {
        public static Behaviour victim;

        void OnGUI()
        {
            Recorder.Add(name + ".OnGUI");
            if (victim != null)
            {
                victim.enabled = false;
                victim = null;
            }
        }
    }

    // Throws on its first call only: with an error, or by leaving the GUI (plain or wrapped).
    public class GUIThrower : MonoBehaviour
    {
        public static int kind;
        bool m_Thrown;

        void OnGUI()
        {
            Recorder.Add(name + ".OnGUI");
            if (m_Thrown)
                return;
            m_Thrown = true;
            if (kind == 0)
                throw new InvalidOperationException("broken GUI");
            if (kind == 1)
                GUIUtility.ExitGUI();
            throw new Exception("wrapped", new GUIExitException());
        }
    }
}

namespace GameScripts
{
    // The label benchmark's script: the native side finds its style after the first call and fills
    // the style's record; the rectangles follow the same rule as the native labels'.
    public class LabelBench : MonoBehaviour
    {
        public const int kLabels = 100;
        public static GUIStyle style;
        static Rect[] s_Rects;
        static GUIContent[] s_Contents;

        void OnGUI()
        {
            if (s_Rects == null)
            {
                style = new GUIStyle();
                s_Rects = new Rect[kLabels];
                s_Contents = new GUIContent[kLabels];
                for (int i = 0; i < kLabels; ++i)
                {
                    s_Rects[i] = new Rect((i % 5) * 95f, (i / 5) * 16f, 90f, 16f);
                    s_Contents[i] = new GUIContent("Label " + i);
                }
            }
            for (int i = 0; i < kLabels; ++i)
                GUI.Label(s_Rects[i], s_Contents[i], style);
        }
    }
}
