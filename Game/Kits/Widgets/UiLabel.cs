using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Text in a baked font. Its local scale is the printed size of one font pixel times the font's
    // size, so a pixel-perfect label has the font's size as scale.
    public class UiLabel : UiWidget
    {
        public enum Effect { None, Shadow, Outline }

        [SerializeField] UiFont mFont;
        [SerializeField] string mText = "";
        [SerializeField] bool mEncoding = true;
        [SerializeField] int mLineWidth;
        [SerializeField] int mMaxLineCount;
        [SerializeField] Effect mEffectStyle = Effect.None;
        [SerializeField] Color mEffectColor = Color.black;

        string mProcessedText;
        Vector2 mRelativeSize = Vector2.zero;
        // The last layout and what it was made from: a change that leaves the text, the font's
        // table (a new one whenever the font changes) and the limits as they were lays out the same.
        GlyphTable mLaidTable;
        string mLaidText;
        float mLaidWidth, mLaidFontSize;
        int mLaidLines;
        bool mLaidEncoding;
        string mLaidResult;
        Vector2 mLaidSize;

        public UiFont font
        {
            get { return mFont; }
            set
            {
                if (mFont == value)
                    return;
                mFont = value;
                MarkAsChanged();
                UiPanel p = panel;
                if (p != null)
                    p.MarkOrderChanged();
            }
        }

        public string text
        {
            get { return mText; }
            set { SetText(value); }
        }

        public void SetText(string value)
        {
            if (value == null)
                value = "";
            if (mText == value)
                return;
            mText = value;
            MarkAsChanged();
        }

        public bool supportEncoding { get { return mEncoding; } set { if (mEncoding != value) { mEncoding = value; MarkAsChanged(); } } }
        // In the label's pixels; 0 is no limit.
        public int lineWidth { get { return mLineWidth; } set { if (mLineWidth != value) { mLineWidth = value; MarkAsChanged(); } } }
        public int maxLineCount { get { return mMaxLineCount; } set { if (mMaxLineCount != value) { mMaxLineCount = value; MarkAsChanged(); } } }
        public Effect effectStyle { get { return mEffectStyle; } set { if (mEffectStyle != value) { mEffectStyle = value; MarkAsChanged(); } } }
        public Color effectColor { get { return mEffectColor; } set { mEffectColor = value; MarkAsChanged(); } }

        public override Material material
        {
            get { return mFont != null ? mFont.material : mMat; }
            set { base.material = value; }
        }

        public override void MarkAsChanged()
        {
            mProcessedText = null;
            base.MarkAsChanged();
        }

        // The text as printed: wrapped and cut to the line limit.
        public string processedText
        {
            get
            {
                if (mProcessedText == null)
                    Process();
                return mProcessedText;
            }
        }

        // The printed size in units of the font's size.
        public Vector2 relativeSize
        {
            get
            {
                if (mProcessedText == null)
                    Process();
                return mRelativeSize;
            }
        }

        public override Vector2 localSize
        {
            get
            {
                Vector2 size = relativeSize;
                return new Vector2(Math.Max(size.x, 1e-3f), Math.Max(size.y, 1e-3f));
            }
        }

        void Process()
        {
            if (mFont == null)
            {
                mProcessedText = mText;
                mRelativeSize = Vector2.zero;
                return;
            }
            float fontSize = Math.Max(1, mFont.size);
            float maxWidth = 0;
            if (mLineWidth > 0)
            {
                float pixelScale = Math.Abs(cachedTransform.localScale.x) / fontSize;
                maxWidth = pixelScale > 0 ? mLineWidth / pixelScale : 0;
            }
            GlyphTable table = mFont.table;
            if ((object)table == (object)mLaidTable && mText == mLaidText && maxWidth == mLaidWidth && fontSize == mLaidFontSize &&
                mMaxLineCount == mLaidLines && mEncoding == mLaidEncoding)
            {
                mProcessedText = mLaidResult;
                mRelativeSize = mLaidSize;
                return;
            }
            string wrapped;
            mFont.WrapText(mText, maxWidth, mMaxLineCount, mEncoding, out wrapped);
            mProcessedText = wrapped;
            mRelativeSize = mFont.CalculatePrintedSize(wrapped, mEncoding) / fontSize;
            mLaidTable = table;
            mLaidText = mText;
            mLaidWidth = maxWidth;
            mLaidFontSize = fontSize;
            mLaidLines = mMaxLineCount;
            mLaidEncoding = mEncoding;
            mLaidResult = wrapped;
            mLaidSize = mRelativeSize;
        }

        public override void MakePixelPerfect()
        {
            if (mFont != null)
            {
                Vector3 scale = cachedTransform.localScale;
                scale.x = scale.y = mFont.size;
                cachedTransform.localScale = scale;
            }
            base.MakePixelPerfect();
        }

        public override void OnFill(QuadBuffer buffer)
        {
            if (mFont == null)
                return;
            string printed = processedText;
            Vector2 size = relativeSize;
            Vector2 offset = pivotOffset;
            float fontSize = Math.Max(1, mFont.size);
            // Page pixels to the widget's space, placed by the pivot.
            float left = -offset.x * size.x, top = (1f - offset.y) * size.y;
            if (mEffectStyle != Effect.None)
            {
                // The effect's copies go first so that the text draws over them; they take the
                // effect's colour throughout, so the markup is taken out rather than obeyed.
                int start = buffer.vertexCount;
                Color effect = mEffectColor;
                effect.a *= color.a;
                string plain = mEncoding ? GlyphTable.StripSymbols(printed) : printed;
                mFont.table.Print(plain, effect, false, buffer);
                int copies = mEffectStyle == Effect.Outline ? 4 : 1;
                int count = buffer.vertexCount - start;
                for (int c = 1; c < copies; ++c)
                    mFont.table.Print(plain, effect, false, buffer);
                Vector3[] copied = buffer.vertices;
                for (int c = 0; c < copies; ++c)
                {
                    // Shadow: right and down; the outline adds left-up, right-up and left-down.
                    float dx = c % 2 == 0 ? 1 : -1, dy = c == 0 || c == 3 ? -1 : 1;
                    for (int i = start + c * count; i < start + (c + 1) * count; ++i)
                    {
                        copied[i].x = left + (copied[i].x + dx) / fontSize;
                        copied[i].y = top + (copied[i].y + dy) / fontSize;
                    }
                }
            }
            mFont.table.Print(printed, color, mEncoding, buffer, left, top, fontSize);
        }
    }
}
