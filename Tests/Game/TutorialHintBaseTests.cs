using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame.Tests
{
    // A hint that counts its hooks.
    public class TutorialProbeHint : TutorialHint
    {
        public Step step = Step.ScreenThree;
        public bool show;
        public int asked, shown, shownFrames, completed, released;

        protected override bool ShouldShow() { ++asked; return show; }
        public override Step GetTutorialType() { return step; }
        protected override void OnShown() { ++shown; }
        protected override void UpdateShown() { ++shownFrames; }
        protected override void OnCompleted() { ++completed; base.OnCompleted(); }
        protected override void ReleaseLocks() { ++released; }
    }

    // The hints' common cycle: off at once when done, the 50 ms poll, done from outside.
    public static class TutorialHintBaseTests
    {
        // The shared flags as a test leaves them: cleared before, restored after.
        public sealed class Flags : IDisposable
        {
            readonly bool[] mBefore = (bool[])TutorialManager.Instance.stepDone.Clone();
            readonly List<GameObject> mMade = new List<GameObject>();

            public Flags()
            {
                HostClock.WarmUp();
                Array.Clear(TutorialManager.Instance.stepDone, 0, TutorialManager.kStepCount);
            }

            public T Hint<T>(string name) where T : TutorialHint
            {
                var go = new GameObject(name);
                mMade.Add(go);
                T hint = go.AddComponent<T>();
                hint.hintObject = new GameObject(name + "Object");
                hint.hintObject.transform.parent = go.transform;
                return hint;
            }

            public void Dispose()
            {
                foreach (GameObject go in mMade)
                    if (go != null)
                        TarneEngine.Object.DestroyImmediate(go);
                Array.Copy(mBefore, TutorialManager.Instance.stepDone, mBefore.Length);
            }
        }

        static void Frames(int count, float seconds)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(seconds);
        }

        public static void ADoneStepSwitchesTheHintOffAtStart()
        {
            using (var flags = new Flags())
            {
                TutorialManager.Instance.MarkStepDone(Step.ScreenThree);
                TutorialProbeHint hint = flags.Hint<TutorialProbeHint>("done");
                hint.show = true;
                Frames(3, 0.1f);
                Assert.True(hint.isDone && !hint.gameObject.activeSelf, "done and off");
                Assert.Equal("0 0 0 0", hint.asked + " " + hint.shown + " " + hint.completed + " " + hint.released, "no hook, not even asked");
            }
        }

        public static void TheConditionIsAskedEveryFiftyMilliseconds()
        {
            using (var flags = new Flags())
            {
                TutorialProbeHint hint = flags.Hint<TutorialProbeHint>("poll");
                Frames(1, 0.02f);
                Assert.True(!hint.hintObject.activeSelf && hint.asked == 0, "hidden at start, not asked within 50 ms");
                Frames(10, 0.02f);
                Assert.True(hint.asked >= 3 && hint.asked <= 4, "about once per 60 ms of 20 ms frames: " + hint.asked);
                hint.show = true;
                Frames(3, 0.02f);
                Assert.True(hint.isShown && hint.hintObject.activeSelf && hint.shown == 1, "shown at the next poll");
                int asked = hint.asked;
                Frames(5, 0.1f);
                Assert.True(hint.asked == asked && hint.shownFrames >= 5, "shown: the frame hook runs, the condition is no more asked");
                hint.Rearm();
                Assert.True(!hint.isShown && !hint.hintObject.activeSelf, "rearmed: hidden, waiting again");
                Frames(2, 0.1f);
                Assert.True(hint.isShown && hint.shown == 2, "and shown again");
                hint.RequestComplete();
                Frames(1, 0.1f);
                Assert.True(TutorialManager.Instance.IsStepDone(Step.ScreenThree) && hint.isDone && !hint.gameObject.activeSelf, "requested: marked, done, off");
                Assert.Equal("1 1", hint.completed + " " + hint.released, "completed once, its locks given back");
            }
        }

        // Another hint or a load marks the step: a hidden hint finishes without being shown.
        public static void AStepMarkedFromOutsideFinishesAHiddenHint()
        {
            using (var flags = new Flags())
            {
                ItemShopStep13TutorialHint hint = flags.Hint<ItemShopStep13TutorialHint>("step13");
                Frames(2, 0.1f);
                Assert.True(!hint.isShown && !hint.isDone, "waiting: no shop scene");
                GameScreenManager.Instance.InputLocked = true;
                TutorialManager.Instance.MarkStepDone(Step.ItemShop13);
                Frames(1, 0.1f);
                Assert.True(hint.isDone && !hint.gameObject.activeSelf && !hint.hintObject.activeSelf, "done and off, never shown");
                Assert.True(!GameScreenManager.Instance.InputLocked, "its completion clears the input lock");
            }
        }

        public static void ADestroyedShownHintGivesItsLocksBackUnmarked()
        {
            using (var flags = new Flags())
            {
                TutorialProbeHint shown = flags.Hint<TutorialProbeHint>("shown");
                TutorialProbeHint hidden = flags.Hint<TutorialProbeHint>("hidden");
                shown.show = true;
                Frames(2, 0.1f);
                Assert.True(shown.isShown && !hidden.isShown, "one shown");
                hidden.show = false;
                TarneEngine.Object.DestroyImmediate(shown.gameObject);
                TarneEngine.Object.DestroyImmediate(hidden.gameObject);
                Assert.Equal("1 0", shown.released + " " + hidden.released, "the shown one gives its locks back, the hidden one held none");
                Assert.True(!TutorialManager.Instance.IsStepDone(Step.ScreenThree), "the step is not marked");
            }
        }
    }
}
