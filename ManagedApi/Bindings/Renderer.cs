// The drawable component base.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Renderer : Component
    {
        // Switches the renderer off and on; a disabled renderer leaves the scene.
        public extern bool enabled { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Whether some camera's culling saw the renderer.
        public extern bool isVisible { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // This renderer's own copy of its first material, made on first read (named after the
        // shared one with " (Instance)"); setting stores the given material as it is.
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The first material as it is, shared with other renderers; null without material slots.
        public extern Material sharedMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern Material[] sharedMaterials
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Reading makes this renderer's own copy of every material.
        public extern Material[] materials
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
