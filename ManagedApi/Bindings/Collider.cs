// The base of the collider components: enabling, the body it hangs on, trigger mode and bounds.
// The material and the collider's own ray test are not written yet: their calls answer zero.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Collider : Component
    {
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The body whose actor holds the shape; null for a static collider or one without a shape.
        public extern Rigidbody attachedRigidbody { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool isTrigger { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // World bounds of the shape; without one, the transform's position and no size.
        public Bounds bounds
        {
            get { Bounds value; INTERNAL_get_bounds(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_bounds(out Bounds value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_material();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Internal_Raycast();
    }
}
