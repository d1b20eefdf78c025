// Internal calls of NetworkView whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class NetworkView : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_RPC();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_GetViewID();
    }
}
