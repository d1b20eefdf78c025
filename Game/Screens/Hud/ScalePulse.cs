using TarneEngine;

namespace TarneGame
{
    // Halves its target's scale on a pulse, then grows it back by at most 0.1 a frame.
    public class ScalePulse : MonoBehaviour
    {
        public GameObject target;
        public Vector3 baseScale = Vector3.one;

        void Start()
        {
            if (target != null)
                baseScale = target.transform.localScale;
        }

        public void Pulse()
        {
            if (target != null)
                target.transform.localScale = baseScale / 2f;
        }

        void Update()
        {
            if (target != null)
                target.transform.localScale = Vector3.MoveTowards(target.transform.localScale, baseScale, 0.1f);
        }
    }
}
