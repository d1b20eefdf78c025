// Internal calls of WWW whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class WWW
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void DestroyWWW();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InitWWW();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_responseHeadersString();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_bytes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_error();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isDone();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_progress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_assetBundle();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_threadPriority();
    }
}
