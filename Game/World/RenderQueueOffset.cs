using TarneEngine;

namespace TarneGame
{
    // Draws the object's materials `queueOffset` places after their shader's usual queue. It
    // changes the shared materials, so every object using them follows; applying again gives the
    // same result.
    public class RenderQueueOffset : MonoBehaviour
    {
        public Renderer[] renderers;
        public int queueOffset;

        void Start()
        {
            renderers = GetComponentsInChildren<Renderer>(false);
            Apply();
        }

        public void Apply()
        {
            if (renderers == null)
                return;
            foreach (Renderer each in renderers)
            {
                if (each == null)
                    continue;
                foreach (Material material in each.sharedMaterials)
                    if (material != null)
                        material.renderQueue = material.shader.renderQueue + queueOffset;
            }
        }
    }
}
