// Internal calls of Transform whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Transform : Component
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_position();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_position();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localPosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_localPosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localEulerAngles();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_localEulerAngles();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_rotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_rotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localRotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_localRotation();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localScale();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_localScale();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_parent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_parent();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_worldToLocalMatrix();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_localToWorldMatrix();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_LookAt();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_TransformDirection();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_InverseTransformDirection();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_TransformPoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_InverseTransformPoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_root();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_childCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void DetachChildren();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Find();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_lossyScale();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void IsChildOf();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_hasChanged();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_hasChanged();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_RotateAround();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_RotateAroundLocal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetChild();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetChildCount();
    }
}
