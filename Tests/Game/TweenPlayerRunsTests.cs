using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Runs of a TweenPlayer on a "Screen" object over a separate target, 0.1 s frames at time
    // scale 0 (the tweens run on the real clock).
    public static class TweenPlayerRunsTests
    {
        sealed class Rig
        {
            public GameObject target;
            public TweenPlayer player;
            public int calls;
            public void Done() { ++calls; }
        }

        static void Run(System.Action<Rig, List<Object>> test)
        {
            HostClock.WarmUp();
            var made = new List<Object>();
            Time.timeScale = 0;
            try
            {
                var rig = new Rig();
                rig.target = new GameObject("Target");
                var screen = new GameObject("Screen");
                made.Add(rig.target);
                made.Add(screen);
                rig.player = screen.AddComponent<TweenPlayer>();
                rig.player.tweenTarget = rig.target;
                EngineHost.RunFrame(0.1f);
                test(rig, made);
            }
            finally
            {
                Time.timeScale = 1;
                foreach (Object o in made)
                    if (o != null)
                        Object.DestroyImmediate(o);
            }
        }

        static UiTweenPosition AddTween(GameObject go, float duration, int group)
        {
            UiTweenPosition tween = go.AddComponent<UiTweenPosition>();
            tween.enabled = false;
            tween.duration = duration;
            tween.tweenGroup = group;
            tween.to = new Vector3(100, 0, 0);
            return tween;
        }

        static void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(0.1f);
        }

        public static void AForwardRunCallsBackOnceWhenAllStopAndSwitchesOff()
        {
            Run((rig, made) =>
            {
                UiTweenPosition quick = AddTween(rig.target, 0.3f, 0);
                UiTweenPosition slow = AddTween(rig.target, 0.5f, 0);
                rig.player.disableWhenFinished = 1;
                rig.player.PlayForwardInGroup(0, rig.Done);
                Assert.True(quick.enabled && slow.enabled, "both of the group play");
                Frames(4);
                Assert.True(!quick.enabled && slow.enabled && rig.calls == 0, "the quick one alone does not end the run");
                Frames(3);
                Assert.Equal(1, rig.calls, "called back once");
                Assert.True(!rig.target.activeSelf, "switched off after a forward run");
                Frames(3);
                Assert.Equal(1, rig.calls, "and only once");

                rig.player.ifDisabledOnPlay = 1;
                rig.player.disableWhenFinished = 0;
                rig.player.PlayReverseThen(rig.Done);
                Assert.True(rig.target.activeSelf && quick.direction == UiTween.Direction.Reverse, "switched on and played backwards");
                Frames(8);
                Assert.Equal(2, rig.calls, "the reverse run calls back");
                Assert.True(rig.target.activeSelf, "disableWhenFinished 0 never switches off");
                Assert.Exactly(0f, slow.position.x, "back at the start");
            });
        }

        public static void OtherGroupsHoldTheRunAndToggleFinishes()
        {
            Run((rig, made) =>
            {
                UiTweenPosition mine = AddTween(rig.target, 0.2f, 1);
                UiTweenPosition other = AddTween(rig.target, 1f, 0);
                other.Play(true);
                rig.player.PlayForwardInGroup(1, rig.Done);
                Frames(5);
                Assert.True(!mine.enabled && rig.calls == 0, "another group's running tween keeps the run going");
                Frames(7);
                Assert.Equal(1, rig.calls, "done once the other group's tween stops");

                rig.player.playDirection = 0;
                rig.player.tweenGroup = 1;
                rig.player.PlayThen(rig.Done);
                Assert.True(mine.direction == UiTween.Direction.Reverse, "toggled from its end");
                Frames(4);
                Assert.Equal(2, rig.calls, "a toggled run calls back when all are disabled");
            });
        }

        public static void EmptyRunCallsBackNextFrame()
        {
            Run((rig, made) =>
            {
                rig.player.disableWhenFinished = -1;
                rig.player.PlayForwardThen(rig.Done);
                Assert.True(!rig.target.activeSelf, "a target without tweens is switched off");
                Assert.Equal(0, rig.calls, "not called back within the call");
                Frames(1);
                Assert.Equal(1, rig.calls, "called back on the next frame");
                Frames(2);
                Assert.Equal(1, rig.calls, "once");

                UiTweenPosition tween = AddTween(rig.target, 0.2f, 0);
                rig.player.ifDisabledOnPlay = 0;
                rig.player.PlayForwardThen(rig.Done);
                Assert.True(!tween.enabled && !rig.target.activeSelf, "an inactive target refused: nothing plays");
                Frames(1);
                Assert.Equal(2, rig.calls, "and the waiting screen still hears back");

                rig.player.PlayForwardThen(rig.Done);
                rig.player.ifDisabledOnPlay = 1;
                rig.player.disableWhenFinished = 0;
                int replaced = 0;
                rig.player.PlayForwardThen(() => ++replaced);
                Frames(4);
                Assert.Equal(2, rig.calls, "a replaced run's callback is dropped");
                Assert.Equal(1, replaced, "the new run's is called");
            });
        }
    }
}
