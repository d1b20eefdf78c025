using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Layout of the native Quaternionf; not normalised by the type.
    [StructLayout(LayoutKind.Sequential)]
    public struct Quaternion
    {
        public float x;
        public float y;
        public float z;
        public float w;

        public Quaternion(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }

        public static Quaternion identity { get { return new Quaternion(0f, 0f, 0f, 1f); } }

        public static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

        public static Quaternion AngleAxis(float angle, Vector3 axis) { return INTERNAL_CALL_AngleAxis(angle, ref axis); }
        public static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection) { return INTERNAL_CALL_FromToRotation(ref fromDirection, ref toDirection); }
        public static Quaternion LookRotation(Vector3 forward, Vector3 upwards) { return INTERNAL_CALL_LookRotation(ref forward, ref upwards); }
        public static Quaternion LookRotation(Vector3 forward) { Vector3 up = Vector3.up; return INTERNAL_CALL_LookRotation(ref forward, ref up); }
        public static Quaternion Slerp(Quaternion from, Quaternion to, float t) { return INTERNAL_CALL_Slerp(ref from, ref to, t); }
        public static Quaternion Lerp(Quaternion from, Quaternion to, float t) { return INTERNAL_CALL_Lerp(ref from, ref to, t); }
        public static Quaternion Inverse(Quaternion rotation) { return INTERNAL_CALL_Inverse(ref rotation); }
        // Degrees; both directions leave the conversion to the native side in radians.
        public static float Angle(Quaternion a, Quaternion b) { return Mathf.Acos(Mathf.Min(Mathf.Abs(Dot(a, b)), 1f)) * 2f * 57.29578f; }
        public Vector3 eulerAngles { get { return Internal_ToEulerRad(this) * 57.29578f; } }
        public static Quaternion Euler(float x, float y, float z) { return Internal_FromEulerRad(new Vector3(x, y, z) * 0.0174532924f); }
        public static Quaternion Euler(Vector3 euler) { return Internal_FromEulerRad(euler * 0.0174532924f); }
        public static Quaternion EulerRadians(float x, float y, float z) { return Internal_FromEulerRad(new Vector3(x, y, z)); }
        internal static Vector3 Internal_ToEulerRad(Quaternion rotation) { return INTERNAL_CALL_Internal_ToEulerRad(ref rotation); }
        internal static Quaternion Internal_FromEulerRad(Vector3 euler) { return INTERNAL_CALL_Internal_FromEulerRad(ref euler); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Quaternion INTERNAL_CALL_AngleAxis(float angle, ref Vector3 axis);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Quaternion INTERNAL_CALL_FromToRotation(ref Vector3 fromDirection, ref Vector3 toDirection);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Quaternion INTERNAL_CALL_LookRotation(ref Vector3 forward, ref Vector3 upwards);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Quaternion INTERNAL_CALL_Slerp(ref Quaternion from, ref Quaternion to, float t);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Quaternion INTERNAL_CALL_Lerp(ref Quaternion from, ref Quaternion to, float t);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Quaternion INTERNAL_CALL_Inverse(ref Quaternion rotation);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_Internal_ToEulerRad(ref Quaternion rotation);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Quaternion INTERNAL_CALL_Internal_FromEulerRad(ref Vector3 euler);

        public static Quaternion operator *(Quaternion lhs, Quaternion rhs)
        {
            return new Quaternion(lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                                  lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                                  lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                                  lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z);
        }

        public static Vector3 operator *(Quaternion rotation, Vector3 point)
        {
            float x2 = rotation.x * 2f, y2 = rotation.y * 2f, z2 = rotation.z * 2f;
            float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
            float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
            float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
            Vector3 result;
            result.x = (1f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z;
            result.y = (xy + wz) * point.x + (1f - (xx + zz)) * point.y + (yz - wx) * point.z;
            result.z = (xz - wy) * point.x + (yz + wx) * point.y + (1f - (xx + yy)) * point.z;
            return result;
        }

        // Close rotations compare equal; q and -q are the same rotation.
        public static bool operator ==(Quaternion lhs, Quaternion rhs) { return Dot(lhs, rhs) > 0.999999f; }
        public static bool operator !=(Quaternion lhs, Quaternion rhs) { return Dot(lhs, rhs) <= 0.999999f; }

        public override int GetHashCode() { return FloatBits.Of(x) ^ (FloatBits.Of(y) << 2) ^ (FloatBits.Of(z) >> 2) ^ (FloatBits.Of(w) >> 1); }

        public override bool Equals(object other)
        {
            if (!(other is Quaternion))
                return false;
            Quaternion q = (Quaternion)other;
            return x.Equals(q.x) && y.Equals(q.y) && z.Equals(q.z) && w.Equals(q.w);
        }

        public override string ToString() { return TarneString.Format("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w); }
    }
}
