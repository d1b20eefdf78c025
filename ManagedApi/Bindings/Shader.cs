// Internal calls of Shader whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Shader : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Find();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void set_globalMaximumLOD();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_renderQueue();
    }
}
