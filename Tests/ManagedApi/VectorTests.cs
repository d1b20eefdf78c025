using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    [PureManaged]
    public static class VectorTests
    {
        public static void EqualityToleranceIsExclusive()
        {
            Assert.True(!(Vector3.zero == new Vector3(0.00001f, 0f, 0f)), "the squared distance equal to the tolerance is not below it");
            Assert.True(Vector3.zero != new Vector3(0.00001f, 0f, 0f), "and != holds");
            Vector4 nan = new Vector4(float.NaN, 0f, 0f, 0f), copy = nan;
            Assert.True(!(nan != copy), "NaN makes != false for Vector4");
            Assert.True(nan.Equals(nan), "Equals counts two NaNs equal");
            Assert.True(!Vector3.zero.Equals(Vector2.zero), "Equals needs the same vector type");
        }

        public static void NormalisationThresholdIsOneHundredThousandth()
        {
            Assert.Equal(Vector3.zero, new Vector3(0.000005f, 0f, 0f).normalized, "below the threshold");
            Assert.Equal(new Vector3(1f, 0f, 0f), new Vector3(0.00002f, 0f, 0f).normalized, "above the threshold");
            Assert.Equal(Vector3.zero, new Vector3(float.NaN, 0f, 0f).normalized, "NaN length");
            Vector3 v = new Vector3(0f, 0f, 3f);
            v.Normalize();
            Assert.Equal(Vector3.forward, v, "in place");
            Assert.Equal(new Vector2(0f, 1f), new Vector2(0f, 0.5f).normalized, "Vector2");
        }

        public static void MoveTowardsLandsExactlyOnTheTarget()
        {
            Vector3 target = new Vector3(0.1f, 0.2f, 0.3f);
            Assert.True(Vector3.MoveTowards(target, target, 1f).Equals(target), "current equal to target");
            Vector3 from = new Vector3(0.1f, 0.2f, 4.3f);
            Assert.True(Vector3.MoveTowards(from, target, (target - from).magnitude).Equals(target), "delta equal to the distance");
            Assert.Equal(new Vector3(0f, 0f, 1f), Vector3.MoveTowards(Vector3.zero, new Vector3(0f, 0f, 10f), 1f), "one step");
            Vector3 away = Vector3.MoveTowards(new Vector3(1f, 0f, 0f), new Vector3(5f, 0f, 0f), -1f);
            Assert.True(Vector3.Distance(away, new Vector3(5f, 0f, 0f)) > 4f, "negative delta moves away");
        }

        public static void ProjectReflectAndClampMagnitude()
        {
            Assert.Equal(Vector3.zero, Vector3.Project(new Vector3(1f, 2f, 3f), Vector3.zero), "onto zero");
            Assert.Equal(new Vector3(0f, 2f, 0f), Vector3.Project(new Vector3(1f, 2f, 3f), new Vector3(0f, 5f, 0f)), "onto an axis");
            Assert.Equal(new Vector3(1f, 1f, 0f), Vector3.Reflect(new Vector3(1f, -1f, 0f), Vector3.up), "Reflect");
            Assert.True(Vector3.ClampMagnitude(new Vector3(3f, 4f, 0f), 5f).Equals(new Vector3(3f, 4f, 0f)), "unchanged at the limit");
            Assert.Near(new Vector3(0.6f, 0.8f, 0f), Vector3.ClampMagnitude(new Vector3(3f, 4f, 0f), 1f), 1e-6f, "clamped");
            Assert.Exactly(90f, Vector3.Angle(Vector3.zero, Vector3.up), "angle with a zero vector");
        }

        public static void ConversionsDropAndFillComponents()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            Vector2 flat = v;
            Vector3 back = flat;
            Assert.Equal(new Vector3(1f, 2f, 0f), back, "Vector3 to Vector2 and back");
            Vector3 fromFour = new Vector4(1f, 2f, 3f, 4f);
            Assert.Equal(v, fromFour, "Vector4 to Vector3");
            Vector4 fromTwo = new Vector2(1f, 2f);
            Assert.Equal(new Vector4(1f, 2f, 0f, 0f), fromTwo, "Vector2 to Vector4");
            Vector4 fromThree = v;
            Assert.Equal(new Vector4(1f, 2f, 3f, 0f), fromThree, "Vector3 to Vector4");
        }

        public static void HashCodesCombineRawBits()
        {
            Assert.Equal(0, Vector3.zero.GetHashCode(), "zero");
            Assert.Equal(0x3F800000, new Vector3(1f, 0f, 0f).GetHashCode(), "(1, 0, 0)");
            Assert.Equal(unchecked((int)0x80000000), new Vector3(-0f, 0f, 0f).GetHashCode(), "-0 keeps its sign bit");
            Assert.Equal(0x3F800000 << 2, new Vector2(0f, 1f).GetHashCode(), "Vector2 shifts y left");
            Assert.Equal((0x3F800000 >> 2) ^ (0x40000000 >> 1), new Vector4(0f, 0f, 1f, 2f).GetHashCode(), "Vector4 shifts z and w right");
            Assert.Equal(unchecked((int)0x80000000) >> 2, new Vector3(0f, 0f, -0f).GetHashCode(), "the right shift is arithmetic");
        }

        public static void IndexersRejectEveryOtherIndex()
        {
            Vector4 v = new Vector4(1f, 2f, 3f, 4f);
            Assert.Exactly(4f, v[3], "w by index");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = v[4]; }, "Vector4 index 4");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = v[-1]; }, "Vector4 index -1");
        }

        public static void Vector4Arithmetic()
        {
            Vector4 a = new Vector4(1f, 2f, 3f, 4f);
            Assert.Exactly(30f, Vector4.SqrMagnitude(a), "SqrMagnitude");
            Assert.Equal(new Vector4(2f, 4f, 6f, 8f), a * 2f, "scale");
            Assert.Equal(Vector4.zero, a - a, "difference");
            Assert.Equal("(1.0, 2.0, 3.0, 4.0)", a.ToString(), "ToString");
        }
    }
}
