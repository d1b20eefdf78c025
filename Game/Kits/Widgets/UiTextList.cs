using System;
using System.Collections.Generic;
using System.Text;
using TarneEngine;

namespace TarneKits.Widgets
{
    // A label that shows some of a growing list of paragraphs: each wrapped to the label's line
    // width, the lines from the scroll position down (Text), or the newest at the bottom with the
    // scroll position counting back from them (Chat). The oldest paragraphs go past maxEntries.
    public class UiTextList : MonoBehaviour
    {
        public enum Style { Text, Chat }

        protected class Paragraph
        {
            public string text;
            // The wrapped lines; null until wrapped.
            public string[] lines;
        }

        public Style style = Style.Text;
        public UiLabel textLabel;
        // In the label's parent's units; 0 shows every line.
        public float maxHeight;
        public int maxEntries = 50;

        protected readonly List<Paragraph> mParagraphs = new List<Paragraph>();
        // In lines: the first shown for Text, the lines hidden below for Chat.
        protected float mScroll;
        protected int mTotalLines;
        readonly StringBuilder mShown = new StringBuilder();

        public float scrollValue
        {
            get { return mScroll; }
            set
            {
                float clamped = Math.Max(0f, Math.Min(value, Math.Max(0, mTotalLines - visibleLines)));
                if (clamped == mScroll)
                    return;
                mScroll = clamped;
                UpdateVisibleText();
            }
        }

        public int lineCount { get { return mTotalLines; } }

        public int paragraphCount { get { return mParagraphs.Count; } }

        // How many lines fit in maxHeight; all when it is 0.
        public int visibleLines
        {
            get
            {
                if (maxHeight <= 0f || textLabel == null || textLabel.font == null)
                    return 100000;
                UiFont font = textLabel.font;
                float line = (float)font.lineHeight / Math.Max(1, font.size) * textLabel.cachedTransform.localScale.y;
                return line > 0f ? Math.Max(1, (int)Math.Floor(maxHeight / line)) : 100000;
            }
        }

        public void Add(string text)
        {
            Paragraph p;
            if (mParagraphs.Count >= Math.Max(1, maxEntries))
            {
                p = mParagraphs[0];
                mParagraphs.RemoveAt(0);
            }
            else
            {
                p = new Paragraph();
            }
            p.text = text ?? "";
            p.lines = null;
            mParagraphs.Add(p);
            UpdateVisibleText();
        }

        public void Clear()
        {
            mParagraphs.Clear();
            mScroll = 0f;
            UpdateVisibleText();
        }

        protected virtual void Start()
        {
            if (textLabel == null)
                textLabel = GetComponentInChildren<UiLabel>();
            UpdateVisibleText();
        }

        // Wraps what is not wrapped yet and shows the lines of the scroll position.
        protected virtual void UpdateVisibleText()
        {
            if (textLabel == null)
                return;
            UiFont font = textLabel.font;
            float pixel = font != null ? Math.Abs(textLabel.cachedTransform.localScale.x) / Math.Max(1, font.size) : 1f;
            float width = textLabel.lineWidth > 0 && pixel > 0f ? textLabel.lineWidth / pixel : 0f;
            mTotalLines = 0;
            foreach (Paragraph p in mParagraphs)
            {
                if (p.lines == null)
                {
                    string wrapped = p.text;
                    if (font != null)
                        font.WrapText(p.text, width, 0, textLabel.supportEncoding, out wrapped);
                    p.lines = wrapped.Split('\n');
                }
                mTotalLines += p.lines.Length;
            }
            int visible = visibleLines;
            int hidden = Math.Max(0, mTotalLines - visible);
            if (mScroll > hidden)
                mScroll = hidden;
            int scroll = (int)Math.Floor(mScroll);
            int first = style == Style.Chat ? Math.Max(0, mTotalLines - visible - scroll) : scroll;
            int end = Math.Min(mTotalLines, first + visible);
            mShown.Length = 0;
            int index = 0;
            foreach (Paragraph p in mParagraphs)
            {
                foreach (string line in p.lines)
                {
                    if (index >= first && index < end)
                    {
                        if (mShown.Length > 0)
                            mShown.Append('\n');
                        mShown.Append(line);
                    }
                    ++index;
                }
            }
            textLabel.text = mShown.ToString();
        }
    }
}
