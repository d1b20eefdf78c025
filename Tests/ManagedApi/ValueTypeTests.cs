using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Pure managed members: these also run under plain mono, where any internal call would fail.
    [PureManaged]
    public static class ValueTypeTests
    {
        public static void VectorEqualityUsesTolerance()
        {
            Assert.True(new Vector3(1f, 2f, 3f) == new Vector3(1f, 2f, 3.000001f), "within tolerance");
            Assert.True(new Vector3(1f, 2f, 3f) != new Vector3(1f, 2f, 3.001f), "outside tolerance");
            Vector3 nan = new Vector3(float.NaN, 0f, 0f), other = nan;
            Assert.True(!(nan == other) && !(nan != other), "NaN makes both operators false");
            Assert.True(nan.Equals(other), "Equals counts two NaNs equal");
            Assert.True(new Vector2(0f, 0f).Equals(new Vector2(-0f, 0f)), "0 equals -0");
        }

        public static void NormalizeOfTinyVectorIsZero()
        {
            Assert.Equal(Vector3.zero, new Vector3(1e-6f, 0f, 0f).normalized, "tiny vector");
            Assert.Equal(new Vector3(0f, 1f, 0f), new Vector3(0f, 5f, 0f).normalized, "unit result");
            Assert.Equal(Vector2.zero, new Vector2(1e-6f, 0f).normalized, "tiny 2D vector");
        }

        public static void LerpClampsT()
        {
            Vector3 a = Vector3.zero, b = new Vector3(2f, 4f, 6f);
            Assert.Equal(b, Vector3.Lerp(a, b, 2f), "t above 1");
            Assert.Equal(a, Vector3.Lerp(a, b, -1f), "t below 0");
            Assert.Equal(new Vector3(1f, 2f, 3f), Vector3.Lerp(a, b, 0.5f), "half way");
        }

        public static void IndexerRejectsOutOfRange()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            Assert.Equal(3f, v[2], "z by index");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = v[3]; }, "index 3");
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = new Vector2(1f, 2f)[-1]; }, "index -1");
        }

        public static void HashCombinesFieldBits()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            int expected = 1f.GetHashCode() ^ (2f.GetHashCode() << 2) ^ (3f.GetHashCode() >> 2);
            Assert.Equal(expected, v.GetHashCode(), "hash");
        }

        public static void CrossAndAngle()
        {
            Assert.Equal(Vector3.forward, Vector3.Cross(Vector3.right, Vector3.up), "right x up");
            Assert.True(Mathf.Abs(Vector3.Angle(Vector3.right, Vector3.up) - 90f) < 1e-4f, "right angle");
            Assert.Equal(new Vector3(3f, 0f, 0f), Vector3.ClampMagnitude(new Vector3(10f, 0f, 0f), 3f), "clamped");
        }

        public static void NativeObjectReferenceComparesByPointer()
        {
            NativeObjectReference empty = new NativeObjectReference();
            Assert.True(empty == null, "zero pointer equals null");
            Assert.True(!empty, "zero pointer converts to false");
            NativeObjectReference a = new NativeObjectReference(), b = new NativeObjectReference();
            System.Reflection.FieldInfo pointer = typeof(NativeObjectReference).GetField("m_Ptr", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);
            pointer.SetValue(a, new IntPtr(0x1230));
            pointer.SetValue(b, new IntPtr(0x1230));
            Assert.True(a == b && a.Equals(b) && !ReferenceEquals(a, b), "two handles of one pointer are equal");
            Assert.True(a && a != null, "a non-zero pointer exists");
        }

        public static void TarneExceptionCarriesNullReferenceResult()
        {
            Assert.Equal(unchecked((int)0x80004003), new TarneException("x").HResult, "HResult");
        }

        public static void TarneStringFormatsLikeTheClassLibrary()
        {
            Assert.Equal("a 1", TarneString.Format("{0} {1}", "a", 1), "format");
            Assert.Throws<FormatException>(() => TarneString.Format("{1}", "a"), "missing argument");
        }

        public static void PostprocessTurnsRuntimeLocationsIntoEngineForm()
        {
            StackTraceUtility.SetProjectFolder("/project/");
            string trace = "  at Game.Player.Jump (int height) [0x0000b] in /project/Scripts/Player.cs:42 \n";
            Assert.Equal("Game.Player.Jump (int height) (at Scripts/Player.cs:42)\n", StackTraceUtility.PostprocessStacktrace(trace, true), "processed");
            Assert.Equal("", StackTraceUtility.PostprocessStacktrace("", true), "empty");
        }
    }
}
