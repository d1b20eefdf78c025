using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Handle of a native rectangle offset; owns it unless it belongs to a style.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class RectOffset
    {
        internal IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_CALL_Add();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_CALL_Remove();

        public RectOffset() { Init(); }
        ~RectOffset() { Cleanup(); }

        public extern int left { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int right { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int top { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int bottom { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int horizontal { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int vertical { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
