using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // An operation that finishes later (a level load and the like); yield it to wait until it is done.
    [StructLayout(LayoutKind.Sequential)]
    public partial class AsyncOperation : YieldInstruction
    {
        internal IntPtr m_Ptr;

        public AsyncOperation() { }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InternalDestroy();

        ~AsyncOperation()
        {
            InternalDestroy();
        }

        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
