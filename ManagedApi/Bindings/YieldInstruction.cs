using System.Runtime.InteropServices;

namespace TarneEngine
{
    // What a coroutine step may return to say when it resumes. The engine finds these classes by
    // name and reads m_Seconds as the first field of WaitForSeconds.
    [StructLayout(LayoutKind.Sequential)]
    public class YieldInstruction
    {
        public YieldInstruction() { }
    }

    // Resumes after m_Seconds seconds of game time, read when it is returned.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WaitForSeconds : YieldInstruction
    {
        internal float m_Seconds;

        public WaitForSeconds(float seconds)
        {
            m_Seconds = seconds;
        }
    }

    // Resumes at the next fixed-step update.
    public sealed class WaitForFixedUpdate : YieldInstruction
    {
    }

    // Resumes at the end of the current frame, after rendering.
    public sealed class WaitForEndOfFrame : YieldInstruction
    {
    }
}
