using TarneEngine;

namespace TarneGame
{
    // The lottery screen's lever: dragged down between two marks, full at the bottom, springing back
    // once the screen asks whether it was pulled.
    public class LotteryLever : MonoBehaviour
    {
        public GameObject handle;
        public Transform topMark;
        public Transform bottomMark;
        [System.NonSerialized] public LeverProgress progress = new LeverProgress();

        public float GetTop() { return topMark.localPosition.y; }
        public float GetBottom() { return bottomMark.localPosition.y; }
        public float GetRange() { return GetTop() - GetBottom(); }
        public float GetHandleY() { return handle.transform.localPosition.y; }

        void Start()
        {
            SetHandleY(GetTop());
        }

        void Update()
        {
            SetHandleY(GetTop() - GetRange() * progress.GetProgress());
        }

        // Negative dy pulls down.
        public void Drag(float dy)
        {
            MoveTo(GetHandleY() + dy);
        }

        public void MoveTo(float y)
        {
            float top = GetTop();
            y = Mathf.Clamp(y, GetBottom(), top);
            SetHandleY(y);
            float range = GetRange();
            progress.SetProgress(range > 0f ? (top - y) / range : 0f);
        }

        public void SetHandleY(float y)
        {
            Vector3 p = handle.transform.localPosition;
            handle.transform.localPosition = new Vector3(p.x, y, p.z);
        }

        // Releases the lever either way.
        public bool IsPulled()
        {
            return progress.Release();
        }

        public bool IsFullyPulled()
        {
            return progress.IsFull();
        }
    }
}
