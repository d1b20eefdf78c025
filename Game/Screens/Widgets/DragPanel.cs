using System;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The game's draggable clipped panel: the kit panel's drag, momentum and spring back, plus a
    // snap mode that settles the content on the cells of a LoopingGrid and numbers the centred
    // cell, programmatic previous/next scrolling, a busy query and a limit at the start position.
    public class DragPanel : UiRealTimeBehaviour
    {
        public enum DragEffect { None, Momentum, MomentumAndSpring, Snap }
        public enum ShowCondition { Always, OnlyIfNeeded, WhenDragging }

        public DragEffect dragEffect = DragEffect.MomentumAndSpring;
        public bool restrictWithinPanel = true;
        // Per-axis factor on drags; 0 locks an axis.
        public Vector3 scale = Vector3.one;
        // Also the strength of programmatic scrolling.
        public float scrollWheelFactor;
        // In snap mode also the distance within which the content is put onto its cell.
        public float momentumAmount = 35f;
        public Vector2 legacyResetPosition = Vector2.zero;
        public Vector2 relativePositionOnReset = Vector2.zero;
        public bool resetPending;
        public ShowCondition showScrollBars = ShowCondition.OnlyIfNeeded;
        public UiScrollBar horizontalScrollBar;
        public UiScrollBar verticalScrollBar;
        public LoopingGrid grid;
        public bool limitToStart;
        public bool limitAxisOff;

        const float SpringStrength = 13f;

        Transform mTrans;
        UiPanel mPanel;
        Vector3 mLastPos;
        bool mPressed;
        int mTouches;
        Vector3 mMomentum = Vector3.zero;
        float mScroll;
        Bounds mBounds;
        bool mCalculatedBounds;
        bool mShouldMove;
        Vector3 mStartPosition;
        int mCurrentIndex;
        bool mAutoScroll;
        float mAutoMomentum;
        int mAutoFramesLeft;
        bool mMoved;
        bool mIgnoreCallbacks;
        bool mStarted;
        // Axes whose cell size was found unusable, said once each.
        bool mWarnedX, mWarnedY;

        public UiPanel panel { get { return mPanel; } }
        public Vector3 currentMomentum { get { return mMomentum; } }
        public int CurrentIndex { get { return mCurrentIndex; } }
        public bool IsBusy { get { return mPressed || mMoved; } }
        public Vector3 startPosition { get { return mStartPosition; } }

        public Bounds Bounds
        {
            get
            {
                Cache();
                if (!mCalculatedBounds)
                {
                    mCalculatedBounds = true;
                    mBounds = WidgetTools.CalculateRelativeWidgetBounds(mTrans, mTrans);
                }
                return mBounds;
            }
        }

        bool clipped { get { return mPanel != null && mPanel.clipping != UiPanel.Clipping.None; } }

        public bool ShouldMoveHorizontally { get { return clipped && Bounds.size.x > mPanel.clipRange.z; } }
        public bool ShouldMoveVertically { get { return clipped && Bounds.size.y > mPanel.clipRange.w; } }

        // Whether some of the content lies outside the view on a dragged axis. Content that springs
        // back inside moves however short it is: a list of two rows is still pulled down to refresh.
        public bool ShouldMove
        {
            get
            {
                if (!clipped || (restrictWithinPanel && dragEffect == DragEffect.MomentumAndSpring))
                    return true;
                Vector4 clip = mPanel.clipRange;
                Bounds b = Bounds;
                float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
                if (scale.x != 0f && (b.min.x < clip.x - hx || b.max.x > clip.x + hx))
                    return true;
                if (scale.y != 0f && (b.min.y < clip.y - hy || b.max.y > clip.y + hy))
                    return true;
                return false;
            }
        }

        void Awake()
        {
            Cache();
        }

        void Cache()
        {
            if ((object)mTrans != null)
                return;
            mTrans = transform;
            mPanel = GetComponent<UiPanel>();
        }

        void Start()
        {
            Cache();
            if (relativePositionOnReset == Vector2.zero && legacyResetPosition != Vector2.zero)
            {
                relativePositionOnReset = legacyResetPosition;
                legacyResetPosition = Vector2.zero;
            }
            mStartPosition = mTrans.localPosition;
            mStarted = true;
            SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, false);
            if (horizontalScrollBar != null)
            {
                horizontalScrollBar.onChange += OnHorizontalBar;
                horizontalScrollBar.alpha = showScrollBars == ShowCondition.Always || ShouldMoveHorizontally ? 1f : 0f;
            }
            if (verticalScrollBar != null)
            {
                verticalScrollBar.onChange += OnVerticalBar;
                verticalScrollBar.alpha = showScrollBars == ShowCondition.Always || ShouldMoveVertically ? 1f : 0f;
            }
        }

        void OnHorizontalBar(UiScrollBar bar)
        {
            if (!mIgnoreCallbacks)
                SetDragAmount(bar.value, verticalScrollBar != null ? verticalScrollBar.value : 0f, false);
        }

        void OnVerticalBar(UiScrollBar bar)
        {
            if (!mIgnoreCallbacks)
                SetDragAmount(horizontalScrollBar != null ? horizontalScrollBar.value : 0f, bar.value, false);
        }

        Vector3 ConstrainOffset()
        {
            return PanelDrag.ConstrainOffset(mPanel, Bounds, scale);
        }

        void DisableSpring()
        {
            PanelSpring spring = GetComponent<PanelSpring>();
            if (spring != null)
                spring.enabled = false;
        }

        // Back inside the clip area (or, with the start limit, back to the start when past it): at
        // once, or by the spring for MomentumAndSpring.
        public bool RestrictWithinBounds(bool instant)
        {
            if (!clipped)
                return false;
            bool spring = !instant && dragEffect == DragEffect.MomentumAndSpring;
            if (limitToStart && !limitAxisOff)
            {
                Vector3 correction = mStartPosition - mTrans.localPosition;
                if (correction.y > 0f && correction.magnitude > 0.001f)
                {
                    if (spring)
                    {
                        PanelSpring.Begin(gameObject, mTrans.localPosition + correction, SpringStrength);
                    }
                    else
                    {
                        DisableSpring();
                        MoveRelative(correction);
                        mMomentum = Vector3.zero;
                        mScroll = 0f;
                    }
                    return true;
                }
                DisableSpring();
                return false;
            }
            Vector3 c = ConstrainOffset();
            if (c.magnitude <= 0.001f)
            {
                DisableSpring();
                return false;
            }
            if (spring)
            {
                PanelSpring.Begin(gameObject, mTrans.localPosition + c, SpringStrength);
            }
            else
            {
                MoveRelative(c);
                mMomentum = Vector3.zero;
                mScroll = 0f;
            }
            return true;
        }

        public void UpdateScrollBars(bool recalculateBounds)
        {
            if (recalculateBounds)
                mCalculatedBounds = false;
            if (!clipped || (horizontalScrollBar == null && verticalScrollBar == null))
                return;
            Bounds b = Bounds;
            Vector4 clip = mPanel.clipRange;
            mIgnoreCallbacks = true;
            if (horizontalScrollBar != null)
                UiDraggablePanel.ShowOn(horizontalScrollBar, b.min.x, b.max.x, clip.x - clip.z * 0.5f, clip.x + clip.z * 0.5f, false);
            if (verticalScrollBar != null)
                UiDraggablePanel.ShowOn(verticalScrollBar, b.min.y, b.max.y, clip.y - clip.w * 0.5f, clip.y + clip.w * 0.5f, true);
            mIgnoreCallbacks = false;
        }

        // The view at x of the way across (0 left) and y down (0 top).
        public void SetDragAmount(float x, float y, bool updateScrollBars)
        {
            Cache();
            if (!clipped)
                return;
            DisableSpring();
            Bounds b = Bounds;
            if (b.size.x <= 0f && b.size.y <= 0f)
                return;
            Move(PanelDrag.DragAmountOffset(mPanel.clipRange, b, scale, x, y), updateScrollBars);
        }

        public void ResetPosition()
        {
            SetDragAmount(0f, 0f, true);
        }

        public void MoveRelative(Vector3 relative)
        {
            Move(relative, true);
        }

        void Move(Vector3 relative, bool updateScrollBars)
        {
            PanelDrag.Shift(mTrans, mPanel, relative);
            mMoved = true;
            if (updateScrollBars)
                UpdateScrollBars(false);
        }

        public void MoveAbsolute(Vector3 absolute)
        {
            MoveRelative(PanelDrag.WorldToLocalOffset(mTrans, absolute));
        }

        // A local offset as the world offset MoveAbsolute turns back into it.
        Vector3 LocalToWorldOffset(Vector3 local)
        {
            return mTrans.TransformPoint(local) - mTrans.TransformPoint(Vector3.zero);
        }

        bool TouchPoint(out Vector3 world)
        {
            return PanelDrag.TouchPoint(mTrans, out world);
        }

        public void Press(bool pressed)
        {
            if (!enabled || !gameObject.activeInHierarchy || mPanel == null)
                return;
            mTouches += pressed ? 1 : -1;
            if (mTouches < 0)
                mTouches = 0;
            mCalculatedBounds = false;
            mShouldMove = ShouldMove;
            if (!mShouldMove)
                return;
            if (pressed)
            {
                Vector3 at;
                if (!TouchPoint(out at))
                    return;
                mPressed = true;
                mMomentum = Vector3.zero;
                mScroll = 0f;
                DisableSpring();
                mLastPos = at;
                return;
            }
            mPressed = false;
            if (restrictWithinPanel && clipped && dragEffect == DragEffect.MomentumAndSpring)
                RestrictWithinBounds(false);
        }

        public void Drag(Vector2 delta)
        {
            Vector3 at;
            if (!mPressed || !enabled || !mShouldMove || !TouchPoint(out at))
                return;
            // A drag through the content is no tap on it.
            WidgetCamera.currentTouch.clickNotification = WidgetCamera.ClickNotification.BasedOnDelta;
            Vector3 offset = at - mLastPos;
            mLastPos = at;
            if (offset.x != 0f || offset.y != 0f)
            {
                offset = mTrans.InverseTransformDirection(offset);
                offset.Scale(scale);
                offset = mTrans.TransformDirection(offset);
            }
            mMomentum = Vector3.Lerp(mMomentum, offset * (realTimeDelta * momentumAmount), 0.5f);
            MoveAbsolute(offset);
            if (restrictWithinPanel && clipped && dragEffect != DragEffect.MomentumAndSpring)
                RestrictWithinBounds(true);
        }

        public void Scroll(float delta)
        {
            if (!enabled || !gameObject.activeInHierarchy)
                return;
            mShouldMove = ShouldMove;
            if (Math.Sign(mScroll) != Math.Sign(delta))
                mScroll = 0f;
            mScroll += delta * scrollWheelFactor;
        }

        // One cell back; returns the index before wrapping.
        public int ScrollPrevious()
        {
            return StartAutoScroll(0.07f, -1);
        }

        public int ScrollNext()
        {
            return StartAutoScroll(-0.07f, 1);
        }

        // Only an idle panel takes a step: one under a finger or already stepping keeps its course.
        // Without the snap, which numbers the centred cell, the step counts itself.
        int StartAutoScroll(float share, int step)
        {
            int next = mCurrentIndex + step;
            if (mAutoScroll || mPressed)
                return next;
            if (dragEffect != DragEffect.Snap)
                mCurrentIndex = next;
            mAutoScroll = true;
            mAutoMomentum = share * scrollWheelFactor;
            mAutoFramesLeft = 15;
            mMomentum = Vector3.zero;
            mCalculatedBounds = false;
            return next;
        }

        void LateUpdate()
        {
            Step(UpdateRealTimeDelta());
        }

        // One frame of delta seconds.
        public void Step(float delta)
        {
            if (!mStarted)
                return;
            FadeScrollBars(delta);
            if (mPressed)
                return;
            mMoved = false;
            if (mAutoScroll)
            {
                // The horizontal cell index counts against x, so the push on x is turned round
                // for "next" to reach the next cell on both axes.
                float push = mAutoMomentum * 0.05f;
                mMomentum -= Vector3.Scale(scale, new Vector3(-push, push, 0f));
                if (--mAutoFramesLeft < 0)
                    mAutoScroll = false;
            }
            else
            {
                mMomentum -= scale * (mScroll * 0.05f);
                if (dragEffect == DragEffect.Snap && grid != null && Snap(delta))
                    return;
            }
            if (mMomentum.magnitude > 0.0001f)
            {
                mScroll = WidgetTools.SpringLerp(mScroll, 0f, 20f, delta);
                Vector3 offset = WidgetTools.SpringDampen(ref mMomentum, 9f, delta);
                MoveAbsolute(offset);
                if (restrictWithinPanel && clipped)
                    RestrictWithinBounds(dragEffect != DragEffect.MomentumAndSpring);
            }
            else
            {
                mScroll = 0f;
            }
        }

        // The snap on the grid's axis; true when the content was put onto its cell this frame.
        bool Snap(float delta)
        {
            bool vertical = grid.arrangement == 1;
            float cell = vertical ? grid.cellHeight : grid.cellWidth;
            if (!(cell > 0f))
            {
                if (vertical ? !mWarnedY : !mWarnedX)
                {
                    Debug.LogWarning("DragPanel " + name + ": the grid's cell " + (vertical ? "height" : "width") + " is " + cell + "; that axis does not snap");
                    if (vertical)
                        mWarnedY = true;
                    else
                        mWarnedX = true;
                }
                return false;
            }
            Vector3 offset = mTrans.localPosition - mStartPosition;
            float along = vertical ? offset.y : offset.x;
            int k = (int)Math.Round(along / cell, MidpointRounding.AwayFromZero);
            float target = k * cell;
            int n = grid.Count;
            if (n > 0)
                mCurrentIndex = vertical ? ((k % n) + n) % n : ((-k % n) + n) % n;
            if (Math.Abs(along - target) <= momentumAmount)
            {
                Vector3 want = mTrans.localPosition;
                if (vertical)
                    want.y = mStartPosition.y + target;
                else
                    want.x = mStartPosition.x + target;
                Vector3 move = want - mTrans.localPosition;
                if (move.sqrMagnitude > 0f)
                    MoveRelative(move);
                mMomentum = Vector3.zero;
                return true;
            }
            Vector3 gap = vertical ? new Vector3(0f, target - along, 0f) : new Vector3(target - along, 0f, 0f);
            mMomentum = Vector3.Lerp(mMomentum, LocalToWorldOffset(gap) * (delta * momentumAmount), 0.5f);
            return false;
        }

        void FadeScrollBars(float delta)
        {
            if (showScrollBars == ShowCondition.Always)
                return;
            Fade(horizontalScrollBar, ShouldMoveHorizontally, delta);
            Fade(verticalScrollBar, ShouldMoveVertically, delta);
        }

        void Fade(UiScrollBar bar, bool needed, float delta)
        {
            if (bar == null)
                return;
            bool wanted = needed && (showScrollBars != ShowCondition.WhenDragging || mTouches > 0);
            float alpha = bar.alpha;
            float next = wanted ? alpha + 6f * delta : alpha - 3f * delta;
            next = next < 0f ? 0f : next > 1f ? 1f : next;
            if (next != alpha)
                bar.alpha = next;
        }
    }
}
