using TarneEngine;

namespace TarneKits.Widgets
{
    // Springs a panel's object to a local position on the real clock, moving its clip range the
    // other way so that the view stays put while the content moves; stops on arrival.
    public class UiSpringPanel : UiRealTimeBehaviour
    {
        public delegate void OnFinished();

        public Vector3 target = Vector3.zero;
        public float strength = 13f;
        public OnFinished onFinished;

        UiPanel mPanel;
        UiDraggablePanel mDrag;

        protected override void OnEnable()
        {
            base.OnEnable();
            mPanel = GetComponent<UiPanel>();
            mDrag = GetComponent<UiDraggablePanel>();
        }

        void Update()
        {
            float delta = UpdateRealTimeDelta();
            Transform t = transform;
            Vector3 before = t.localPosition;
            Vector3 after = WidgetTools.SpringLerp(before, target, strength, delta);
            bool arrived = (after - target).magnitude < 0.01f;
            if (arrived)
                after = target;
            Vector3 offset = after - before;
            if (mDrag != null)
            {
                mDrag.MoveRelative(offset);
            }
            else
            {
                t.localPosition = after;
                if (mPanel != null)
                {
                    Vector4 clip = mPanel.clipRange;
                    clip.x -= offset.x;
                    clip.y -= offset.y;
                    mPanel.clipRange = clip;
                }
            }
            if (!arrived)
                return;
            enabled = false;
            if (onFinished != null)
                onFinished();
        }

        public static UiSpringPanel Begin(GameObject go, Vector3 position, float strength)
        {
            UiSpringPanel spring = WidgetTools.GetOrAddComponent<UiSpringPanel>(go);
            spring.target = position;
            spring.strength = strength;
            spring.onFinished = null;
            spring.enabled = true;
            return spring;
        }
    }
}
