using TarneEngine;

namespace ProbeScripts
{
    // Reports what a run driven from outside should show: the virtual clock at frames before and
    // after the script halves its frame rate, every touch the script sees, the screen's size
    // when it changes, and the keyboard, mouse and controller as the input manager has them. The
    // key L locks the cursor (as a game sets it each frame) and unlocks it again.
    public class FrameProbe : MonoBehaviour
    {
        // Every key code: the keyboard's, the mouse's seven and the joysticks' buttons.
        const int kKeyCodes = 570;

        int m_Frames;
        int m_Width = -1;
        int m_Height = -1;
        Vector3 m_Mouse = new Vector3(-1f, -1f, 0f);
        bool m_Locked;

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
            if (Screen.width != m_Width || Screen.height != m_Height)
            {
                m_Width = Screen.width;
                m_Height = Screen.height;
                Line("FrameProbe: screen " + m_Width + " x " + m_Height);
            }
            ReportInput();
        }

        void ReportInput()
        {
            for (int code = 1; code < kKeyCodes; ++code)
            {
                if (Input.GetKeyDown((KeyCode)code))
                    Line("FrameProbe: key " + code + " down");
                if (Input.GetKeyUp((KeyCode)code))
                    Line("FrameProbe: key " + code + " up");
            }
            if (Input.GetKeyDown(KeyCode.L))
            {
                m_Locked = !m_Locked;
                Line("FrameProbe: lock " + m_Locked);
            }
            Screen.lockCursor = m_Locked;
            Vector3 mouse = Input.mousePosition;
            if (mouse != m_Mouse)
            {
                m_Mouse = mouse;
                Line("FrameProbe: mouse at " + (int)mouse.x + " " + (int)mouse.y);
            }
            // The mouse axes scale the movement by 0.1.
            float x = Input.GetAxis("Mouse X") * 10f;
            float y = Input.GetAxis("Mouse Y") * 10f;
            if (x != 0f || y != 0f)
                Line("FrameProbe: mouse moved " + x.ToString("F1") + " " + y.ToString("F1"));
            float wheel = Input.GetAxis("Mouse ScrollWheel") * 10f;
            if (wheel != 0f)
                Line("FrameProbe: wheel " + wheel.ToString("F1"));
            if (Input.inputString.Length > 0)
                Line("FrameProbe: typed \"" + Input.inputString + "\"");
        }

        static void Line(string text)
        {
            TarneLogWriter.WriteStringToTarneLog(text + "\n");
        }
    }
}
