// Internal calls of Display whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Display
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetSystemExtImpl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetRenderingExtImpl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void GetRenderingBuffersImpl();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetRenderingResolutionImpl();
    }
}
