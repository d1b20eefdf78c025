using System;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Layout of the native Vector2f.
    [StructLayout(LayoutKind.Sequential)]
    public struct Vector2
    {
        public const float kEpsilon = 1e-05f;
        public float x;
        public float y;

        public Vector2(float x, float y) { this.x = x; this.y = y; }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                    case 0: return x;
                    case 1: return y;
                    default: throw new IndexOutOfRangeException("Invalid Vector2 index!");
                }
            }
        }

        public static Vector2 Lerp(Vector2 a, Vector2 b, float t)
        {
            t = Mathf.Clamp01(t);
            return new Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }

        public static Vector2 Scale(Vector2 a, Vector2 b) { return new Vector2(a.x * b.x, a.y * b.y); }

        public void Normalize()
        {
            float m = magnitude;
            this = m > kEpsilon ? this / m : zero;
        }

        public Vector2 normalized { get { Vector2 v = this; v.Normalize(); return v; } }
        public float magnitude { get { return Mathf.Sqrt(x * x + y * y); } }
        public float sqrMagnitude { get { return x * x + y * y; } }
        public static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude; }
        public static float SqrMagnitude(Vector2 a) { return a.x * a.x + a.y * a.y; }
        public static Vector2 zero { get { return new Vector2(0f, 0f); } }
        public static Vector2 one { get { return new Vector2(1f, 1f); } }

        public static Vector2 operator +(Vector2 a, Vector2 b) { return new Vector2(a.x + b.x, a.y + b.y); }
        public static Vector2 operator -(Vector2 a, Vector2 b) { return new Vector2(a.x - b.x, a.y - b.y); }
        public static Vector2 operator -(Vector2 a) { return new Vector2(-a.x, -a.y); }
        public static Vector2 operator *(Vector2 a, float d) { return new Vector2(a.x * d, a.y * d); }
        public static Vector2 operator /(Vector2 a, float d) { return new Vector2(a.x / d, a.y / d); }
        public static bool operator ==(Vector2 lhs, Vector2 rhs) { return SqrMagnitude(lhs - rhs) < 9.99999944E-11f; }
        public static bool operator !=(Vector2 lhs, Vector2 rhs) { return SqrMagnitude(lhs - rhs) >= 9.99999944E-11f; }
        public static implicit operator Vector2(Vector3 v) { return new Vector2(v.x, v.y); }
        public static implicit operator Vector3(Vector2 v) { return new Vector3(v.x, v.y, 0f); }

        public override int GetHashCode() { return FloatBits.Of(x) ^ (FloatBits.Of(y) << 2); }

        public override bool Equals(object other)
        {
            if (!(other is Vector2))
                return false;
            Vector2 v = (Vector2)other;
            return x.Equals(v.x) && y.Equals(v.y);
        }

        public override string ToString() { return TarneString.Format("({0:F1}, {1:F1})", x, y); }
    }
}
