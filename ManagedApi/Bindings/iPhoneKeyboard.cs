using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // The older handle of the on-screen keyboard: it only releases its native keyboard.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class iPhoneKeyboard
    {
        internal IntPtr m_Ptr;

        ~iPhoneKeyboard()
        {
            Destroy();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Destroy();
    }
}
