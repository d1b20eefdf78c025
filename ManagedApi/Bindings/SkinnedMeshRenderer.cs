// Internal calls of SkinnedMeshRenderer whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class SkinnedMeshRenderer : Renderer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_bones();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_bones();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_rootBone();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_rootBone();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_quality();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_quality();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_sharedMesh();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_sharedMesh();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_updateWhenOffscreen();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_updateWhenOffscreen();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localBounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_localBounds();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void BakeMesh();
    }
}
