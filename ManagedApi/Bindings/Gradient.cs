// A colour gradient whose keys live in native memory; the handle frees them when collected.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Gradient
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Cleanup();

        ~Gradient()
        {
            Cleanup();
        }
    }
}
