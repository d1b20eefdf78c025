// Internal calls of BitStream whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class BitStream
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Serializeb();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Serializec();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Serializei();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Serializef();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Serializeq();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Serializev();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isWriting();
    }
}
