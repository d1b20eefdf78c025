using System;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Layout of the native Vector4f (also the layout of planes and spheres there).
    [StructLayout(LayoutKind.Sequential)]
    public struct Vector4
    {
        public float x;
        public float y;
        public float z;
        public float w;

        public Vector4(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                    case 0: return x;
                    case 1: return y;
                    case 2: return z;
                    case 3: return w;
                    default: throw new IndexOutOfRangeException("Invalid Vector4 index!");
                }
            }
        }

        public static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
        public static float SqrMagnitude(Vector4 a) { return Dot(a, a); }
        public static Vector4 zero { get { return new Vector4(0f, 0f, 0f, 0f); } }

        public static Vector4 operator +(Vector4 a, Vector4 b) { return new Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
        public static Vector4 operator -(Vector4 a, Vector4 b) { return new Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
        public static Vector4 operator *(Vector4 a, float d) { return new Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
        // The language pairs != with ==; both use the vectors' tolerance.
        public static bool operator ==(Vector4 lhs, Vector4 rhs) { return SqrMagnitude(lhs - rhs) < 9.99999944E-11f; }
        public static bool operator !=(Vector4 lhs, Vector4 rhs) { return SqrMagnitude(lhs - rhs) >= 9.99999944E-11f; }
        public static implicit operator Vector4(Vector3 v) { return new Vector4(v.x, v.y, v.z, 0f); }
        public static implicit operator Vector3(Vector4 v) { return new Vector3(v.x, v.y, v.z); }
        public static implicit operator Vector4(Vector2 v) { return new Vector4(v.x, v.y, 0f, 0f); }

        public override int GetHashCode()
        {
            return FloatBits.Of(x) ^ (FloatBits.Of(y) << 2) ^ (FloatBits.Of(z) >> 2) ^ (FloatBits.Of(w) >> 1);
        }

        public override bool Equals(object other)
        {
            if (!(other is Vector4))
                return false;
            Vector4 v = (Vector4)other;
            return x.Equals(v.x) && y.Equals(v.y) && z.Equals(v.z) && w.Equals(v.w);
        }

        public override string ToString() { return TarneString.Format("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w); }
    }
}
