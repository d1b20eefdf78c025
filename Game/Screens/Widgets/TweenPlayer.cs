using System;
using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Plays the tweens of one group on a target (and, with includeChildren, its children) forward,
    // backward or toggled, switches the target on before and off after as configured, and calls
    // back once the last collected tween has stopped. A run that plays nothing calls back on the
    // next frame, so that a screen waiting on it is never left busy.
    public class TweenPlayer : MonoBehaviour
    {
        public GameObject tweenTarget;
        [NonSerialized] public Action onFinished;
        [NonSerialized] public UiTween[] tweens;
        public int tweenGroup;
        // 1 forward, -1 reverse, 0 toggle.
        public int playDirection = 1;
        public bool resetOnPlay;
        // 1: an inactive target is switched on and played; otherwise such a run plays nothing.
        public int ifDisabledOnPlay;
        // 1: off after a forward run; -1: after a reverse run; 0: never.
        public int disableWhenFinished;
        public bool includeChildren;
        // 0 from code only; 1 once on start; 2 on every enable.
        public int trigger;
        [NonSerialized] public bool forward;

        // Counts runs, so that a deferred callback of a replaced run is dropped.
        int mRun;

        void Start()
        {
            if (tweenTarget == null)
                tweenTarget = gameObject;
            if (trigger == 1)
                Play();
        }

        void OnEnable()
        {
            if (trigger == 2)
                Play();
        }

        public void PlayForwardInGroup(int group, Action callback)
        {
            tweenGroup = group;
            playDirection = 1;
            PlayThen(callback);
        }

        public void PlayReverseInGroup(int group, Action callback)
        {
            tweenGroup = group;
            playDirection = -1;
            PlayThen(callback);
        }

        public void PlayForward() { PlayForwardInGroup(tweenGroup, null); }
        public void PlayReverse() { PlayReverseInGroup(tweenGroup, null); }
        public void PlayForwardThen(Action callback) { PlayForwardInGroup(tweenGroup, callback); }
        public void PlayReverseThen(Action callback) { PlayReverseInGroup(tweenGroup, callback); }
        public void Play() { PlayThen(null); }

        public void PlayThen(Action callback)
        {
            ++mRun;
            onFinished = callback;
            forward = true;
            tweens = null;
            GameObject target = tweenTarget != null ? tweenTarget : gameObject;
            if (!target.activeSelf)
            {
                if (ifDisabledOnPlay != 1)
                {
                    CallBackNextFrame();
                    return;
                }
                target.SetActive(true);
            }
            UiTween[] found = includeChildren ? target.GetComponentsInChildren<UiTween>() : target.GetComponents<UiTween>();
            if (found.Length == 0)
            {
                if (disableWhenFinished != 0)
                    target.SetActive(false);
                CallBackNextFrame();
                return;
            }
            tweens = found;
            if (playDirection == -1)
                forward = !forward;
            bool first = true;
            foreach (UiTween tween in found)
            {
                if (tween.tweenGroup != tweenGroup)
                    continue;
                if (first)
                {
                    first = false;
                    if (!target.activeSelf)
                        target.SetActive(true);
                }
                if (playDirection == 0)
                    tween.Toggle();
                else
                    tween.Play(forward);
                if (resetOnPlay)
                    tween.Reset();
            }
        }

        static bool AnyEnabled(UiTween[] list)
        {
            foreach (UiTween tween in list)
                if (tween != null && tween.enabled)
                    return true;
            return false;
        }

        void Update()
        {
            if (tweens == null || AnyEnabled(tweens))
                return;
            UiTween[] done = tweens;
            tweens = null;
            bool matches = true;
            foreach (UiTween tween in done)
                if (tween != null && (int)tween.direction != disableWhenFinished)
                    matches = false;
            if (matches)
            {
                GameObject target = tweenTarget != null ? tweenTarget : gameObject;
                target.SetActive(false);
            }
            Action callback = onFinished;
            if (callback != null)
                callback();
        }

        void CallBackNextFrame()
        {
            if (onFinished == null)
                return;
            int run = mRun;
            Action callback = onFinished;
            DeferredCalls.NextFrame(() =>
            {
                if (this != null && run == mRun && onFinished == callback)
                    callback();
            });
        }
    }
}
