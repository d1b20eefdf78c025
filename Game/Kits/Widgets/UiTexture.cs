using TarneEngine;

namespace TarneKits.Widgets
{
    // A whole texture, or the part of it uvRect names, drawn with its own material.
    public class UiTexture : UiWidget
    {
        [SerializeField] Rect mRect = new Rect(0f, 0f, 1f, 1f);

        public Rect uvRect
        {
            get { return mRect; }
            set { if (mRect != value) { mRect = value; MarkAsChanged(); } }
        }

        public override void MakePixelPerfect()
        {
            Texture tex = mainTexture;
            if (tex != null)
            {
                Vector3 scale = cachedTransform.localScale;
                scale.x = Mathf.RoundToInt(tex.width * mRect.width);
                scale.y = Mathf.RoundToInt(tex.height * mRect.height);
                cachedTransform.localScale = scale;
            }
            base.MakePixelPerfect();
        }

        public override void OnFill(QuadBuffer buffer)
        {
            Vector2 offset = pivotOffset;
            buffer.AddQuad(-offset.x, -offset.y, 1 - offset.x, 1 - offset.y, mRect.xMin, mRect.yMin, mRect.xMax, mRect.yMax, color);
        }
    }
}
