// Internal calls of Behaviour whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Behaviour : Component
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_enabled();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_enabled();
    }
}
