using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Column-major like the native Matrix4x4f: mRC is row R, column C, at index R + C * 4; points
    // are column vectors, the translation is column 3.
    [StructLayout(LayoutKind.Sequential)]
    public struct Matrix4x4
    {
        public float m00, m10, m20, m30;
        public float m01, m11, m21, m31;
        public float m02, m12, m22, m32;
        public float m03, m13, m23, m33;

        // No range check of its own: the linear indexer refuses what falls outside 0 to 15.
        public float this[int row, int column]
        {
            get { return this[row + column * 4]; }
            set { this[row + column * 4] = value; }
        }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                    case 0: return m00;
                    case 1: return m10;
                    case 2: return m20;
                    case 3: return m30;
                    case 4: return m01;
                    case 5: return m11;
                    case 6: return m21;
                    case 7: return m31;
                    case 8: return m02;
                    case 9: return m12;
                    case 10: return m22;
                    case 11: return m32;
                    case 12: return m03;
                    case 13: return m13;
                    case 14: return m23;
                    case 15: return m33;
                    default: throw new IndexOutOfRangeException("Invalid matrix index!");
                }
            }
            set
            {
                switch (index)
                {
                    case 0: m00 = value; break;
                    case 1: m10 = value; break;
                    case 2: m20 = value; break;
                    case 3: m30 = value; break;
                    case 4: m01 = value; break;
                    case 5: m11 = value; break;
                    case 6: m21 = value; break;
                    case 7: m31 = value; break;
                    case 8: m02 = value; break;
                    case 9: m12 = value; break;
                    case 10: m22 = value; break;
                    case 11: m32 = value; break;
                    case 12: m03 = value; break;
                    case 13: m13 = value; break;
                    case 14: m23 = value; break;
                    case 15: m33 = value; break;
                    default: throw new IndexOutOfRangeException("Invalid matrix index!");
                }
            }
        }

        public Vector4 GetColumn(int i)
        {
            switch (i)
            {
                case 0: return new Vector4(m00, m10, m20, m30);
                case 1: return new Vector4(m01, m11, m21, m31);
                case 2: return new Vector4(m02, m12, m22, m32);
                case 3: return new Vector4(m03, m13, m23, m33);
                default: throw new IndexOutOfRangeException("Invalid matrix index!");
            }
        }

        public void SetColumn(int i, Vector4 v)
        {
            switch (i)
            {
                case 0: m00 = v.x; m10 = v.y; m20 = v.z; m30 = v.w; break;
                case 1: m01 = v.x; m11 = v.y; m21 = v.z; m31 = v.w; break;
                case 2: m02 = v.x; m12 = v.y; m22 = v.z; m32 = v.w; break;
                case 3: m03 = v.x; m13 = v.y; m23 = v.z; m33 = v.w; break;
                default: throw new IndexOutOfRangeException("Invalid matrix index!");
            }
        }

        // Divides by w without testing it: a zero w gives infinities or NaNs.
        public Vector3 MultiplyPoint(Vector3 v)
        {
            Vector3 result;
            result.x = m00 * v.x + m01 * v.y + m02 * v.z + m03;
            result.y = m10 * v.x + m11 * v.y + m12 * v.z + m13;
            result.z = m20 * v.x + m21 * v.y + m22 * v.z + m23;
            float w = m30 * v.x + m31 * v.y + m32 * v.z + m33;
            w = 1f / w;
            result.x *= w;
            result.y *= w;
            result.z *= w;
            return result;
        }

        public Vector3 MultiplyPoint3x4(Vector3 v)
        {
            Vector3 result;
            result.x = m00 * v.x + m01 * v.y + m02 * v.z + m03;
            result.y = m10 * v.x + m11 * v.y + m12 * v.z + m13;
            result.z = m20 * v.x + m21 * v.y + m22 * v.z + m23;
            return result;
        }

        public Vector3 MultiplyVector(Vector3 v)
        {
            Vector3 result;
            result.x = m00 * v.x + m01 * v.y + m02 * v.z;
            result.y = m10 * v.x + m11 * v.y + m12 * v.z;
            result.z = m20 * v.x + m21 * v.y + m22 * v.z;
            return result;
        }

        public static Matrix4x4 identity
        {
            get { Matrix4x4 m = new Matrix4x4(); m.m00 = 1f; m.m11 = 1f; m.m22 = 1f; m.m33 = 1f; return m; }
        }

        public static Matrix4x4 zero { get { return new Matrix4x4(); } }

        // A singular matrix inverts to all zeros.
        public Matrix4x4 inverse { get { return Inverse(this); } }
        public static Matrix4x4 Inverse(Matrix4x4 m) { return INTERNAL_CALL_Inverse(ref m); }
        public static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s) { return INTERNAL_CALL_TRS(ref pos, ref q, ref s); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Matrix4x4 INTERNAL_CALL_Inverse(ref Matrix4x4 m);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Matrix4x4 INTERNAL_CALL_TRS(ref Vector3 pos, ref Quaternion q, ref Vector3 s);

        // Field by field, each element summed in the order row-times-column gives, so that results
        // match the indexed formula bit for bit; callers multiply matrices per object per frame.
        public static Matrix4x4 operator *(Matrix4x4 lhs, Matrix4x4 rhs)
        {
            Matrix4x4 result;
            result.m00 = lhs.m00 * rhs.m00 + lhs.m01 * rhs.m10 + lhs.m02 * rhs.m20 + lhs.m03 * rhs.m30;
            result.m01 = lhs.m00 * rhs.m01 + lhs.m01 * rhs.m11 + lhs.m02 * rhs.m21 + lhs.m03 * rhs.m31;
            result.m02 = lhs.m00 * rhs.m02 + lhs.m01 * rhs.m12 + lhs.m02 * rhs.m22 + lhs.m03 * rhs.m32;
            result.m03 = lhs.m00 * rhs.m03 + lhs.m01 * rhs.m13 + lhs.m02 * rhs.m23 + lhs.m03 * rhs.m33;
            result.m10 = lhs.m10 * rhs.m00 + lhs.m11 * rhs.m10 + lhs.m12 * rhs.m20 + lhs.m13 * rhs.m30;
            result.m11 = lhs.m10 * rhs.m01 + lhs.m11 * rhs.m11 + lhs.m12 * rhs.m21 + lhs.m13 * rhs.m31;
            result.m12 = lhs.m10 * rhs.m02 + lhs.m11 * rhs.m12 + lhs.m12 * rhs.m22 + lhs.m13 * rhs.m32;
            result.m13 = lhs.m10 * rhs.m03 + lhs.m11 * rhs.m13 + lhs.m12 * rhs.m23 + lhs.m13 * rhs.m33;
            result.m20 = lhs.m20 * rhs.m00 + lhs.m21 * rhs.m10 + lhs.m22 * rhs.m20 + lhs.m23 * rhs.m30;
            result.m21 = lhs.m20 * rhs.m01 + lhs.m21 * rhs.m11 + lhs.m22 * rhs.m21 + lhs.m23 * rhs.m31;
            result.m22 = lhs.m20 * rhs.m02 + lhs.m21 * rhs.m12 + lhs.m22 * rhs.m22 + lhs.m23 * rhs.m32;
            result.m23 = lhs.m20 * rhs.m03 + lhs.m21 * rhs.m13 + lhs.m22 * rhs.m23 + lhs.m23 * rhs.m33;
            result.m30 = lhs.m30 * rhs.m00 + lhs.m31 * rhs.m10 + lhs.m32 * rhs.m20 + lhs.m33 * rhs.m30;
            result.m31 = lhs.m30 * rhs.m01 + lhs.m31 * rhs.m11 + lhs.m32 * rhs.m21 + lhs.m33 * rhs.m31;
            result.m32 = lhs.m30 * rhs.m02 + lhs.m31 * rhs.m12 + lhs.m32 * rhs.m22 + lhs.m33 * rhs.m32;
            result.m33 = lhs.m30 * rhs.m03 + lhs.m31 * rhs.m13 + lhs.m32 * rhs.m23 + lhs.m33 * rhs.m33;
            return result;
        }

        public override int GetHashCode()
        {
            return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
                   (GetColumn(3).GetHashCode() >> 1);
        }

        public override bool Equals(object other)
        {
            if (!(other is Matrix4x4))
                return false;
            Matrix4x4 m = (Matrix4x4)other;
            return GetColumn(0).Equals(m.GetColumn(0)) && GetColumn(1).Equals(m.GetColumn(1)) &&
                   GetColumn(2).Equals(m.GetColumn(2)) && GetColumn(3).Equals(m.GetColumn(3));
        }

        public override string ToString()
        {
            return TarneString.Format("{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n" +
                                      "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
                                      m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
        }
    }
}
