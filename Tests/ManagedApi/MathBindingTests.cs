using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The math members bound to the engine: arguments by reference, results by value.
    public static class MathBindingTests
    {
        private static readonly Quaternion kQuarterY = new Quaternion(0f, 0.70710677f, 0f, 0.70710677f);

        public static void AngleAxisBuildsFromDegrees()
        {
            Assert.Near(kQuarterY, Quaternion.AngleAxis(90f, Vector3.up), 1e-6f, "quarter turn");
            Assert.True(Quaternion.AngleAxis(90f, new Vector3(0f, 4f, 0f)).Equals(Quaternion.AngleAxis(90f, Vector3.up)), "the axis length does not matter");
            Assert.True(Quaternion.AngleAxis(123f, Vector3.zero).Equals(Quaternion.identity), "zero axis");
            Assert.Near(-1f, Quaternion.AngleAxis(360f, Vector3.up).w, 1e-6f, "a full turn keeps w = -1");
        }

        public static void DirectionRotations()
        {
            Assert.Near(kQuarterY, Quaternion.FromToRotation(Vector3.forward, Vector3.right), 1e-6f, "forward onto right");
            Assert.True(Quaternion.FromToRotation(Vector3.zero, Vector3.right).Equals(Quaternion.identity), "zero from");
            Assert.Near(kQuarterY, Quaternion.LookRotation(Vector3.right), 1e-6f, "look right");
            Assert.True(Quaternion.LookRotation(Vector3.zero).Equals(Quaternion.identity), "zero forward");
            Assert.Near(Vector3.up, Quaternion.LookRotation(Vector3.up) * Vector3.forward, 1e-6f, "forward parallel to up still turns forward onto it");
        }

        public static void InterpolationsClampT()
        {
            Quaternion a = Quaternion.identity, b = kQuarterY;
            Assert.True(Quaternion.Slerp(a, b, 2f).Equals(Quaternion.Slerp(a, b, 1f)), "Slerp above 1");
            Assert.True(Quaternion.Slerp(a, b, -1f).Equals(Quaternion.Slerp(a, b, 0f)), "Slerp below 0");
            Assert.True(Quaternion.Lerp(a, b, 2f).Equals(Quaternion.Lerp(a, b, 1f)), "Lerp above 1");
            Assert.True(Quaternion.Lerp(a, b, -1f).Equals(Quaternion.Lerp(a, b, 0f)), "Lerp below 0");
            Assert.Near(Quaternion.AngleAxis(45f, Vector3.up), Quaternion.Slerp(a, b, 0.5f), 1e-6f, "Slerp half way");
            Quaternion minusB = new Quaternion(-b.x, -b.y, -b.z, -b.w);
            Assert.Near(Quaternion.Lerp(a, b, 0.5f), Quaternion.Lerp(a, minusB, 0.5f), 1e-6f, "Lerp takes the shorter arc");
            Vector3 v = Vector3.Slerp(Vector3.right, new Vector3(0f, 0f, 2f), 3f);
            Assert.Near(new Vector3(0f, 0f, 2f), v, 1e-6f, "Vector3.Slerp clamps and interpolates the length");
            Assert.Near(new Vector3(0f, 0f, 1f), Vector3.RotateTowards(Vector3.right, Vector3.forward, 10f, 0f), 1e-6f, "RotateTowards");
        }

        public static void InverseIsTheConjugate()
        {
            Quaternion q = new Quaternion(1f, 2f, 3f, 4f);
            Assert.True(Quaternion.Inverse(q).Equals(new Quaternion(-1f, -2f, -3f, 4f)), "conjugate of a non-unit quaternion");
        }

        public static void EulerAnglesRoundTrip()
        {
            Quaternion q = Quaternion.Euler(30f, 60f, 10f);
            Vector3 euler = q.eulerAngles;
            Assert.Near(new Vector3(30f, 60f, 10f), euler, 1e-3f, "degrees");
            Assert.Near(q, Quaternion.Euler(euler), 1e-6f, "Vector3 form");
            Assert.Near(kQuarterY, Quaternion.EulerRadians(0f, Mathf.PI / 2f, 0f), 1e-6f, "radians");
            Assert.Near(new Vector3(30f, 60f, 10f), new Quaternion(q.x * 3f, q.y * 3f, q.z * 3f, q.w * 3f).eulerAngles, 1e-3f, "normalised first");
            Assert.Near(Vector3.zero, new Quaternion(0f, 0f, 0f, 0f).eulerAngles, 1e-3f, "a zero quaternion reads as the identity");
        }

        public static void MatrixInverseAndComposition()
        {
            Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), kQuarterY, new Vector3(2f, 2f, 2f));
            Assert.Near(new Vector3(1f, 2f, 1f), trs.MultiplyPoint3x4(Vector3.right), 1e-5f, "scale, rotate, then move");
            Assert.Exactly(1f, trs.m33, "bottom row");
            Matrix4x4 back = trs.inverse * trs;
            for (int i = 0; i < 16; i++)
                Assert.Near(Matrix4x4.identity[i], back[i], 1e-5f, "inverse times matrix, element " + i);
            Assert.True(Matrix4x4.Inverse(Matrix4x4.zero).Equals(Matrix4x4.zero), "the zero matrix inverts to zero");
        }
    }
}
