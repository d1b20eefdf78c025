using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // The handle of a started coroutine; yield it to wait until that coroutine has finished.
    // Made by the engine only.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class Coroutine : YieldInstruction
    {
        internal IntPtr m_Ptr;

        private Coroutine() { }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void ReleaseCoroutine();

        ~Coroutine()
        {
            ReleaseCoroutine();
        }
    }
}
