using TarneEngine;

namespace TarneGame
{
    // Hidden until other code sets `revealTime`; shown while the game time is past it.
    public class DelayedReveal : MonoBehaviour
    {
        const float kNever = 9999999f;

        public int unused;
        public float revealTime;
        public bool shown;

        void Start()
        {
            Show(false);
            revealTime = kNever;
        }

        void Show(bool show)
        {
            shown = show;
            Renderer own = renderer;
            if (own != null)
                own.enabled = show;
        }

        void Update()
        {
            Show(Time.time - revealTime > 0f);
        }
    }
}
