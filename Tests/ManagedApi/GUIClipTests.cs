using System;
using System.Reflection;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The clip stack from script code outside any GUI call: empty, so it reports and answers zero.
    public static class GUIClipTests
    {
        static readonly Type kClip = typeof(GUI).Assembly.GetType("TarneEngine.GUIClip");

        static object Call(string method, Type[] signature, params object[] arguments)
        {
            MethodInfo info = kClip.GetMethod(method, BindingFlags.NonPublic | BindingFlags.Static, null, signature, null);
            return info.Invoke(null, arguments);
        }

        public static void AnEmptyStackReportsPushesAndPopsAndAnswersZero()
        {
            string log = EngineHost.CaptureConsole(() =>
            {
                Call("Push", new[] { typeof(Rect), typeof(Vector2), typeof(Vector2), typeof(bool) },
                     new Rect(0f, 0f, 10f, 10f), Vector2.zero, Vector2.zero, false);
                Call("Pop", Type.EmptyTypes);
            });
            Assert.True(log.Contains("GUIClip pushing empty stack not allowed."), "push reported: " + log);
            Assert.True(log.Contains("Invalid GUIClip stack popping"), "pop reported");
            Assert.Equal(Vector2.zero, (Vector2)Call("Unclip", new[] { typeof(Vector2) }, new Vector2(3f, 4f)), "unclip point");
            Assert.Equal(new Rect(), (Rect)Call("Unclip", new[] { typeof(Rect) }, new Rect(1f, 2f, 3f, 4f)), "unclip rect");
        }

        public static void ASingularMatrixIsRefusedAndTheOldOneKept()
        {
            Matrix4x4 scale = Matrix4x4.identity;
            scale.m00 = 2f;
            Call("SetMatrix", new[] { typeof(Matrix4x4) }, scale);
            string log = EngineHost.CaptureConsole(() => Call("SetMatrix", new[] { typeof(Matrix4x4) }, Matrix4x4.zero));
            Assert.True(log.Contains("Ignoring invalid matrix assinged to GUI.matrix"), "reported: " + log);
            Assert.Equal(2f, ((Matrix4x4)Call("GetMatrix", Type.EmptyTypes)).m00, "kept");
            Call("SetMatrix", new[] { typeof(Matrix4x4) }, Matrix4x4.identity);
        }
    }
}
