// The base of the collider components: enabling, the body it hangs on, trigger mode, bounds, its
// own material instance and a ray test against this collider alone.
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

        // The collider's own copy: the first read replaces a shared material by an instance.
        public extern PhysicMaterial material { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public bool Raycast(Ray ray, out RaycastHit hitInfo, float distance)
        {
            return Internal_Raycast(this, ray, out hitInfo, distance);
        }

        static bool Internal_Raycast(Collider col, Ray ray, out RaycastHit hitInfo, float distance)
        {
            return INTERNAL_CALL_Internal_Raycast(col, ref ray, out hitInfo, distance);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Internal_Raycast(Collider col, ref Ray ray, out RaycastHit hitInfo,
                                                                  float distance);
    }
}
