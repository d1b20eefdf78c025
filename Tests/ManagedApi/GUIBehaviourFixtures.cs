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
