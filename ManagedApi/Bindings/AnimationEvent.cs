using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // A script's view of an animation event record: handed to handlers that take one, bound to
    // the firing record for the call only.
    public sealed class AnimationEvent
    {
        internal System.IntPtr m_Ptr;
        // Non-zero when this object owns its native record and frees it.
        internal int m_Source;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Destroy();

        ~AnimationEvent()
        {
            if (m_Source != 0)
                Destroy();
        }
    }
}
