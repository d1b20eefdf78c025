using TarneEngine;

namespace ProbeScripts
{
    // Reports what a run driven from outside should show: the virtual clock at frames before and
    // after the script halves its frame rate, and every touch the script sees.
    public class FrameProbe : MonoBehaviour
    {
        int m_Frames;

        // Loading the scene runs Awake before the frame source starts: it starts at 60 frames a second.
        void Awake()
        {
            Application.targetFrameRate = 60;
        }

        void Update()
        {
            ++m_Frames;
            if (m_Frames == 5 || m_Frames == 10 || m_Frames == 20 || m_Frames == 30)
                Line("FrameProbe: frame " + m_Frames + " at " + Time.realtimeSinceStartup.ToString("F4"));
            if (m_Frames == 10)
            {
                Application.targetFrameRate = 30;
                Line("FrameProbe: target frame rate " + Application.targetFrameRate);
            }
            for (int i = 0; i < Input.touchCount; ++i)
            {
                Touch touch = Input.GetTouch(i);
                Line("FrameProbe: touch " + touch.fingerId + " " + touch.phase + " at " + (int)touch.position.x + " " +
                     (int)touch.position.y + ", " + touch.tapCount + " tap");
            }
        }

        static void Line(string text)
        {
            TarneLogWriter.WriteStringToTarneLog(text + "\n");
        }
    }
}
