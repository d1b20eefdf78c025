using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The members computed on the managed side; the bound ones are in MathBindingTests.
    [PureManaged]
    public static class QuaternionAndMatrixTests
    {
        public static void EqualityComparesTheDotProduct()
        {
            Quaternion q = new Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
            Quaternion minus = new Quaternion(-0.5f, -0.5f, -0.5f, -0.5f);
            Assert.True(!(q == minus) && q != minus, "q and -q differ by ==, dot -1");
            Quaternion flipped = new Quaternion(0f, 0f, 0f, -1f);
            Assert.True(!(Quaternion.identity == flipped), "identity and its negation, dot -1");
            Quaternion same = q;
            Assert.True(q == same && !q.Equals(minus), "Equals compares components");
            Quaternion nan = new Quaternion(float.NaN, 0f, 0f, 1f), nanCopy = nan;
            Assert.True(!(nan == nanCopy) && !(nan != nanCopy), "NaN makes both false");
            Assert.True(nan.Equals(nan), "Equals counts NaN equal");
            // Dot exactly 0.999999 in single precision.
            Quaternion a = new Quaternion(0f, 0f, 0f, 1f), b = new Quaternion(0f, 0f, 0f, 0.999999f);
            Assert.True(!(a == b) && a != b, "at the threshold");
        }

        public static void AngleUsesTheAbsoluteDot()
        {
            // A half turn about y: its components make the dot product exactly 1.
            Quaternion q = new Quaternion(0f, 1f, 0f, 0f);
            Quaternion minus = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            Assert.Exactly(0f, Quaternion.Angle(q, q), "same rotation");
            Assert.Exactly(0f, Quaternion.Angle(q, minus), "q and -q");
            Assert.Near(180f, Quaternion.Angle(Quaternion.identity, q), 1e-3f, "half turn");
            Quaternion quarter = new Quaternion(0f, 0.70710677f, 0f, 0.70710677f);
            Assert.Near(90f, Quaternion.Angle(Quaternion.identity, quarter), 1e-3f, "quarter turn");
        }

        public static void ProductsAndRotationOfVectors()
        {
            Quaternion quarterY = new Quaternion(0f, 0.70710677f, 0f, 0.70710677f);
            Assert.Near(new Vector3(0f, 0f, -1f), quarterY * Vector3.right, 1e-6f, "x turned about y");
            Quaternion half = quarterY * quarterY;
            Assert.Near(new Quaternion(0f, 1f, 0f, 0f), half, 1e-6f, "two quarter turns");
            Assert.Equal(new Vector3(1f, 2f, 3f), Quaternion.identity * new Vector3(1f, 2f, 3f), "identity");
            int expected = (0x3F800000 >> 1);
            Assert.Equal(expected, Quaternion.identity.GetHashCode(), "hash");
        }

        public static void MatrixElementsAreColumnMajor()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; i++)
                m[i] = i;
            Assert.Exactly(9f, m[1, 2], "row 1, column 2 is index 9");
            Assert.Exactly(9f, m.m12, "field m12");
            Assert.Equal(new Vector4(12f, 13f, 14f, 15f), m.GetColumn(3), "column 3");
            m.SetColumn(0, new Vector4(-1f, -2f, -3f, -4f));
            Assert.Exactly(-3f, m[2], "SetColumn");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[16]; }, "index 16");
            Assert.Throws<IndexOutOfRangeException>(() => { m[-1] = 0f; }, "index -1");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[0, 4]; }, "column 4");
        }

        public static void ProductsAndPointTransforms()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; i++)
                m[i] = i + 1;
            Assert.True((Matrix4x4.identity * m).Equals(m), "identity on the left");
            Assert.True((m * Matrix4x4.identity).Equals(m), "identity on the right");
            Matrix4x4 product = m * m;
            Assert.Exactly(1f * 1f + 5f * 2f + 9f * 3f + 13f * 4f, product[0, 0], "row 0 times column 0");
            // Every element as row times column summed left to right, to the bit.
            Matrix4x4 a = new Matrix4x4(), b = new Matrix4x4();
            for (int i = 0; i < 16; i++)
            {
                a[i] = (float)Math.Sin(i + 1) * 3.3f;
                b[i] = 1f / (i - 6.5f) + 0.1f * i;
            }
            Matrix4x4 ab = a * b;
            for (int r = 0; r < 4; r++)
                for (int c = 0; c < 4; c++)
                {
                    float expected = a[r, 0] * b[0, c] + a[r, 1] * b[1, c] + a[r, 2] * b[2, c] + a[r, 3] * b[3, c];
                    Assert.Exactly(expected, ab[r, c], "element " + r + ", " + c);
                }

            Vector3 p = new Vector3(1f, 2f, 3f);
            Assert.Equal(p, Matrix4x4.identity.MultiplyPoint(p), "identity point");
            Matrix4x4 move = Matrix4x4.identity;
            move.m03 = 10f;
            move.m33 = 2f;
            Assert.Equal(new Vector3(5.5f, 1f, 1.5f), move.MultiplyPoint(p), "projective divide");
            Assert.Equal(new Vector3(11f, 2f, 3f), move.MultiplyPoint3x4(p), "affine");
            Assert.Equal(p, move.MultiplyVector(p), "no translation for vectors");
            Matrix4x4 flat = Matrix4x4.identity;
            flat.m33 = 0f;
            Assert.True(float.IsInfinity(flat.MultiplyPoint(p).x), "zero w");
        }

        public static void MatrixEqualityAndHashWorkByColumns()
        {
            Matrix4x4 m = Matrix4x4.identity;
            int expected = m.GetColumn(0).GetHashCode() ^ (m.GetColumn(1).GetHashCode() << 2) ^
                           (m.GetColumn(2).GetHashCode() >> 2) ^ (m.GetColumn(3).GetHashCode() >> 1);
            Assert.Equal(expected, m.GetHashCode(), "hash");
            Matrix4x4 n = m;
            n.m30 = float.NaN;
            Matrix4x4 o = n;
            Assert.True(n.Equals(o), "NaN equal to NaN");
            Assert.True(!m.Equals(n), "one element differs");
        }
    }
}
