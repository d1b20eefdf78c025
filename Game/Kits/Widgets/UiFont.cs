using System.Collections.Generic;
using TarneEngine;
using Object = TarneEngine.Object;

namespace TarneKits.Widgets
{
    // A baked bitmap font: one page, one material. A replacement font takes its place for every
    // label that uses it.
    public class UiFont : MonoBehaviour
    {
        [SerializeField] Material mMaterial;
        [SerializeField] int mSize = 16;
        [SerializeField] int mLineHeight = 16;
        [SerializeField] int mTextureWidth = 256;
        [SerializeField] int mTextureHeight = 256;
        [SerializeField] List<UiGlyph> mGlyphs = new List<UiGlyph>();
        [SerializeField] UiFont mReplacement;

        GlyphTable mTable;

        public Material material
        {
            get { return mReplacement != null ? mReplacement.material : mMaterial; }
            set { if (mReplacement != null) mReplacement.material = value; else { mMaterial = value; MarkAsChanged(); } }
        }

        public int size { get { return mReplacement != null ? mReplacement.size : mSize; } set { mSize = value; mTable = null; } }
        public int lineHeight { get { return mReplacement != null ? mReplacement.lineHeight : mLineHeight; } set { mLineHeight = value; mTable = null; } }

        public List<UiGlyph> glyphs
        {
            get { return mReplacement != null ? mReplacement.glyphs : mGlyphs; }
            set { mGlyphs = value; mTable = null; MarkAsChanged(); }
        }

        public void SetTextureSize(int width, int height)
        {
            mTextureWidth = width;
            mTextureHeight = height;
            mTable = null;
        }

        // Refused (and logged) when it would make a loop of replacements.
        public UiFont replacement
        {
            get { return mReplacement; }
            set
            {
                if (WidgetTools.ChainReaches(value, this, item => item.mReplacement))
                {
                    Debug.LogError("UiFont " + name + ": replacement " + value.name + " would make a loop; kept " +
                                   (mReplacement != null ? mReplacement.name : "none"));
                    return;
                }
                if (mReplacement == value)
                    return;
                mReplacement = value;
                MarkAsChanged();
            }
        }

        public GlyphTable table
        {
            get
            {
                if (mReplacement != null)
                    return mReplacement.table;
                if (mTable == null)
                {
                    mTable = new GlyphTable(mGlyphs, mLineHeight, mTextureWidth, mTextureHeight);
                    string fontName = name;
                    mTable.onMissingGlyph = ch => Debug.LogWarning("UiFont " + fontName + " has no glyph U+" + ch.ToString("X4") + "; a space's advance is used");
                }
                return mTable;
            }
        }

        public Vector2 CalculatePrintedSize(string text, bool encoding)
        {
            return table.CalculatePrintedSize(text, encoding);
        }

        public bool WrapText(string text, float maxWidth, int maxLines, bool encoding, out string wrapped)
        {
            return table.WrapText(text, maxWidth, maxLines, encoding, out wrapped);
        }

        // Every label that prints with this font (directly or through replacements) regenerates.
        public void MarkAsChanged()
        {
            mTable = null;
            foreach (Object found in Object.FindObjectsOfType(typeof(UiLabel)))
            {
                var label = found as UiLabel;
                if (label != null && References(label.font, this))
                    label.MarkAsChanged();
            }
        }

        internal static bool References(UiFont font, UiFont target)
        {
            for (int guard = 0; font != null && guard < 64; font = font.mReplacement, ++guard)
                if (font == target)
                    return true;
            return false;
        }
    }
}
