// Internal calls of Renderer whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Renderer : Component
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_enabled();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_material();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_material();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_sharedMaterial();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_sharedMaterials();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_sharedMaterials();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_materials();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_materials();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_isVisible();
    }
}
