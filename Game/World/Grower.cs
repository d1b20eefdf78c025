using TarneEngine;

namespace TarneGame
{
    // Grows by `growthRate` a second on every axis; with `clampScale` it snaps to `maxScale` once
    // x reaches it, otherwise it grows without bound.
    public class Grower : MonoBehaviour
    {
        public float growthRate = 2f;
        public float maxScale = 100f;
        public bool clampScale;

        void Update()
        {
            transform.localScale += Vector3.one * Time.deltaTime * growthRate;
            if (clampScale && transform.localScale.x >= maxScale)
                transform.localScale = Vector3.one * maxScale;
        }
    }
}
