using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // The base of the kit's tweens: advances a factor from 0 to 1 (or back) over the duration after
    // the delay, eases it by the method, shapes it by the curve and hands the result to OnUpdate;
    // UiTweenDriver steps every enabled tween in the update phase.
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
        // Null is the straight line from (0, 0) to (1, 1), which needs no evaluation.
        [SerializeField] AnimationCurve mAnimationCurve;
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

        // The shape the eased factor goes through; asked for, the straight line becomes a curve
        // of its own, to which keys may be added.
        public AnimationCurve animationCurve
        {
            get
            {
                if (mAnimationCurve == null)
                    mAnimationCurve = new AnimationCurve(new Keyframe(0f, 0f, 0f, 1f), new Keyframe(1f, 1f, 1f, 0f));
                return mAnimationCurve;
            }
            set { mAnimationCurve = value; }
        }

        public float amountPerDelta
        {
            get
            {
                if (mDuration != duration)
                    RefreshAmount();
                return mAmountPerDelta;
            }
        }

        // The amount for a new duration, keeping the direction.
        void RefreshAmount()
        {
            mDuration = duration;
            float amount = duration > 0f ? 1f / duration : 1000f;
            mAmountPerDelta = mAmountPerDelta < 0f ? -amount : amount;
        }

        public Direction direction { get { return amountPerDelta < 0f ? Direction.Reverse : Direction.Forward; } }

        // Whether the tween's target is still there; a tween without one disables itself. Asked
        // each frame only of tweens that set checksTarget (a transform's tween has its own).
        protected virtual bool hasTarget { get { return true; } }
        protected bool checksTarget;

        // Stepped by the driver each frame while registered (enabled); listed while in its list.
        internal bool registered;
        internal bool listed;

        protected override void OnEnable()
        {
            base.OnEnable();
            // A curve without keys (a content tween that names none) would hold every sample at 0:
            // it reads as no curve, the factor itself.
            if (mAnimationCurve != null && mAnimationCurve.length == 0)
                mAnimationCurve = null;
            UiTweenDriver.Register(this);
        }

        protected override void OnDisable()
        {
            base.OnDisable();
            UiTweenDriver.Unregister(this);
        }

        // The frame's update, from the driver: the frame, its real-time delta (counted once for
        // every tween by the driver's own real-time base) and the game's delta and time. Enabled
        // this frame, a tween's real clock starts from zero.
        internal void Step(int frame, float realDelta, float deltaTime, float time)
        {
            float delta = deltaTime;
            if (ignoreTimeScale)
            {
                delta = frame == mFrame ? 0f : realDelta;
                mFrame = frame;
                mDelta = delta;
                mRealTime += delta;
            }
            float now = ignoreTimeScale ? mRealTime : time;
            if (checksTarget && !hasTarget)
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
                if (mDuration != duration)
                    RefreshAmount();
                float step = mAmountPerDelta * delta;
                float next = mFactor + step;
                // Inside the range no style wraps or ends: the common case, without the call.
                finished = false;
                if (next > 0f && next < 1f)
                    mFactor = next;
                else
                    mFactor = Advance(style, mFactor, ref mAmountPerDelta, step, out finished);
            }
            // Sample's work, spelt out for the step that runs for every tween every frame; the
            // factor is within 0..1 here.
            float value = method == Method.Linear ? mFactor : Ease(method, mFactor);
            OnUpdate(mAnimationCurve != null ? mAnimationCurve.Evaluate(value) : value, finished);
            if (!finished)
                return;
            // Disabled before the notifications so that a receiver may start it again.
            enabled = false;
            if (onFinished != null)
                onFinished(this);
            WidgetTools.Notify(eventReceiver, gameObject, callWhenFinished, this);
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
            // Linear, the common case, without the call.
            float value = method == Method.Linear ? (factor < 0f ? 0f : factor > 1f ? 1f : factor) : Ease(method, factor);
            OnUpdate(mAnimationCurve != null ? mAnimationCurve.Evaluate(value) : value, isFinished);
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
            tween.mAnimationCurve = null;
            tween.eventReceiver = null;
            tween.callWhenFinished = null;
            tween.onFinished = null;
            tween.enabled = true;
            return tween;
        }
    }
}
