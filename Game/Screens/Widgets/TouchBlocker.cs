using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A full-screen collider that catches every touch for a number of seconds of game time.
    public class TouchBlocker : MonoBehaviour
    {
        public static TouchBlocker Instance;

        public BoxCollider boxCollider;
        public float duration;
        // Time.time when shown.
        public float startTime;

        void Awake()
        {
            Instance = this;
            boxCollider = GetComponent<Collider>() as BoxCollider;
            // The kit's blocker depth: physics refuses a box of no depth, and then nothing is blocked.
            if (boxCollider != null)
            {
                Vector3 screen = MessageBoxPanel.ScreenSize(WidgetTools.FindInParents<UiRoot>(gameObject), Screen.width, Screen.height);
                WidgetTools.SizeBlocker(boxCollider, screen.x, screen.y);
            }
        }

        void Start()
        {
            gameObject.SetActive(false);
        }

        void OnDestroy()
        {
            if (Instance == this)
                Instance = null;
        }

        public void Show(float seconds)
        {
            startTime = Time.time;
            duration = seconds;
            gameObject.SetActive(true);
        }

        void Update()
        {
            if (Time.time - startTime > duration)
                gameObject.SetActive(false);
        }
    }
}
