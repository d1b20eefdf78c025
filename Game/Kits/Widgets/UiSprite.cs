using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // A sprite of an atlas: whole, 9-sliced, tiled, or partly filled.
    public class UiSprite : UiWidget
    {
        public enum Type { Simple, Sliced, Tiled, Filled }
        public enum FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 }

        [SerializeField] UiAtlas mAtlas;
        [SerializeField] string mSpriteName;
        [SerializeField] Type mType = Type.Simple;
        [SerializeField] FillDirection mFillDirection = FillDirection.Radial360;
        [SerializeField] float mFillAmount = 1f;
        [SerializeField] bool mInvert;
        [SerializeField] bool mFillCenter = true;

        public UiAtlas atlas
        {
            get { return mAtlas; }
            set { SetAtlas(value); }
        }

        public void SetAtlas(UiAtlas value)
        {
            if (mAtlas == value)
                return;
            mAtlas = value;
            MarkAsChanged();
            if (panel != null)
                panel.MarkOrderChanged();
        }

        public string spriteName
        {
            get { return mSpriteName; }
            set { SetSpriteName(value); }
        }

        public void SetSpriteName(string value)
        {
            if (mSpriteName == value)
                return;
            mSpriteName = value;
            MarkAsChanged();
        }

        public Type type
        {
            get { return mType; }
            set { if (mType != value) { mType = value; MarkAsChanged(); } }
        }

        public FillDirection fillDirection
        {
            get { return mFillDirection; }
            set { if (mFillDirection != value) { mFillDirection = value; MarkAsChanged(); } }
        }

        public bool invert
        {
            get { return mInvert; }
            set { if (mInvert != value) { mInvert = value; MarkAsChanged(); } }
        }

        public bool fillCenter
        {
            get { return mFillCenter; }
            set { if (mFillCenter != value) { mFillCenter = value; MarkAsChanged(); } }
        }

        // Clamped to 0..1; NaN counts as 0.
        public float fillAmount
        {
            get { return mFillAmount; }
            set { SetFillAmount(value); }
        }

        public void SetFillAmount(float value)
        {
            float clamped = float.IsNaN(value) ? 0f : Math.Max(0f, Math.Min(1f, value));
            if (mFillAmount == clamped)
                return;
            mFillAmount = clamped;
            MarkAsChanged();
        }

        public override Material material
        {
            get { return mAtlas != null ? mAtlas.material : mMat; }
            set { base.material = value; }
        }

        public UiAtlas.Sprite sprite { get { return mAtlas != null ? mAtlas.GetSprite(mSpriteName) : null; } }

        public override void MakePixelPerfect()
        {
            UiAtlas.Sprite sp = sprite;
            if (sp != null && (mType == Type.Simple || mType == Type.Filled))
            {
                Vector3 scale = cachedTransform.localScale;
                scale.x = Mathf.RoundToInt(sp.outer.width);
                scale.y = Mathf.RoundToInt(sp.outer.height);
                cachedTransform.localScale = scale;
            }
            base.MakePixelPerfect();
        }

        public override void OnFill(QuadBuffer buffer)
        {
            UiAtlas.Sprite sp = sprite;
            int width, height;
            Texture tex = GetMainTexture(out width, out height);
            if (sp == null || tex == null)
                return;
            var geometry = new SpriteGeometry
            {
                outer = sp.outer,
                inner = sp.inner,
                textureWidth = width,
                textureHeight = height,
                scale = cachedTransform.localScale,
                pivot = pivotOffset,
                colour = quadColor,
            };
            switch (mType)
            {
                case Type.Sliced: geometry.Sliced(buffer, mFillCenter); break;
                case Type.Tiled: geometry.Tiled(buffer); break;
                case Type.Filled: geometry.Filled(buffer, mFillDirection, mFillAmount, mInvert); break;
                default: geometry.Simple(buffer); break;
            }
        }
    }
}
