// A box collider's centre and size, in its transform's frame.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class BoxCollider : Collider
    {
        public Vector3 center
        {
            get { Vector3 value; INTERNAL_get_center(out value); return value; }
            set { INTERNAL_set_center(ref value); }
        }

        public Vector3 size
        {
            get { Vector3 value; INTERNAL_get_size(out value); return value; }
            set { INTERNAL_set_size(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_center(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_center(ref Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_size(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_size(ref Vector3 value);
    }
}
