using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Column-major: mRC is row R, column C; fields lie column after column as native code expects.
    [StructLayout(LayoutKind.Sequential)]
    public struct Matrix4x4
    {
        public float m00, m10, m20, m30;
        public float m01, m11, m21, m31;
        public float m02, m12, m22, m32;
        public float m03, m13, m23, m33;

        public static Matrix4x4 identity
        {
            get { Matrix4x4 m = new Matrix4x4(); m.m00 = 1f; m.m11 = 1f; m.m22 = 1f; m.m33 = 1f; return m; }
        }

        public static Matrix4x4 zero { get { return new Matrix4x4(); } }

        public Matrix4x4 inverse { get { return Inverse(this); } }
        public static Matrix4x4 Inverse(Matrix4x4 m) { return INTERNAL_CALL_Inverse(ref m); }
        public static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s) { return INTERNAL_CALL_TRS(ref pos, ref q, ref s); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Matrix4x4 INTERNAL_CALL_Inverse(ref Matrix4x4 m);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Matrix4x4 INTERNAL_CALL_TRS(ref Vector3 pos, ref Quaternion q, ref Vector3 s);
    }
}
