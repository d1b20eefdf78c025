// The drawable component base. The material calls' engine side is not written yet: each is
// declared without parameters and result until it is; the native table answers every one with a
// zero value (after the receiver check).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Renderer : Component
    {
        // Switches the renderer off and on; a disabled renderer leaves the scene.
        public extern bool enabled { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Whether some camera's culling saw the renderer.
        public extern bool isVisible { [MethodImpl(MethodImplOptions.InternalCall)] get; }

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
    }
}
