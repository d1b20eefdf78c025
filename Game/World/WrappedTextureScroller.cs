namespace TarneGame
{
    // A texture scroller whose offset wraps at `wrapLength` instead of 1.
    public class WrappedTextureScroller : TextureScroller
    {
        // Must be set in the component's settings.
        public float wrapLength;

        protected override void Start()
        {
            base.Start();
            EffectSettings.RefuseUnlessPositive(this, "wrapLength", wrapLength);
        }

        protected override float Period { get { return wrapLength; } }
    }
}
