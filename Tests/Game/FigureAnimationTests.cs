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
    }
}
