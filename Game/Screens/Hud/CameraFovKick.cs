using TarneEngine;

namespace TarneGame
{
    // Widens the main camera's field of view and eases it back over `duration` seconds of game time:
    // mode 3 widens from the base by `amplitude`, mode 4 starts that wide and narrows back, the last
    // frame landing exactly on the base.
    public class CameraFovKick : MonoBehaviour
    {
        public const byte ModeIdle = 0;
        public const byte ModeWiden = 3;
        public const byte ModeNarrow = 4;

        public float duration = 1f;
        // Degrees.
        public float amplitude = 40f;
        public float startTime;
        public byte mode;
        public float baseFieldOfView;

        // Ignored while a kick runs.
        public void Begin(byte kickMode)
        {
            if (!IsIdle())
                return;
            mode = kickMode;
            startTime = Time.time;
            Camera main = Camera.main;
            baseFieldOfView = main != null ? main.fieldOfView : baseFieldOfView;
        }

        public bool IsIdle()
        {
            return mode == ModeIdle;
        }

        public void Stop()
        {
            mode = ModeIdle;
        }

        void Update()
        {
            byte m = mode;
            if (m == ModeIdle)
                return;
            float t = Time.time - startTime;
            if (t > duration)
            {
                t = duration;
                mode = ModeIdle;
            }
            float f = duration > 0f ? t / duration : 1f;
            Camera main = Camera.main;
            if (main == null)
                return;
            if (m == ModeWiden)
                main.fieldOfView = baseFieldOfView + amplitude * f;
            else if (m == ModeNarrow)
                main.fieldOfView = baseFieldOfView + amplitude * (1f - f);
        }
    }
}
