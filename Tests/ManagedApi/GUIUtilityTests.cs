using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The GUI frame's managed pieces that need no running GUI pass: leaving the GUI by exception,
    // the inside-OnGUI check, per-control state and the skin settings.
    public static class GUIUtilityTests
    {
        public static void RotationAndScaleKeepTheirPivotFixed()
        {
            // Inside a GUI pass: the clip stack that places the pivot exists only there.
            GameScripts.GUIRunner runner = new GameObject("pivots").AddComponent<GameScripts.GUIRunner>();
            Exception failure = null;
            runner.body = () => {
                if (Event.current.type != EventType.MouseDown)
                    return;
                try
                {
                    GUI.matrix = Matrix4x4.identity;
                    GUIUtility.RotateAroundPivot(90f, new Vector2(10f, 0f));
                    Assert.Near(new Vector3(10f, 0f, 0f), GUI.matrix.MultiplyPoint(new Vector3(10f, 0f, 0f)), 1e-4f, "the pivot stays");
                    Assert.Near(new Vector3(10f, 10f, 0f), GUI.matrix.MultiplyPoint(new Vector3(20f, 0f, 0f)), 1e-4f, "a quarter turn about it");

                    GUI.matrix = Matrix4x4.identity;
                    GUIUtility.ScaleAroundPivot(new Vector2(2f, 2f), new Vector2(10f, 10f));
                    Assert.Near(new Vector3(10f, 10f, 0f), GUI.matrix.MultiplyPoint(new Vector3(10f, 10f, 0f)), 1e-4f, "the pivot stays");
                    Assert.Near(new Vector3(30f, 10f, 0f), GUI.matrix.MultiplyPoint(new Vector3(20f, 10f, 0f)), 1e-4f, "twice as far from it");
                }
                catch (Exception e)
                {
                    failure = e;
                }
            };
            try
            {
                TestSupport.GUIFixture.Send(0, 1f, 1f);
            }
            finally
            {
                Object.DestroyImmediate(runner.gameObject);
            }
            if (failure != null)
                throw failure;
            Assert.True(runner.ran, "the pass ran");
        }

        public static void OnlyTheGUIExitLeavesTheGUIQuietly()
        {
            Assert.True(!GUIUtility.EndGUIFromException(null), "no exception");
            Assert.True(!GUIUtility.EndGUIFromException(new InvalidOperationException()), "another exception");
            Assert.True(GUIUtility.EndGUIFromException(new GUIExitException()), "the exit");
            Assert.True(GUIUtility.EndGUIFromException(new Exception("wrapped", new GUIExitException())), "the exit wrapped");
            Assert.Throws<GUIExitException>(() => GUIUtility.ExitGUI(), "ExitGUI raises it");
            Assert.Throws<ArgumentException>(() => GUIUtility.CheckOnGUI(), "outside OnGUI");
        }

        public static void CursorFlashSpeedDefersToThePlatformWhenNegative()
        {
            GUISettings settings = new GUISettings();
            Assert.Exactly(2f, settings.cursorFlashSpeed, "the platform's blink period");
            typeof(GUISettings).GetField("m_CursorFlashSpeed", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance)
                .SetValue(settings, 0.5f);
            Assert.Exactly(0.5f, settings.cursorFlashSpeed, "a set speed");
        }

        public static void StateObjectsAreKeptPerControlAndType()
        {
            object a = GUIControlStateCache.GetStateObject(typeof(System.Text.StringBuilder), 5);
            Assert.True(ReferenceEquals(a, GUIControlStateCache.GetStateObject(typeof(System.Text.StringBuilder), 5)), "kept");
            Assert.True(GUIControlStateCache.QueryStateObject(typeof(System.Collections.ArrayList), 5) == null,
                "another type's state is not handed out");
            object b = GUIControlStateCache.GetStateObject(typeof(System.Collections.ArrayList), 5);
            Assert.True(b is System.Collections.ArrayList, "another type replaces it");
            Assert.Throws<System.Collections.Generic.KeyNotFoundException>(
                () => GUIControlStateCache.QueryStateObject(typeof(object), 987654), "no state yet");
        }    }
}
