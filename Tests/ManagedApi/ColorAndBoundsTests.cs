using System.Reflection;
using System.Runtime.InteropServices;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    [PureManaged]
    public static class ColorAndBoundsTests
    {
        public static void LayoutsMatchTheNativeTypes()
        {
            Assert.Equal(16, Marshal.SizeOf(typeof(Color)), "Color");
            Assert.Equal(4, Marshal.SizeOf(typeof(Color32)), "Color32");
            Assert.Equal(24, Marshal.SizeOf(typeof(Bounds)), "Bounds");
            Assert.Equal(32, Marshal.SizeOf(typeof(BoneWeight)), "BoneWeight");
            Assert.Equal(16, Marshal.SizeOf(typeof(Rect)), "Rect");
            Assert.Equal(16, Marshal.SizeOf(typeof(Plane)), "Plane");
            Assert.Equal(24, Marshal.SizeOf(typeof(Ray)), "Ray");
            Assert.Equal(16, Marshal.SizeOf(typeof(Keyframe)), "Keyframe");
            Assert.Equal(64, Marshal.SizeOf(typeof(Matrix4x4)), "Matrix4x4");
            Assert.Equal(16, Marshal.SizeOf(typeof(Vector4)), "Vector4");
            Assert.Equal(12, (int)Marshal.OffsetOf(typeof(Bounds), "m_Extents"), "extents after the centre");
            Assert.Equal(16, (int)Marshal.OffsetOf(typeof(BoneWeight), "m_BoneIndex0"), "indices after the weights");
        }

        public static void ColorDefaultsAlphaAndLerpClamps()
        {
            Assert.Exactly(1f, new Color(0.2f, 0.4f, 0.6f).a, "alpha");
            Color a = Color.red, b = Color.blue;
            Assert.Equal(a, Color.Lerp(a, b, -1f), "t below 0");
            Assert.Equal(b, Color.Lerp(a, b, 2f), "t above 1");
            Assert.Equal(new Color(0.5f, 0f, 0.5f, 1f), Color.Lerp(a, b, 0.5f), "half way");
            Assert.Equal(new Color(0.5f, 1f, 1.5f, 2f), new Color(0.25f, 0.5f, 0.75f, 1f) * 2f, "scaled");
            Assert.Exactly(235f / 255f, Color.yellow.g, "yellow green");
            Assert.Exactly(4f / 255f, Color.yellow.b, "yellow blue");
            Assert.Equal(new Color(0f, 0f, 0f, 0f), Color.clear, "clear");
            Assert.Equal(new Vector4(0.5f, 0.5f, 0.5f, 1f).GetHashCode(), Color.grey.GetHashCode(), "hash of the Vector4");
            Assert.True(!Color.white.Equals(new Vector4(1f, 1f, 1f, 1f)), "Equals needs a Color");
        }

        public static void ByteConversionClampsThenTruncates()
        {
            Color32 bytes = new Color(1.5f, -0.5f, 0.5f, 1f);
            Assert.Equal(255, (int)bytes.r, "r");
            Assert.Equal(0, (int)bytes.g, "g");
            Assert.Equal(127, (int)bytes.b, "0.5 becomes 127");
            Assert.Equal(255, (int)bytes.a, "a");
            Color back = new Color32(255, 0, 128, 255);
            Assert.Equal(new Color(1f, 0f, 128f / 255f, 1f), back, "bytes divided by 255");
            Assert.Near(0.50196f, back.b, 1e-5f, "128 / 255");
        }

        public static void BoundsMinMaxAndEncapsulate()
        {
            Bounds box = new Bounds(Vector3.zero, new Vector3(2f, 4f, 6f));
            Assert.Equal(new Vector3(1f, 2f, 3f), box.extents, "extents");
            Assert.Equal(new Vector3(-1f, -2f, -3f), box.min, "min");
            Assert.Equal(new Vector3(1f, 2f, 3f), box.max, "max");
            Assert.Equal(new Vector3(2f, 4f, 6f), box.size, "size");
            box.min = new Vector3(-3f, -2f, -3f);
            Assert.Equal(new Vector3(-1f, 0f, 0f), box.center, "centre after setting min");
            Assert.Equal(new Vector3(2f, 2f, 3f), box.extents, "extents after setting min");

            Bounds before = box;
            box.Encapsulate(new Vector3(0f, 1f, 2f));
            Assert.True(before.Equals(box), "a point inside changes nothing");
            box.Encapsulate(new Vector3(5f, 0f, 0f));
            Assert.Equal(new Vector3(-3f, -2f, -3f), box.min, "min kept");
            Assert.Equal(new Vector3(5f, 2f, 3f), box.max, "only x grew");

            Bounds other = new Bounds(new Vector3(10f, 0f, 0f), new Vector3(2f, 2f, 2f));
            box.Encapsulate(other);
            Assert.Equal(new Vector3(11f, 2f, 3f), box.max, "box encapsulated");
        }

        public static void BoundsIntersectWhenTouching()
        {
            Bounds a = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            Assert.True(a.Intersects(new Bounds(new Vector3(2f, 0f, 0f), new Vector3(2f, 2f, 2f))), "shared face");
            Assert.True(!a.Intersects(new Bounds(new Vector3(0f, 2.5f, 0f), new Vector3(2f, 2f, 2f))), "apart on y");
            Assert.True(!a.Intersects(new Bounds(new Vector3(float.NaN, 0f, 0f), Vector3.one)), "NaN");
            Assert.Equal(a.center.GetHashCode() ^ (a.extents.GetHashCode() << 2), a.GetHashCode(), "hash");
        }

        private static BoneWeight MakeBoneWeight(float[] weights, int[] indices)
        {
            object boxed = new BoneWeight();
            for (int i = 0; i < 4; i++)
            {
                typeof(BoneWeight).GetField("m_Weight" + i, BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, weights[i]);
                typeof(BoneWeight).GetField("m_BoneIndex" + i, BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, indices[i]);
            }
            return (BoneWeight)boxed;
        }

        public static void BoneWeightHashAndEquality()
        {
            BoneWeight weight = MakeBoneWeight(new[] { 1f, 0f, 0f, 0f }, new[] { 1, 8, 16, 2 });
            int expected = 1 ^ (8 << 2) ^ (16 >> 2) ^ (2 >> 1) ^ (0x3F800000 << 5);
            Assert.Equal(expected, weight.GetHashCode(), "hash");
            Assert.Equal(8, weight.boneIndex1, "getter");
            Assert.True(weight.Equals(MakeBoneWeight(new[] { 1f, 0f, 0f, 0f }, new[] { 1, 8, 16, 2 })), "equal");
            Assert.True(!weight.Equals(MakeBoneWeight(new[] { 1f, 0f, 0f, 0f }, new[] { 1, 8, 16, 3 })), "index differs");
            Assert.True(!weight.Equals(MakeBoneWeight(new[] { 0.5f, 0.5f, 0f, 0f }, new[] { 1, 8, 16, 2 })), "weights differ");
            Assert.True(MakeBoneWeight(new[] { float.NaN, 0f, 0f, 0f }, new[] { 0, 0, 0, 0 }).Equals(MakeBoneWeight(new[] { float.NaN, 0f, 0f, 0f }, new[] { 0, 0, 0, 0 })), "NaN weights equal");
        }
    }
}
