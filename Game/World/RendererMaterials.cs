using TarneEngine;

namespace TarneGame
{
    // A renderer's own materials, taken once (none without a renderer), coloured together.
    public sealed class RendererMaterials
    {
        public readonly Material[] all;

        public RendererMaterials(Renderer renderer)
        {
            all = renderer == null ? new Material[0] : renderer.materials;
        }

        // The first material's colour; `none` without materials.
        public Color First(string property, Color none)
        {
            return all.Length == 0 ? none : all[0].GetColor(property);
        }

        public void SetColor(string property, Color color)
        {
            foreach (Material material in all)
                if (material != null)
                    material.SetColor(property, color);
        }
    }
}
