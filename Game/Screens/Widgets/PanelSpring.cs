using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Slides a clipping panel's content towards a local position with the kit's spring, moving the
    // clip rectangle in step so the view stays put; stops within a two-hundredth of the distance
    // it started from.
    public class PanelSpring : UiRealTimeBehaviour
    {
        UiPanel mPanel;
        Transform mTrans;
        DragPanel mDrag;
        public Vector3 target = Vector3.zero;
        public float strength = 10f;
        // 0 until the first update after a start from rest.
        float mStopDistance;

        public float stopDistance { get { return mStopDistance; } }

        void Start()
        {
            Cache();
        }

        void Cache()
        {
            if ((object)mTrans != null)
                return;
            mTrans = transform;
            mPanel = GetComponent<UiPanel>();
            mDrag = GetComponent<DragPanel>();
        }

        void Update()
        {
            Step(UpdateRealTimeDelta());
        }

        // One frame of delta seconds.
        public void Step(float delta)
        {
            Cache();
            Vector3 before = mTrans.localPosition;
            if (mStopDistance == 0f)
                mStopDistance = 0.005f * (target - before).magnitude;
            Vector3 after = WidgetTools.SpringLerp(before, target, strength, delta);
            mTrans.localPosition = after;
            Vector3 offset = after - before;
            if (mPanel != null)
            {
                Vector4 clip = mPanel.clipRange;
                clip.x -= offset.x;
                clip.y -= offset.y;
                mPanel.clipRange = clip;
            }
            if (mDrag != null)
                mDrag.UpdateScrollBars(false);
            if (mStopDistance >= (target - after).magnitude)
                enabled = false;
        }

        public static PanelSpring Begin(GameObject go, Vector3 position, float strength)
        {
            PanelSpring spring = WidgetTools.GetOrAddComponent<PanelSpring>(go);
            spring.target = position;
            spring.strength = strength;
            if (!spring.enabled)
            {
                spring.mStopDistance = 0f;
                spring.enabled = true;
            }
            return spring;
        }
    }
}
