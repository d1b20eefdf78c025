using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Finish notices of a tween's object.
    public class TweenFinishRecorder : MonoBehaviour
    {
        public readonly List<string> heard = new List<string>();
        void Done(UiTween tween) { heard.Add(tween.GetType().Name); }
    }

    // The kit's tweens over the host's clock: 0.1 s frames, the time scale 0 unless a case says
    // otherwise, so that only the real clock moves unscaled tweens.
    public static class TweenTimingTests
    {
        const float Frame = 0.1f;

        static GameObject Made(List<Object> made, string name)
        {
            var go = new GameObject(name);
            made.Add(go);
            return go;
        }

        static void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(Frame);
        }

        static void Run(System.Action<List<Object>> test)
        {
            HostClock.WarmUp();
            var made = new List<Object>();
            Time.timeScale = 0;
            try
            {
                test(made);
            }
            finally
            {
                Time.timeScale = 1;
                foreach (Object o in made)
                    if (o != null)
                        Object.DestroyImmediate(o);
            }
        }

        public static void EachMethodShapesTheSampledFactor()
        {
            Run(made =>
            {
                UiTweenPosition tween = Made(made, "Box").AddComponent<UiTweenPosition>();
                tween.enabled = false;
                tween.to = new Vector3(100, 0, 0);
                float[] at = { 0f, 0.25f, 0.5f, 1f };
                foreach (UiTween.Method method in System.Enum.GetValues(typeof(UiTween.Method)))
                {
                    tween.method = method;
                    foreach (float f in at)
                    {
                        tween.Sample(f, false);
                        Assert.Near(100f * UiTween.Ease(method, f), tween.position.x, 1e-3f, method + " at " + f);
                    }
                }
            });
        }

        public static void AOnceTweenEndsExactlyNotifiesAndStops()
        {
            Run(made =>
            {
                GameObject box = Made(made, "Box");
                var heard = new List<UiTween>();
                UiTweenPosition tween = UiTweenPosition.Begin(box, 1f, new Vector3(100, 40, 0));
                tween.onFinished = t => heard.Add(t);
                tween.callWhenFinished = "Done";
                TweenFinishRecorder recorder = box.AddComponent<TweenFinishRecorder>();
                Frames(5);
                Assert.Near(50f, tween.position.x, 0.5f, "half way after 0.5 s of real time at time scale 0");
                Frames(4);
                Assert.True(tween.enabled && heard.Count == 0, "still running at 0.9 s");
                Frames(2);
                Assert.Equal(new Vector3(100, 40, 0), tween.position, "exactly at its end");
                Assert.True(!tween.enabled, "disabled at its end");
                Assert.Equal(1, heard.Count, "onFinished once");
                Assert.Equal("UiTweenPosition", string.Join(",", recorder.heard.ToArray()), "callWhenFinished to its own object");
                Frames(3);
                Assert.Equal(1, heard.Count, "no more notices");

                UiTweenScale zero = UiTweenScale.Begin(box, 0f, new Vector3(3, 3, 3));
                Frames(1);
                Assert.Equal(new Vector3(3, 3, 3), box.transform.localScale, "duration 0 is at its end at the first update");
                Assert.True(!zero.enabled, "and done");
                UiTweenAlpha none = Made(made, "NoWidget").AddComponent<UiTweenAlpha>();
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => Frames(1));
                Assert.True(!none.enabled, "a tween without its target stops");
                Assert.True(log.Exists(m => m.Value.Contains("NoWidget") && m.Value.Contains("target is gone")), "and says so");
            });
        }

        public static void LoopAndPingPongWrapAndDelayWaits()
        {
            Run(made =>
            {
                UiTweenPosition loop = UiTweenPosition.Begin(Made(made, "Loop"), 1f, new Vector3(100, 0, 0));
                loop.style = UiTween.Style.Loop;
                UiTweenPosition pingPong = UiTweenPosition.Begin(Made(made, "PingPong"), 1f, new Vector3(100, 0, 0));
                pingPong.style = UiTween.Style.PingPong;
                UiTweenPosition delayed = UiTweenPosition.Begin(Made(made, "Delayed"), 1f, new Vector3(100, 0, 0));
                delayed.delay = 0.5f;
                Frames(4);
                Assert.Exactly(0f, delayed.position.x, "not moved within its delay");
                Frames(9);
                Assert.Near(30f, loop.position.x, 0.5f, "the loop starts again after 1 s");
                Assert.Near(70f, pingPong.position.x, 0.5f, "the ping-pong comes back after 1 s");
                Assert.Equal(UiTween.Direction.Reverse, pingPong.direction, "turned round");
                Assert.Near(80f, delayed.position.x, 0.5f, "the delayed tween 0.8 s in after 0.5 s of delay");
                Assert.True(loop.enabled && pingPong.enabled, "neither ends");
            });
        }

        public static void CurveKeysAndTimeScaleShapeTheRun()
        {
            Run(made =>
            {
                UiTweenScale pulse = UiTweenScale.Begin(Made(made, "Pulse"), 1f, new Vector3(2, 2, 2));
                pulse.from = Vector3.one;
                pulse.enabled = false;
                while (pulse.animationCurve.length > 0)
                    pulse.animationCurve.RemoveKey(0);
                pulse.animationCurve.AddKey(0f, 0f);
                pulse.animationCurve.AddKey(0.5f, 1f);
                pulse.animationCurve.AddKey(1f, 0f);
                pulse.Sample(0.5f, false);
                Assert.Near(new Vector3(2, 2, 2), pulse.scale, 1e-3f, "swollen half way");
                pulse.Sample(1f, true);
                Assert.Near(Vector3.one, pulse.scale, 1e-3f, "back at the end");

                UiTweenPosition scaled = UiTweenPosition.Begin(Made(made, "Scaled"), 1f, new Vector3(100, 0, 0));
                scaled.ignoreTimeScale = false;
                UiTweenPosition real = UiTweenPosition.Begin(Made(made, "Real"), 1f, new Vector3(100, 0, 0));
                Frames(3);
                Assert.Exactly(0f, scaled.position.x, "a scaled tween waits at time scale 0");
                Assert.Near(30f, real.position.x, 0.5f, "an unscaled one runs");
                Time.timeScale = 1;
                Frames(3);
                Assert.Near(30f, scaled.position.x, 0.5f, "the scaled one runs with the game's time");
            });
        }

        public static void BeginOnARunningTweenRestartsIt()
        {
            Run(made =>
            {
                GameObject box = Made(made, "Box");
                UiTweenPosition first = UiTweenPosition.Begin(box, 1f, new Vector3(100, 0, 0));
                first.delay = 0.3f;
                Frames(8);
                Assert.Near(50f, first.position.x, 0.5f, "half way");
                UiTweenPosition again = UiTweenPosition.Begin(box, 1f, new Vector3(0, 0, 0));
                Assert.Equal(first, again, "the same component");
                Assert.Near(50f, again.from.x, 0.5f, "from where it was");
                Assert.Exactly(0f, again.factor, "from the start");
                Frames(6);
                Assert.Near(35f, again.position.x, 0.5f, "0.3 s towards the new end after the delay again");
                again.Play(false);
                Frames(2);
                Assert.Near(45f, again.position.x, 0.5f, "played back");
                again.Toggle();
                Assert.Equal(UiTween.Direction.Forward, again.direction, "toggled forward");
                again.Reset();
                Assert.Exactly(50f, Mathf.Round(again.position.x), "reset to its start");
            });
        }
    }
}
