using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // The owner a prize carousel asks before a spin and tells when it starts, where it stopped, and
    // when it refused a drag.
    public interface IPrizeCarouselOwner
    {
        bool CanSpin(Vector2 touch);
        void OnSpinStarted();
        void OnSpinStopped(int position);
        void OnSpinRefused();
    }

    // Five cards on a ring turned by a drag: a drag the owner allows spins it for a while, and the
    // ring settles with the board's winning card at the front.
    public class PrizeCarousel : MonoBehaviour
    {
        public const double kSpinMs = 1500.0;
        const float kTurnsPerSpin = 3f;

        public Vector2 Centre;
        public float Radius = 200f;
        public Transform Ring;
        [System.NonSerialized] public IPrizeCarouselOwner owner;

        bool mSpinning;
        int mTarget;
        float mStartAngle;
        System.DateTime mStartTime;

        public bool IsSpinning { get { return mSpinning; } }

        // A carousel on a widget camera's layer is centred where that camera draws it. Its collider
        // takes drags only: a tap turns nothing.
        void Start()
        {
            WidgetCamera view = WidgetCamera.FindCameraForLayer(gameObject.layer);
            if (view != null && view.cachedCamera != null)
                Centre = view.cachedCamera.WorldToScreenPoint(transform.position);
            UiEventListener.Get(gameObject).onDrag += OnRingDrag;
        }

        // The kit's drag of the carousel's collider, at the touch's screen position.
        void OnRingDrag(GameObject go, Vector2 delta)
        {
            Drag(WidgetCamera.lastTouchPosition, delta);
        }

        // A drag at a screen position; a drag the owner refuses turns nothing.
        public void Drag(Vector2 touch, Vector2 delta)
        {
            if (mSpinning || owner == null || delta.sqrMagnitude == 0f)
                return;
            if (!owner.CanSpin(touch))
            {
                owner.OnSpinRefused();
                return;
            }
            mSpinning = true;
            mTarget = PrizeBoard.Instance.PickWinningPosition();
            mStartAngle = Ring != null ? Ring.localEulerAngles.y : 0f;
            mStartTime = LotteryClock.Now();
            owner.OnSpinStarted();
        }

        // The angle that brings a card to the front.
        public static float FrontAngle(int position)
        {
            return -360f / PrizeBoard.kCards * position;
        }

        void Update()
        {
            if (!mSpinning)
                return;
            double t = (LotteryClock.Now() - mStartTime).TotalMilliseconds / kSpinMs;
            float end = FrontAngle(mTarget) + 360f * kTurnsPerSpin;
            if (t >= 1.0)
            {
                SetAngle(FrontAngle(mTarget));
                mSpinning = false;
                if (owner != null)
                    owner.OnSpinStopped(mTarget);
                return;
            }
            // Easing out: fast at first, slowing into the stop.
            float eased = 1f - (float)((1.0 - t) * (1.0 - t));
            SetAngle(Mathf.Lerp(mStartAngle, end, eased));
        }

        // The cards go round with the ring but keep facing the view: a widget turned away is not drawn.
        void SetAngle(float y)
        {
            if (Ring == null)
                return;
            Ring.localEulerAngles = new Vector3(0f, y, 0f);
            Quaternion facing = Quaternion.Euler(0f, -y, 0f);
            for (int i = 0; i < Ring.childCount; ++i)
                Ring.GetChild(i).localRotation = facing;
        }
    }
}
