using TarneEngine;

namespace TarneGame
{
    // Matrices for the aiming pose: columns 0-2 the axes, column 3 the translation.
    public static class MatrixHelpers
    {
        // Maps a's local space into b's.
        public static Matrix4x4 RelativeMatrix(Transform a, Transform b)
        {
            return b.worldToLocalMatrix * a.localToWorldMatrix;
        }

        // The rotation of m's upper 3 x 3 part; each root's argument is clamped at 0 so that a
        // matrix with some scale or rounding still gives a number.
        public static Quaternion RotationFromMatrix(Matrix4x4 m)
        {
            float w = Mathf.Sqrt(Mathf.Max(0f, 1f + m.m00 + m.m11 + m.m22)) / 2f;
            float x = Mathf.Sqrt(Mathf.Max(0f, 1f + m.m00 - m.m11 - m.m22)) / 2f;
            float y = Mathf.Sqrt(Mathf.Max(0f, 1f - m.m00 + m.m11 - m.m22)) / 2f;
            float z = Mathf.Sqrt(Mathf.Max(0f, 1f - m.m00 - m.m11 + m.m22)) / 2f;
            x *= Mathf.Sign(x * (m.m21 - m.m12));
            y *= Mathf.Sign(y * (m.m02 - m.m20));
            z *= Mathf.Sign(z * (m.m10 - m.m01));
            return new Quaternion(x, y, z, w);
        }

        public static Matrix4x4 MatrixFromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 p)
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.SetColumn(0, new Vector4(x.x, x.y, x.z, 0f));
            m.SetColumn(1, new Vector4(y.x, y.y, y.z, 0f));
            m.SetColumn(2, new Vector4(z.x, z.y, z.z, 0f));
            m.SetColumn(3, new Vector4(p.x, p.y, p.z, 0f));
            m[3, 3] = 1f;
            return m;
        }

        public static Matrix4x4 TranslationMatrix(Vector3 p)
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.SetColumn(3, new Vector4(p.x, p.y, p.z, 0f));
            m[3, 3] = 1f;
            return m;
        }
    }
}
