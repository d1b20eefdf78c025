// Internal calls of AnimationEvent whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class AnimationEvent
    {
        internal System.IntPtr m_Ptr;
        // Non-zero when this object owns its native record and frees it.
        internal int m_Source;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Destroy();
    }
}
