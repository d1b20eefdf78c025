using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Scrolls a clipped panel's content by dragging: the panel's object moves and its clip range
    // moves the other way, so the view stays where it is. Released, the content keeps its momentum
    // (decaying by WidgetTools.SpringDampen) and, past an end, springs back within the clip range
    // (UiSpringPanel). The panel's scale is 1 and it is not rotated; times are unscaled.
    public class UiDraggablePanel : UiRealTimeBehaviour
    {
        public enum DragEffect { None, Momentum, MomentumAndSpring }
        public enum ShowCondition { Always, OnlyIfNeeded, WhenDragging }

        public delegate void OnDragFinished();

        // The drag's effect on each axis: (1, 0, 0) scrolls sideways only, (0, 1, 0) up and down.
        public Vector3 scale = Vector3.one;
        public float momentumAmount = 35f;
        // Panel units one unit of the mouse wheel moves the content; 0 leaves the wheel alone.
        public float scrollWheelFactor;
        public bool restrictWithinPanel = true;
        public DragEffect dragEffect = DragEffect.MomentumAndSpring;
        public UiScrollBar horizontalScrollBar;
        public UiScrollBar verticalScrollBar;
        public ShowCondition showScrollBars = ShowCondition.OnlyIfNeeded;
        // The drag amount ResetPosition goes to: (0, 0) the top-left, (1, 1) the bottom-right.
        public Vector2 relativePositionOnReset = Vector2.zero;
        public OnDragFinished onDragFinished;

        const float SpringStrength = 13f;
        const float Dampening = 9f;

        Transform mTrans;
        UiPanel mPanel;
        Vector3 mLastPos;
        Vector3 mMomentum = Vector3.zero;
        bool mPressed;
        bool mCalculatedBounds;
        Bounds mBounds;
        bool mIgnoreCallbacks;
        bool mStarted;

        public UiPanel panel { get { return mPanel; } }
        public Vector3 currentMomentum { get { return mMomentum; } }
        public bool isDragging { get { return mPressed; } }

        // The content's extent in the panel's space.
        public Bounds bounds
        {
            get
            {
                if (!mCalculatedBounds)
                {
                    mCalculatedBounds = true;
                    mBounds = WidgetTools.CalculateRelativeWidgetBounds(mTrans, mTrans);
                }
                return mBounds;
            }
        }

        void Awake()
        {
            mTrans = transform;
            mPanel = GetComponent<UiPanel>();
        }

        void Start()
        {
            mStarted = true;
            if (horizontalScrollBar != null)
                horizontalScrollBar.onChange += OnScrollBar;
            if (verticalScrollBar != null)
                verticalScrollBar.onChange += OnScrollBar;
            UpdateScrollbars(true);
        }

        void OnScrollBar(UiScrollBar bar)
        {
            if (mIgnoreCallbacks)
                return;
            SetDragAmount(horizontalScrollBar != null ? horizontalScrollBar.value : 0f,
                          verticalScrollBar != null ? verticalScrollBar.value : 0f, false);
        }

        bool clipped { get { return mPanel != null && mPanel.clipping != UiPanel.Clipping.None; } }

        // The move (panel space) that brings the content back within the clip range, on the
        // dragged axes only.
        Vector3 ConstrainOffset()
        {
            return PanelDrag.ConstrainOffset(mPanel, bounds, scale);
        }

        // Brings the content back within the clip range: at once, or by the spring for
        // MomentumAndSpring; true when it was outside.
        public bool RestrictWithinBounds(bool instant)
        {
            if (!clipped)
                return false;
            Vector3 c = ConstrainOffset();
            if (c.magnitude <= 0.001f)
                return false;
            mMomentum = Vector3.zero;
            if (!instant && dragEffect == DragEffect.MomentumAndSpring)
                UiSpringPanel.Begin(gameObject, mTrans.localPosition + c, SpringStrength);
            else
                MoveRelative(c);
            return true;
        }

        void DisableSpring()
        {
            UiSpringPanel spring = GetComponent<UiSpringPanel>();
            if (spring != null)
                spring.enabled = false;
        }

        // Bars follow the view: size the share of the content in view, value how far along it is
        // (0 at the left or top). recalculate measures the content again.
        public void UpdateScrollbars(bool recalculate)
        {
            if (recalculate)
                mCalculatedBounds = false;
            if (!clipped || (horizontalScrollBar == null && verticalScrollBar == null))
                return;
            Bounds b = bounds;
            Vector4 clip = mPanel.clipRange;
            float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
            mIgnoreCallbacks = true;
            if (horizontalScrollBar != null)
                ShowOn(horizontalScrollBar, b.min.x, b.max.x, clip.x - hx, clip.x + hx, false);
            if (verticalScrollBar != null)
                ShowOn(verticalScrollBar, b.min.y, b.max.y, clip.y - hy, clip.y + hy, true);
            mIgnoreCallbacks = false;
        }

        // The bar of one axis for the content and the view along it (fromTop: a vertical bar).
        public static void ShowOn(UiScrollBar bar, float contentMin, float contentMax, float viewMin, float viewMax, bool fromTop)
        {
            float content = contentMax - contentMin, view = viewMax - viewMin;
            float hidden = content - view;
            if (hidden <= 0.001f)
            {
                bar.barSize = 1f;
                bar.value = 0f;
                return;
            }
            // Content dragged past an end shows a shorter bar at that end.
            float before = Math.Max(0f, fromTop ? contentMax - viewMax : viewMin - contentMin);
            float after = Math.Max(0f, fromTop ? viewMin - contentMin : contentMax - viewMax);
            float total = view + before + after;
            bar.barSize = view / Math.Max(total, content);
            bar.value = before + after > 0f ? before / (before + after) : 0f;
        }

        // Moves the content so that the view is at x of the way across (0 left) and y down (0 top).
        public void SetDragAmount(float x, float y, bool updateScrollbars)
        {
            if (!clipped)
                return;
            DisableSpring();
            Bounds b = bounds;
            if (b.size.x <= 0f && b.size.y <= 0f)
                return;
            Move(PanelDrag.DragAmountOffset(mPanel.clipRange, b, scale, x, y), updateScrollbars);
        }

        // Moves the content by a panel-space offset, the clip range the other way.
        public void MoveRelative(Vector3 relative)
        {
            Move(relative, true);
        }

        void Move(Vector3 relative, bool updateScrollbars)
        {
            PanelDrag.Shift(mTrans, mPanel, relative);
            if (updateScrollbars)
                UpdateScrollbars(false);
        }

        // Moves the content by a world-space offset.
        public void MoveAbsolute(Vector3 absolute)
        {
            MoveRelative(PanelDrag.WorldToLocalOffset(mTrans, absolute));
        }

        // Back to relativePositionOnReset, measuring the content again.
        public void ResetPosition()
        {
            mCalculatedBounds = false;
            mMomentum = Vector3.zero;
            SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, true);
        }

        bool TouchPoint(out Vector3 world)
        {
            return PanelDrag.TouchPoint(mTrans, out world);
        }

        // A press or release of the content (UiDragPanelContents forwards them).
        public void Press(bool pressed)
        {
            if (!enabled || !gameObject.activeInHierarchy || mPanel == null)
                return;
            mCalculatedBounds = false;
            if (pressed)
            {
                Vector3 at;
                if (!TouchPoint(out at))
                    return;
                mPressed = true;
                mMomentum = Vector3.zero;
                DisableSpring();
                mLastPos = at;
                // A drag through the content is no tap on it.
                if (WidgetCamera.currentTouch != null)
                    WidgetCamera.currentTouch.clickNotification = WidgetCamera.ClickNotification.BasedOnDelta;
                return;
            }
            if (!mPressed)
                return;
            mPressed = false;
            if (restrictWithinPanel && dragEffect == DragEffect.MomentumAndSpring)
                RestrictWithinBounds(false);
            if (dragEffect == DragEffect.None || mMomentum.magnitude <= 0.0001f)
                Finished();
        }

        // A drag of the content to where the current touch is.
        public void Drag()
        {
            Vector3 at;
            if (!mPressed || !enabled || !TouchPoint(out at))
                return;
            Vector3 offset = at - mLastPos;
            mLastPos = at;
            offset = mTrans.InverseTransformDirection(offset);
            offset.Scale(scale);
            offset = mTrans.TransformDirection(offset);
            if (dragEffect != DragEffect.None)
                mMomentum = Vector3.Lerp(mMomentum, mMomentum + offset * (0.01f * momentumAmount), 0.67f);
            if (restrictWithinPanel && clipped && dragEffect == DragEffect.MomentumAndSpring &&
                ConstrainOffset().magnitude > 0.001f)
            {
                // Past an end the content follows the finger at half the pace.
                MoveAbsolute(offset * 0.5f);
                mMomentum *= 0.5f;
            }
            else
            {
                MoveAbsolute(offset);
            }
            if (restrictWithinPanel && dragEffect != DragEffect.MomentumAndSpring)
                RestrictWithinBounds(true);
        }

        // A turn of the mouse wheel over the content (UiDragPanelContents forwards it): away from
        // the player shows what lies above, within the ends at once, as a wheel has no spring.
        public void Scroll(float delta)
        {
            if (!enabled || !gameObject.activeInHierarchy || mPanel == null || scrollWheelFactor == 0f || mPressed)
                return;
            mCalculatedBounds = false;
            mMomentum = Vector3.zero;
            DisableSpring();
            Vector3 step = new Vector3(delta * scrollWheelFactor, -delta * scrollWheelFactor, 0f);
            step.Scale(scale);
            step.z = 0f;
            MoveRelative(step);
            if (restrictWithinPanel)
                RestrictWithinBounds(true);
            Finished();
        }

        void Finished()
        {
            if (onDragFinished != null)
                onDragFinished();
        }

        void LateUpdate()
        {
            float delta = UpdateRealTimeDelta();
            if (mStarted)
                ShowScrollBars(delta);
            if (mPressed)
            {
                // Held still, the content loses its momentum.
                WidgetTools.SpringDampen(ref mMomentum, Dampening, delta);
                return;
            }
            if (mMomentum.magnitude <= 0.0001f)
            {
                mMomentum = Vector3.zero;
                return;
            }
            Vector3 offset = WidgetTools.SpringDampen(ref mMomentum, Dampening, delta);
            MoveAbsolute(offset);
            if (restrictWithinPanel && clipped)
                RestrictWithinBounds(dragEffect != DragEffect.MomentumAndSpring);
            if (mMomentum.magnitude <= 0.0001f)
            {
                mMomentum = Vector3.zero;
                Finished();
            }
        }

        void ShowScrollBars(float delta)
        {
            if (horizontalScrollBar == null && verticalScrollBar == null)
                return;
            bool moving = mPressed || mMomentum.magnitude > 0.01f;
            UiSpringPanel spring = GetComponent<UiSpringPanel>();
            moving |= spring != null && spring.enabled;
            Bounds b = bounds;
            Vector4 clip = clipped ? mPanel.clipRange : Vector4.zero;
            Fade(horizontalScrollBar, b.size.x > clip.z + 0.001f, moving, delta);
            Fade(verticalScrollBar, b.size.y > clip.w + 0.001f, moving, delta);
        }

        void Fade(UiScrollBar bar, bool needed, bool moving, float delta)
        {
            if (bar == null)
                return;
            bool shown = showScrollBars == ShowCondition.Always ||
                         (showScrollBars == ShowCondition.OnlyIfNeeded && needed) ||
                         (showScrollBars == ShowCondition.WhenDragging && needed && moving);
            float target = shown ? 1f : 0f;
            float alpha = bar.alpha;
            if (alpha == target)
                return;
            alpha = WidgetTools.SpringLerp(alpha, target, 8f, delta);
            if (Math.Abs(alpha - target) < 0.01f)
                alpha = target;
            bar.alpha = alpha;
        }
    }
}
