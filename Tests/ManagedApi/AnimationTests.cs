using System;
using System.Collections;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    public static class AnimationFixture
    {
        // One update of the component, that many seconds past the manager's (standing) clock.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Update(Animation animation, float seconds);
    }
}

namespace TarneEngine.Tests
{
    public static class AnimationTests
    {
        // A one-second clip keying the owner's local x.
        static AnimationClip MakeClip(WrapMode wrapMode)
        {
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 2));
            clip.wrapMode = wrapMode;
            return clip;
        }

        // Holds the owner's local x at the value.
        static AnimationClip MakeStill(float x)
        {
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, x, 1, x));
            clip.wrapMode = WrapMode.Loop;
            return clip;
        }

        public static void CrossFadeAndBlendFadeOverThreeTenthsOfASecondByDefault()
        {
            GameObject owner = new GameObject("Dancer");
            Animation animation = (Animation)owner.AddComponent(typeof(Animation));
            AnimationClip low = MakeStill(0), high = MakeStill(1);
            animation.AddClip(low, "Low");
            animation.AddClip(high, "High");

            animation.Play("Low");
            animation.CrossFade("High");
            AnimationFixture.Update(animation, 0.15f);
            Assert.Near(0.5f, owner.transform.localPosition.x, 1e-4f, "half way through the cross-fade");
            AnimationFixture.Update(animation, 0.35f);
            Assert.True(!animation["Low"].enabled, "faded out and stopped");
            AnimationFixture.Update(animation, 0.4f);
            Assert.Near(1f, owner.transform.localPosition.x, 1e-4f, "the cross-fade is over");

            animation.Stop();
            animation.Play("High");
            animation.Blend("Low");
            AnimationFixture.Update(animation, 0.15f);
            Assert.Near(1f / 1.5f, owner.transform.localPosition.x, 1e-4f, "blending in: weights 1 and 0.5");
            AnimationFixture.Update(animation, 0.35f);
            Assert.Near(0.5f, owner.transform.localPosition.x, 1e-4f, "blended in to weight 1");
            Assert.True(animation["High"].enabled, "a blend stops nothing");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(low);
            Object.DestroyImmediate(high);
        }

        public static void PlayCrossFadeBlendAndQueueReachTheirStates()
        {
            GameObject owner = new GameObject("Dancer");
            Animation animation = (Animation)owner.AddComponent(typeof(Animation));
            AnimationClip walk = MakeClip(WrapMode.Loop);
            AnimationClip bow = MakeClip(WrapMode.Once);
            animation.AddClip(walk, "Walk");
            animation.AddClip(bow, "Bow");
            Assert.Equal(2, animation.GetClipCount(), "two clips");

            Assert.True(animation.Play("Walk"), "played");
            Assert.True(animation["Walk"].enabled, "the walk plays");
            Assert.True(animation.IsPlaying("Walk") && animation.isPlaying, "reported as playing");
            Assert.Equal("Walk", animation["Walk"].name, "the state's name");
            Assert.Exactly(1f, animation["Walk"].length, "the clip's length");

            animation.CrossFade("Bow");
            Assert.True(animation["Bow"].enabled && animation["Walk"].enabled, "both play while the fade runs");
            animation.Blend("Walk", 0.5f);
            Assert.True(animation["Walk"].enabled, "blending keeps it playing");

            AnimationState queued = animation.PlayQueued("Walk");
            Assert.Equal("Walk - Queued Clone", queued.name, "the queued copy");
            Assert.True(!queued.enabled, "waits for the bow");
            Assert.True(animation.PlayQueued("Nothing") == null, "no state of that name");
            AnimationState now = animation.CrossFadeQueued("Bow", 0.2f, QueueMode.PlayNow);
            Assert.True(now.enabled, "play-now starts the copy at once");

            animation.Stop();
            Assert.True(!animation.isPlaying, "stopped");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(walk);
            Object.DestroyImmediate(bow);
        }

        public static void TheEnumeratorWalksTheStatesAndRefusesOthers()
        {
            GameObject owner = new GameObject("Dancer");
            Animation animation = (Animation)owner.AddComponent(typeof(Animation));
            AnimationClip clip = MakeClip(WrapMode.Loop);
            animation.AddClip(clip, "A");
            animation.AddClip(clip, "B");
            animation.AddClip(clip, "C");
            int count = 0;
            foreach (AnimationState state in animation)
                count += state.clip != null ? 1 : 0;
            Assert.Equal(3, count, "three states");
            IEnumerator walk = animation.GetEnumerator();
            Assert.True(walk.MoveNext() && walk.MoveNext(), "two steps");
            walk.Reset();
            Assert.True(walk.MoveNext(), "after Reset");
            Assert.Equal("A", ((AnimationState)walk.Current).name, "starts again at the first");
            walk.Reset();
            Assert.Throws<TarneException>(() => { object unused = walk.Current; }, "Animation State out of bounds!",
                                          "before the first state");
            while (walk.MoveNext())
            {
            }
            Assert.Throws<TarneException>(() => { object unused = walk.Current; }, "Animation State out of bounds!",
                                          "past the last state");
            Assert.True(animation.GetClip("Nothing") == null, "no clip of that name");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(clip);
        }

        public static void SettingLocalBoundsCullsByThem()
        {
            GameObject owner = new GameObject("Dancer");
            Animation animation = (Animation)owner.AddComponent(typeof(Animation));
            Assert.Equal(0, animation.cullingType, "always animates at first");
            Bounds box = new Bounds(new Vector3(0, 1, 0), new Vector3(2, 2, 2));
            animation.localBounds = box;
            Assert.Equal(3, animation.cullingType, "culled by the user's box");
            Assert.Near(box.extents, animation.localBounds.extents, 0f, "read back");
            Assert.True(!animation.animateOnlyIfVisible, "not by renderers");
            animation.animateOnlyIfVisible = true;
            Assert.Equal(1, animation.cullingType, "by renderers");
            Assert.Near(Vector3.zero, animation.localBounds.extents, 0f, "no box of its own then");

            // By the clips' bounds: the box spanning every clip's.
            AnimationClip near = MakeClip(WrapMode.Loop), far = MakeClip(WrapMode.Loop);
            near.localBounds = new Bounds(new Vector3(0, 0, 0), new Vector3(2, 2, 2));
            far.localBounds = new Bounds(new Vector3(4, 0, 0), new Vector3(2, 2, 2));
            animation.AddClip(near, "Near");
            animation.AddClip(far, "Far");
            animation.cullingType = 2;
            Assert.True(!animation.animateOnlyIfVisible, "not by renderers");
            Assert.Near(new Vector3(2, 0, 0), animation.localBounds.center, 1e-5f, "the clips' box centre");
            Assert.Near(new Vector3(3, 1, 1), animation.localBounds.extents, 1e-5f, "the clips' box extents");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(near);
            Object.DestroyImmediate(far);
        }

        public static void SampleAnimationPosesAGameObject()
        {
            GameObject owner = new GameObject("Sign");
            AnimationClip clip = MakeClip(WrapMode.Loop);
            owner.SampleAnimation(clip, 0.5f);
            Assert.Near(1f, owner.transform.localPosition.x, 1e-5f, "half way along the clip");
            owner.SampleAnimation(clip, 1.25f);
            Assert.Near(0.5f, owner.transform.localPosition.x, 1e-5f, "the loop wraps the time");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(clip);
        }
    }
}
