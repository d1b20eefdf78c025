using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Layout of the native Vector3f.
    [StructLayout(LayoutKind.Sequential)]
    public struct Vector3
    {
        public const float kEpsilon = 1e-05f;
        public float x;
        public float y;
        public float z;

        public Vector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
        public Vector3(float x, float y) { this.x = x; this.y = y; z = 0f; }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                    case 0: return x;
                    case 1: return y;
                    case 2: return z;
                    default: throw new IndexOutOfRangeException("Invalid Vector3 index!");
                }
            }
        }

        public static Vector3 Lerp(Vector3 from, Vector3 to, float t)
        {
            t = Mathf.Clamp01(t);
            return new Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
        }

        // Lands on target exactly when it is within reach; a negative delta moves away from it.
        public static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
        {
            Vector3 toTarget = target - current;
            float distance = toTarget.magnitude;
            if (maxDistanceDelta >= distance || distance == 0f)
                return target;
            return current + toTarget / distance * maxDistanceDelta;
        }

        public static Vector3 Slerp(Vector3 from, Vector3 to, float t) { return INTERNAL_CALL_Slerp(ref from, ref to, t); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_Slerp(ref Vector3 from, ref Vector3 to, float t);

        public static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta)
        {
            return INTERNAL_CALL_RotateTowards(ref current, ref target, maxRadiansDelta, maxMagnitudeDelta);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_RotateTowards(ref Vector3 current, ref Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);

        public static Vector3 Scale(Vector3 a, Vector3 b) { return new Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
        public void Scale(Vector3 scale) { x *= scale.x; y *= scale.y; z *= scale.z; }

        public static Vector3 Cross(Vector3 lhs, Vector3 rhs)
        {
            return new Vector3(lhs.y * rhs.z - lhs.z * rhs.y, lhs.z * rhs.x - lhs.x * rhs.z, lhs.x * rhs.y - lhs.y * rhs.x);
        }

        public static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) { return -2f * Dot(inNormal, inDirection) * inNormal + inDirection; }

        public static Vector3 Normalize(Vector3 value)
        {
            float m = Magnitude(value);
            return m > kEpsilon ? value / m : zero;
        }

        public void Normalize() { this = Normalize(this); }
        public Vector3 normalized { get { return Normalize(this); } }
        public static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

        // Below the smallest normal float the normal counts as zero.
        public static Vector3 Project(Vector3 vector, Vector3 onNormal)
        {
            float sqrLength = Dot(onNormal, onNormal);
            if (sqrLength < 1.17549435E-38f)
                return zero;
            return onNormal * Dot(vector, onNormal) / sqrLength;
        }

        public static float Angle(Vector3 from, Vector3 to)
        {
            return Mathf.Acos(Mathf.Clamp(Dot(from.normalized, to.normalized), -1f, 1f)) * 57.29578f;
        }

        public static float Distance(Vector3 a, Vector3 b)
        {
            Vector3 d = a - b;
            return Mathf.Sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }

        public static Vector3 ClampMagnitude(Vector3 vector, float maxLength)
        {
            return vector.sqrMagnitude > maxLength * maxLength ? vector.normalized * maxLength : vector;
        }

        public static float Magnitude(Vector3 a) { return Mathf.Sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
        public float magnitude { get { return Mathf.Sqrt(x * x + y * y + z * z); } }
        public static float SqrMagnitude(Vector3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
        public float sqrMagnitude { get { return x * x + y * y + z * z; } }
        public static Vector3 Min(Vector3 a, Vector3 b) { return new Vector3(Mathf.Min(a.x, b.x), Mathf.Min(a.y, b.y), Mathf.Min(a.z, b.z)); }
        public static Vector3 Max(Vector3 a, Vector3 b) { return new Vector3(Mathf.Max(a.x, b.x), Mathf.Max(a.y, b.y), Mathf.Max(a.z, b.z)); }

        public static Vector3 zero { get { return new Vector3(0f, 0f, 0f); } }
        public static Vector3 one { get { return new Vector3(1f, 1f, 1f); } }
        public static Vector3 forward { get { return new Vector3(0f, 0f, 1f); } }
        public static Vector3 back { get { return new Vector3(0f, 0f, -1f); } }
        public static Vector3 up { get { return new Vector3(0f, 1f, 0f); } }
        public static Vector3 down { get { return new Vector3(0f, -1f, 0f); } }
        public static Vector3 left { get { return new Vector3(-1f, 0f, 0f); } }
        public static Vector3 right { get { return new Vector3(1f, 0f, 0f); } }

        public static Vector3 operator +(Vector3 a, Vector3 b) { return new Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
        public static Vector3 operator -(Vector3 a, Vector3 b) { return new Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
        public static Vector3 operator -(Vector3 a) { return new Vector3(-a.x, -a.y, -a.z); }
        public static Vector3 operator *(Vector3 a, float d) { return new Vector3(a.x * d, a.y * d, a.z * d); }
        public static Vector3 operator *(float d, Vector3 a) { return new Vector3(a.x * d, a.y * d, a.z * d); }
        public static Vector3 operator /(Vector3 a, float d) { return new Vector3(a.x / d, a.y / d, a.z / d); }
        public static bool operator ==(Vector3 lhs, Vector3 rhs) { return SqrMagnitude(lhs - rhs) < 9.99999944E-11f; }
        public static bool operator !=(Vector3 lhs, Vector3 rhs) { return SqrMagnitude(lhs - rhs) >= 9.99999944E-11f; }

        public override int GetHashCode() { return FloatBits.Of(x) ^ (FloatBits.Of(y) << 2) ^ (FloatBits.Of(z) >> 2); }

        public override bool Equals(object other)
        {
            if (!(other is Vector3))
                return false;
            Vector3 v = (Vector3)other;
            return x.Equals(v.x) && y.Equals(v.y) && z.Equals(v.z);
        }

        public override string ToString() { return TarneString.Format("({0:F1}, {1:F1}, {2:F1})", x, y, z); }
    }
}
