using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // The base of the kit's tweens: advances a factor from 0 to 1 (or back) over the duration after
    // the delay, eases it by the method, shapes it by the curve and hands the result to OnUpdate.
    // A Once tween samples its end exactly, notifies and disables itself; Loop wraps to the start
    // and PingPong turns round. Time is unscaled unless ignoreTimeScale is cleared.
    public abstract class UiTween : UiRealTimeBehaviour
    {
        public enum Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut }
        public enum Style { Once, Loop, PingPong }
        public enum Direction { Reverse = -1, Toggle = 0, Forward = 1 }

        public delegate void OnFinished(UiTween tween);

        public Method method = Method.Linear;
        public Style style = Style.Once;
        public AnimationCurve animationCurve = new AnimationCurve(new Keyframe(0f, 0f, 0f, 1f), new Keyframe(1f, 1f, 1f, 0f));
        public bool ignoreTimeScale = true;
        // Seconds before the factor starts to move, counted from the first update after a start.
        public float delay;
        public float duration = 1f;
        // Which group of tweens on an object a player starts together; 0 is the default group.
        public int tweenGroup;
        // Gets callWhenFinished (this tween as its argument); the tween's own object when unset.
        public GameObject eventReceiver;
        public string callWhenFinished;
        public OnFinished onFinished;

        bool mStarted;
        float mStartTime;
        float mFactor;
        // Signed: the factor's change a second; the sign is the direction.
        float mAmountPerDelta = 1f;
        float mDuration = -1f;

        public float factor { get { return mFactor; } }

        public float amountPerDelta
        {
            get
            {
                if (mDuration != duration)
                {
                    mDuration = duration;
                    float amount = duration > 0f ? 1f / duration : 1000f;
                    mAmountPerDelta = mAmountPerDelta < 0f ? -amount : amount;
                }
                return mAmountPerDelta;
            }
        }

        public Direction direction { get { return amountPerDelta < 0f ? Direction.Reverse : Direction.Forward; } }

        // Whether the tween's target is still there; a tween without one disables itself.
        protected virtual bool hasTarget { get { return true; } }

        protected virtual void Update()
        {
            float delta = ignoreTimeScale ? UpdateRealTimeDelta() : Time.deltaTime;
            float now = ignoreTimeScale ? realTime : Time.time;
            if (!hasTarget)
            {
                Debug.LogWarning("UiTween " + name + ": its target is gone; the tween stops");
                enabled = false;
                return;
            }
            if (!mStarted)
            {
                mStarted = true;
                mStartTime = now + delay;
            }
            if (now < mStartTime)
                return;
            bool finished;
            if (duration <= 0f)
            {
                mFactor = amountPerDelta < 0f ? 0f : 1f;
                finished = true;
            }
            else
            {
                mFactor = Advance(style, mFactor, ref mAmountPerDelta, amountPerDelta * delta, out finished);
            }
            if (!finished)
            {
                Sample(mFactor, false);
                return;
            }
            Sample(mFactor, true);
            // Disabled before the notifications so that a receiver may start it again.
            enabled = false;
            if (onFinished != null)
                onFinished(this);
            if (!string.IsNullOrEmpty(callWhenFinished))
            {
                GameObject receiver = eventReceiver != null ? eventReceiver : gameObject;
                receiver.SendMessage(callWhenFinished, this, SendMessageOptions.DontRequireReceiver);
            }
        }

        // The factor after a step under the style; a ping-pong turn flips the direction's sign.
        // finished only for Once, with the factor exactly at its end.
        public static float Advance(Style style, float factor, ref float amountPerDelta, float step, out bool finished)
        {
            finished = false;
            factor += step;
            switch (style)
            {
                case Style.Loop:
                    if (factor > 1f || factor < 0f)
                        factor -= (float)Math.Floor(factor);
                    break;
                case Style.PingPong:
                    if (factor > 1f)
                    {
                        factor = 1f - (factor - (float)Math.Floor(factor));
                        amountPerDelta = -amountPerDelta;
                    }
                    else if (factor < 0f)
                    {
                        factor = -factor;
                        factor -= (float)Math.Floor(factor);
                        amountPerDelta = -amountPerDelta;
                    }
                    break;
                default:
                    if (factor >= 1f || factor <= 0f && step < 0f)
                    {
                        factor = factor >= 1f ? 1f : 0f;
                        finished = true;
                    }
                    break;
            }
            return factor;
        }

        // The eased value of a factor in 0..1.
        public static float Ease(Method method, float f)
        {
            f = f < 0f ? 0f : f > 1f ? 1f : f;
            const double halfPi = Math.PI * 0.5;
            switch (method)
            {
                case Method.EaseIn: return 1f - (float)Math.Cos(f * halfPi);
                case Method.EaseOut: return (float)Math.Sin(f * halfPi);
                case Method.EaseInOut: return 0.5f - 0.5f * (float)Math.Cos(f * Math.PI);
                case Method.BounceIn: return 1f - BounceOut(1f - f);
                case Method.BounceOut: return BounceOut(f);
                default: return f;
            }
        }

        // Four falling arcs, each a quarter as high as the one before.
        static float BounceOut(float f)
        {
            const float n = 7.5625f, d = 2.75f;
            if (f < 1f / d)
                return n * f * f;
            if (f < 2f / d)
                return n * (f -= 1.5f / d) * f + 0.75f;
            if (f < 2.5f / d)
                return n * (f -= 2.25f / d) * f + 0.9375f;
            return n * (f -= 2.625f / d) * f + 0.984375f;
        }

        // Applies the factor: eased, through the curve, to the subclass.
        public void Sample(float factor, bool isFinished)
        {
            float value = Ease(method, factor);
            if (animationCurve != null)
                value = animationCurve.Evaluate(value);
            OnUpdate(value, isFinished);
        }

        protected abstract void OnUpdate(float factor, bool isFinished);

        // Runs towards the end (forward) or the start; a finished tween runs again from where it is.
        public void Play(bool forward)
        {
            float amount = Math.Abs(amountPerDelta);
            mAmountPerDelta = forward ? amount : -amount;
            enabled = true;
        }

        public void Toggle()
        {
            if (mFactor > 0f)
                mAmountPerDelta = -amountPerDelta;
            else
                mAmountPerDelta = Math.Abs(amountPerDelta);
            enabled = true;
        }

        // Back to the start of its direction, the delay to count again.
        public void Reset()
        {
            mStarted = false;
            mFactor = amountPerDelta < 0f ? 1f : 0f;
            Sample(mFactor, false);
        }

        // The object's tween of type T (added when it has none) restarted from the beginning, once,
        // forward, over duration seconds, with its notifications and curve cleared.
        public static T Begin<T>(GameObject go, float duration) where T : UiTween
        {
            T tween = go.GetComponent<T>();
            if (tween == null)
                tween = go.AddComponent<T>();
            tween.mStarted = false;
            tween.duration = duration;
            tween.mDuration = -1f;
            tween.mAmountPerDelta = 1f;
            tween.mFactor = 0f;
            tween.style = Style.Once;
            tween.animationCurve = new AnimationCurve(new Keyframe(0f, 0f, 0f, 1f), new Keyframe(1f, 1f, 1f, 0f));
            tween.eventReceiver = null;
            tween.callWhenFinished = null;
            tween.onFinished = null;
            tween.enabled = true;
            return tween;
        }
    }
}
