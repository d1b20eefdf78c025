using System;

namespace TarneEngine
{
    // Markers on a script's OnRenderImage, read when the script joins its camera's image filters:
    // the filter runs right after the opaque geometry, or turns an HDR chain into an LDR one.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectOpaque : Attribute
    {
        public ImageEffectOpaque() { }
    }

    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectTransformsToLDR : Attribute
    {
        public ImageEffectTransformsToLDR() { }
    }
}
