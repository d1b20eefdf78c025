// Internal calls of BoxCollider whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class BoxCollider : Collider
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_center();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_center();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_size();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_size();
    }
}
