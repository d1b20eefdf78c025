// Internal calls of AnimationCurve whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class AnimationCurve
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Evaluate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void AddKey();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_AddKey_Internal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_MoveKey();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RemoveKey();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_length();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetKeys();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetKey_Internal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetKeys();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SmoothTangents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_preWrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_preWrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_postWrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_postWrapMode();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Init();
    }
}
