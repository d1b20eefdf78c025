using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    public static class AnimationCurveTests
    {
        public static void KeysRoundTripSortedAndEvaluate()
        {
            AnimationCurve curve = new AnimationCurve(new Keyframe(2f, 4f), new Keyframe(0f, 0f, 0f, 2f));
            Assert.Equal(2, curve.length, "two keys");
            Assert.Equal(0f, curve[0].time, "sorted by time");
            Assert.Equal(2f, curve.keys[0].outTangent, "tangents kept");
            Assert.Equal(4f, curve.Evaluate(5f), "clamped after the last key");
            Assert.Equal(-1, curve.AddKey(2f, 9f), "a key at an existing time is refused");
            Assert.Equal(1, curve.AddKey(new Keyframe(1f, 1f)), "inserted in time order");
            Assert.Equal(2, curve.MoveKey(1, new Keyframe(3f, 1f)), "moved past the last key");
            curve.RemoveKey(0);
            Assert.Equal(2, curve.length, "one removed");
            curve.keys = new Keyframe[0];
            Assert.Equal(0, curve.length, "replaced by none");
            Assert.Equal(0f, curve.Evaluate(1f), "an empty curve is 0");
            Assert.Throws<System.IndexOutOfRangeException>(() => curve.RemoveKey(0), "an index past the keys raises");
        }

        public static void WrapModesReadBackThroughTheTable()
        {
            AnimationCurve curve = AnimationCurve.Linear(0f, 0f, 2f, 2f);
            int[] written = { 0, 1, 2, 4, 8 };
            int[] read = { 8, 8, 2, 4, 8 };
            for (int i = 0; i < written.Length; ++i)
            {
                curve.preWrapMode = (WrapMode)written[i];
                curve.postWrapMode = (WrapMode)written[i];
                Assert.Equal(read[i], (int)curve.preWrapMode, "pre " + written[i]);
                Assert.Equal(read[i], (int)curve.postWrapMode, "post " + written[i]);
            }
            curve.postWrapMode = WrapMode.Loop;
            Assert.Near(1f, curve.Evaluate(5f), 1e-5f, "looped into the second repetition");
            curve.postWrapMode = WrapMode.PingPong;
            Assert.Near(1f, curve.Evaluate(3f), 1e-5f, "mirrored back");
        }

        public static void LinearAndEaseInOutMakeTwoKeys()
        {
            Keyframe[] linear = AnimationCurve.Linear(0f, 0f, 2f, 4f).keys;
            Assert.Equal(2, linear.Length, "two keys");
            Assert.Equal(0f, linear[0].inTangent, "first in");
            Assert.Equal(2f, linear[0].outTangent, "first out");
            Assert.Equal(2f, linear[1].inTangent, "second in");
            Assert.Equal(0f, linear[1].outTangent, "second out");
            AnimationCurve ease = AnimationCurve.EaseInOut(0f, 0f, 1f, 1f);
            foreach (Keyframe key in ease.keys)
                Assert.Equal(0f, key.inTangent + key.outTangent, "flat tangents");
            Assert.Near(0.5f, ease.Evaluate(0.5f), 1e-5f, "symmetric ease");
            ease.SmoothTangents(0, 0f);
            Assert.Equal(1f, ease[0].outTangent, "smoothed towards the next key");
        }

        public static void ClipLengthFollowsItsCurves()
        {
            AnimationClip clip = new AnimationClip();
            Assert.Equal(1f, clip.length, "an empty clip lasts a second");
            Assert.Equal(60f, clip.frameRate, "sampled at 60 frames a second");
            clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(1f, 0f, 3f, 2f));
            Assert.Equal(3f, clip.length, "the end of its keys, not their span");
            clip.wrapMode = WrapMode.Loop;
            Assert.Equal(WrapMode.Loop, clip.wrapMode, "wrap mode kept");
            clip.SetCurve("", typeof(Transform), "localPosition", null);
            Assert.Equal(1f, clip.length, "no curves left");
            Object.DestroyImmediate(clip);
        }
    }
}
