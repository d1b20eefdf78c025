using System.Reflection;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The figure components over clips made here, their engine messages called as the engine would.
    public static class FigureAnimationTests
    {
        static Animation Figure(params string[] clips)
        {
            var go = new GameObject("Figure");
            var animation = (Animation)go.AddComponent(typeof(Animation));
            foreach (string name in clips)
            {
                var clip = new AnimationClip();
                clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 1));
                animation.AddClip(clip, name);
            }
            return animation;
        }

        static void Message(Component component, string name)
        {
            component.GetType().GetMethod(name, BindingFlags.Instance | BindingFlags.NonPublic | BindingFlags.Public).Invoke(component, null);
        }

        public static void TheSequencePlaysEachClipItsLoopsThenStops()
        {
            Animation clips = Figure("a", "b", FigureClips.Excluded, "c");
            var player = clips.gameObject.AddComponent<AnimationSequencePlayer>();
            player.loopsPerClip = 2;
            Message(player, "Start");
            Assert.Equal("3 a", player.clipCount + " " + player.currentClip, "three clips, the excluded one left out, the first playing");
            clips["a"].time = 1.5f;
            Message(player, "Update");
            Assert.Equal(0, player.clipIndex, "one and a half lengths: still the first");
            clips["a"].time = 2f;
            Message(player, "Update");
            Assert.Equal("1 b", player.clipIndex + " " + player.currentClip, "two lengths: the second");
            clips["b"].time = 2f;
            Message(player, "Update");
            clips["c"].time = 2f;
            Message(player, "Update");
            Assert.True(player.clipIndex == 3 && !clips.isPlaying, "after the third it stops and rests");
            Object.DestroyImmediate(clips.gameObject);
        }

        public static void AnEmptyFigurePlaysNothing()
        {
            Animation clips = Figure();
            var player = clips.gameObject.AddComponent<AnimationSequencePlayer>();
            Message(player, "Start");
            Message(player, "Update");
            Assert.True(player.clipCount == 0 && player.currentClip == null, "nothing played");
            Object.DestroyImmediate(clips.gameObject);
        }

        public static void AOneShotReturnsToIdleAtItsEnd()
        {
            Animation clips = Figure(FigureClips.Idle, FigureClips.OneShotA);
            clips.Play(FigureClips.OneShotA);
            clips[FigureClips.OneShotA].time = 0.9f;
            IdleReturn.ReturnToIdle(clips, IdleReturn.idleName);
            Assert.True(clips.IsPlaying(FigureClips.OneShotA) && !clips.IsPlaying(FigureClips.Idle), "before its end it keeps playing");
            clips[FigureClips.OneShotA].time = 1f;
            IdleReturn.ReturnToIdle(clips, IdleReturn.idleName);
            Assert.True(clips.IsPlaying(FigureClips.Idle), "at its length the cross-fade to idle starts");
            Object.DestroyImmediate(clips.gameObject);
        }

        public static void IdleReturnBAimsItsFirstCrossFadeThroughTheSecondIdleName()
        {
            Animation clips = Figure(FigureClips.Idle, FigureClips.OneShotA, "idle_b");
            string kept = IdleReturn.idleNameB;
            IdleReturn.idleNameB = "idle_b";
            try
            {
                var returner = clips.gameObject.AddComponent<IdleReturnB>();
                clips.Play(FigureClips.OneShotA);
                clips[FigureClips.OneShotA].time = 1f;
                Message(returner, "Update");
                Assert.True(clips.IsPlaying("idle_b") && !clips.IsPlaying(FigureClips.Idle), "the second idle name, not the first");
            }
            finally
            {
                IdleReturn.idleNameB = kept;
                Object.DestroyImmediate(clips.gameObject);
            }
        }

        public static void StartersSetUpTheirClips()
        {
            Animation looped = Figure("a", "b");
            var child = new GameObject("Child");
            child.transform.parent = looped.transform;
            var childClips = (Animation)child.AddComponent(typeof(Animation));
            Message(looped.gameObject.AddComponent<LoopAllAnimations>(), "Start");
            Assert.True(looped.wrapMode == WrapMode.Loop && childClips.wrapMode == WrapMode.Loop, "the object's and its child's clips loop");
            Object.DestroyImmediate(looped.gameObject);

            Animation layered = Figure(FigureClips.LayeredX, FigureClips.LayeredY);
            Message(layered.gameObject.AddComponent<LayeredLoopStarter>(), "Start");
            AnimationState x = layered[FigureClips.LayeredX], y = layered[FigureClips.LayeredY];
            Assert.True(x.wrapMode == WrapMode.Loop && y.wrapMode == WrapMode.Loop, "both loop");
            Assert.True(layered.IsPlaying(FigureClips.LayeredY), "the second plays last");
            Object.DestroyImmediate(layered.gameObject);

            Animation bare = Figure();
            Message(bare.gameObject.AddComponent<LayeredLoopStarter>(), "Start");
            Assert.True(!bare.isPlaying, "without the clips nothing plays");
            Object.DestroyImmediate(bare.gameObject);
        }

        public static void TheMixedCopyAnimatesOnRequest()
        {
            Animation clips = Figure(FigureClips.Idle, FigureClips.MixedSource);
            var root = new GameObject("Root");
            root.transform.parent = clips.transform;
            new GameObject("Spine").transform.parent = root.transform;
            var mixer = clips.gameObject.AddComponent<MixedClipPlayer>();
            Message(mixer, "Start");
            Assert.True(clips[FigureClips.Mixed] != null, "a copy of the source under the mixed name");
            Assert.Near(clips[FigureClips.MixedSource].length, clips[FigureClips.Mixed].length, 1e-6f, "of the source's length");
            Assert.True(clips.IsPlaying(FigureClips.Idle), "idle plays from the start");
            mixer.PlayMixed();
            Assert.True(clips.IsPlaying(FigureClips.Mixed), "the request cross-fades to the copy");
            Object.DestroyImmediate(clips.gameObject);
        }

        public static void TheTriggerCrossFadesItsTargetToTheBaseClip()
        {
            Animation target = Figure(FigureClips.Idle, "walk");
            target.Play("walk");
            var trigger = new GameObject("Trigger").AddComponent<TargetAnimationTrigger>();
            trigger.Play();
            Assert.True(target.IsPlaying("walk") && !target.IsPlaying(FigureClips.Idle), "no target: nothing happens");
            trigger.target = target.gameObject;
            trigger.Play();
            Assert.True(target.IsPlaying(FigureClips.Idle), "the target fades to idle");
            Object.DestroyImmediate(trigger.gameObject);
            Object.DestroyImmediate(target.gameObject);
        }

        public static void TheBoneReaderCountsTheBonesOfTheChildNamedLikeItsObject()
        {
            var figure = new GameObject("Rig");
            try
            {
                BoneListReader bare = figure.AddComponent<BoneListReader>();
                Message(bare, "Start");
                Assert.Equal(0, bare.boneCount, "no such child: none");
                var child = new GameObject("Rig");
                child.transform.parent = figure.transform;
                var skinned = (SkinnedMeshRenderer)child.AddComponent(typeof(SkinnedMeshRenderer));
                skinned.bones = new[] { figure.transform, child.transform, figure.transform };
                Message(bare, "Start");
                Assert.Equal(3, bare.boneCount, "the child's three bones");
            }
            finally
            {
                Object.DestroyImmediate(figure);
            }
        }

        // Driven by the host's frames of 0.25 s: its start, then every half second strictly past.
        public static void TheFireRepeaterReplaysTheFireClipEveryHalfSecond()
        {
            HostClock.WarmUp();
            Animation clips = Figure(GameLiterals.Weapons.ScatterFireClip);
            clips.gameObject.AddComponent<FireAnimationRepeater>();
            HostClock.Frames(3, 0.25f);
            Assert.True(!clips.isPlaying, "half a second after its start: not yet");
            HostClock.Frames(1, 0.25f);
            Assert.True(clips.IsPlaying(GameLiterals.Weapons.ScatterFireClip), "past it: the fire clip");
            Assert.True(clips[GameLiterals.Weapons.ScatterFireClip].wrapMode == WrapMode.Once, "once");
            clips.Stop();
            HostClock.Frames(2, 0.25f);
            Assert.True(!clips.isPlaying, "restarted: the next half second");
            HostClock.Frames(1, 0.25f);
            Assert.True(clips.IsPlaying(GameLiterals.Weapons.ScatterFireClip), "and again");
            Object.DestroyImmediate(clips.gameObject);
        }
    }
}
