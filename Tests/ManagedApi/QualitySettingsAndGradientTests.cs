using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    public static class QualityFixture
    {
        // Sets the quality manager's current level (limited to the levels there are).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetLevel(int index);
    }

    public static class GradientFixture
    {
        // Gives the handle a native gradient, as engine code does.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Attach(Gradient gradient);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long AllocatedBytes();
    }
}

namespace TarneEngine.Tests
{
    public static class QualitySettingsTests
    {
        public static void GetQualityLevelReadsTheManagersCurrentLevel()
        {
            Assert.Equal(3, QualitySettings.GetQualityLevel(), "a reset manager is at \"Good\"");
            int[][] cases = { new[] { 0, 0 }, new[] { 5, 5 }, new[] { 9, 5 }, new[] { -2, 0 } };
            try
            {
                foreach (int[] c in cases)
                {
                    QualityFixture.SetLevel(c[0]);
                    Assert.Equal(c[1], QualitySettings.GetQualityLevel(), "after setting " + c[0]);
                }
            }
            finally
            {
                QualityFixture.SetLevel(3);
            }
        }
    }

    public static class GradientTests
    {
        static readonly MethodInfo s_Cleanup =
            typeof(Gradient).GetMethod("Cleanup", BindingFlags.Instance | BindingFlags.NonPublic);
        static readonly FieldInfo s_Pointer =
            typeof(Gradient).GetField("m_Ptr", BindingFlags.Instance | BindingFlags.NonPublic);

        public static void CleanupFreesTheNativeGradientAndIgnoresAHandleWithoutOne()
        {
            const int count = 64;
            Gradient[] gradients = new Gradient[count];
            for (int i = 0; i < count; i++)
                gradients[i] = new Gradient();
            // No record: nothing to free, nothing raised.
            s_Cleanup.Invoke(gradients[0], null);

            long before = GradientFixture.AllocatedBytes();
            foreach (Gradient gradient in gradients)
                GradientFixture.Attach(gradient);
            long attached = GradientFixture.AllocatedBytes();
            Assert.True(attached - before >= count * 66, "the records are allocated: " + (attached - before));
            foreach (Gradient gradient in gradients)
            {
                s_Cleanup.Invoke(gradient, null);
                // The finalizer must not free the record a second time.
                s_Pointer.SetValue(gradient, IntPtr.Zero);
            }
            long freed = attached - GradientFixture.AllocatedBytes();
            Assert.True(freed >= count * 66, "the records are freed: " + freed);
        }

        public static void TheFinalizerFreesTheRecordOfACollectedGradient()
        {
            const int count = 1024;
            // Earlier garbage is finalized first, so that its frees do not count here.
            GC.Collect();
            GC.WaitForPendingFinalizers();
            long before = GradientFixture.AllocatedBytes();
            AttachMany(count);
            GC.Collect();
            GC.WaitForPendingFinalizers();
            long left = GradientFixture.AllocatedBytes() - before;
            // The collector scans stacks conservatively, so a few may survive.
            Assert.True(left < count * 66 / 2, "collected gradients leave their records behind: " + left);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        static void AttachMany(int count)
        {
            for (int i = 0; i < count; i++)
                GradientFixture.Attach(new Gradient());
        }
    }
}
