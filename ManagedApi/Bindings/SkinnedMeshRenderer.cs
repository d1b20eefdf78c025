// A renderer whose mesh the engine deforms every frame by its bone transforms before drawing it.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // Bones a vertex is skinned with; Auto takes the quality level's count.
    public enum SkinQuality
    {
        Auto = 0,
        Bone1 = 1,
        Bone2 = 2,
        Bone4 = 4,
    }

    public partial class SkinnedMeshRenderer : Renderer
    {
        // In the order of the mesh's bind poses; a missing bone reads as null.
        public extern Transform[] bones { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Places the skinned result; null means the renderer's own transform.
        public extern Transform rootBone { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern SkinQuality quality { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern Mesh sharedMesh { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool updateWhenOffscreen { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // In the root bone's space.
        public Bounds localBounds
        {
            get { Bounds value; INTERNAL_get_localBounds(out value); return value; }
            set { INTERNAL_set_localBounds(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localBounds(out Bounds value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localBounds(ref Bounds value);

        // Always true; setting it does nothing.
        public bool fixedTrueFlag { get { return true; } set { } }

        // The current skinned pose, in the renderer's own space, into mesh (which keeps no skin).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void BakeMesh(Mesh mesh);
    }
}
