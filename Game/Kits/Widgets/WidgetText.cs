using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Text;
using TarneEngine;

namespace TarneKits.Widgets
{
    // One glyph of a baked font page, in the page's pixels (origin top-left).
    [Serializable]
    public class UiGlyph
    {
        public int id;
        public int x;
        public int y;
        public int width;
        public int height;
        // From the pen position to the glyph's top-left corner; y grows downwards from the line's top.
        public int offsetX;
        public int offsetY;
        public int advance;
        // Pairs of (previous character, adjustment in pixels).
        public List<int> kerning = new List<int>();

        public int GetKerning(int previous)
        {
            for (int i = 0; i + 1 < kerning.Count; i += 2)
                if (kerning[i] == previous)
                    return kerning[i + 1];
            return 0;
        }
    }

    // The quads widgets write: four vertices a quad, in the order bottom-left, top-left, top-right,
    // bottom-right.
    public class QuadBuffer
    {
        // One AddQuad as it was called.
        internal struct Rectangle
        {
            public float x0, y0, x1, y1, u0, v0, u1, v1;
            public Color32 colour;
        }

        Rectangle[] mRectangles = new Rectangle[0];
        Vector3[] mVertices = new Vector3[0];
        Vector2[] mUvs = new Vector2[0];
        Color32[] mColors = new Color32[0];
        int mCount;
        // While set, every quad since the last Clear came from AddQuad and is kept only as its
        // Rectangle (quad q is vertices 4q..4q + 3, at z 0); the vertex arrays are written out when
        // they are first asked for, and from then on written directly.
        bool mCompact = true;

        // The arrays may be longer than vertexCount; they are replaced when they grow.
        public Vector3[] vertices { get { Expand(); return mVertices; } }
        public Vector2[] uvs { get { Expand(); return mUvs; } }
        public Color32[] colors { get { Expand(); return mColors; } }
        public int vertexCount { get { return mCount; } }
        public int quadCount { get { return mCount / 4; } }

        internal bool compact { get { return mCompact; } }
        internal Rectangle[] rectangles { get { return mRectangles; } }

        public void Clear()
        {
            mCount = 0;
            mCompact = true;
        }

        // Adds count vertices (their contents to be written by the caller); returns the first.
        public int Extend(int count)
        {
            Expand();
            int start = mCount;
            int needed = start + count;
            if (needed > mVertices.Length)
                Grow(needed);
            mCount = needed;
            return start;
        }

        void Grow(int needed)
        {
            int capacity = Math.Max(needed, Math.Max(16, mVertices.Length * 2));
            Array.Resize(ref mVertices, capacity);
            Array.Resize(ref mUvs, capacity);
            Array.Resize(ref mColors, capacity);
        }

        // The rectangles written out as vertices: the buffer holds vertices from then on.
        void Expand()
        {
            if (!mCompact)
                return;
            mCompact = false;
            if (mCount > mVertices.Length)
                Grow(mCount);
            for (int q = 0, quads = mCount / 4; q < quads; ++q)
                WriteQuad(ref mRectangles[q], q * 4);
        }

        void WriteQuad(ref Rectangle r, int i)
        {
            // Written through element references: one index check a vertex and array.
            Vector3[] v = mVertices;
            ref Vector3 p0 = ref v[i];
            p0.x = r.x0; p0.y = r.y0; p0.z = 0;
            ref Vector3 p1 = ref v[i + 1];
            p1.x = r.x0; p1.y = r.y1; p1.z = 0;
            ref Vector3 p2 = ref v[i + 2];
            p2.x = r.x1; p2.y = r.y1; p2.z = 0;
            ref Vector3 p3 = ref v[i + 3];
            p3.x = r.x1; p3.y = r.y0; p3.z = 0;
            WriteUvsAndColours(ref r, mUvs, mColors, i);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        static void WriteUvsAndColours(ref Rectangle r, Vector2[] uvs, Color32[] colors, int i)
        {
            ref Vector2 t0 = ref uvs[i];
            t0.x = r.u0; t0.y = r.v0;
            ref Vector2 t1 = ref uvs[i + 1];
            t1.x = r.u0; t1.y = r.v1;
            ref Vector2 t2 = ref uvs[i + 2];
            t2.x = r.u1; t2.y = r.v1;
            ref Vector2 t3 = ref uvs[i + 3];
            t3.x = r.u1; t3.y = r.v0;
            Color32 colour = r.colour;
            colors[i] = colour;
            colors[i + 1] = colour;
            colors[i + 2] = colour;
            colors[i + 3] = colour;
        }

        public void AddVertex(Vector3 position, Vector2 uv, Color32 colour)
        {
            int i = Extend(1);
            mVertices[i] = position;
            mUvs[i] = uv;
            mColors[i] = colour;
        }

        // While compact: room for `most` more rectangles from index quadCount on, which the caller
        // writes and then counts with AddWritten.
        internal Rectangle[] RoomForRectangles(int most)
        {
            int needed = mCount / 4 + most;
            if (needed > mRectangles.Length)
                Array.Resize(ref mRectangles, Math.Max(needed, Math.Max(4, mRectangles.Length * 2)));
            return mRectangles;
        }

        internal void AddWritten(int quads)
        {
            mCount += quads * 4;
        }

        // An axis-aligned quad from (x0, y0) to (x1, y1) with the texture rectangle (u0, v0)-(u1, v1).
        public void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 colour)
        {
            int q = mCount / 4;
            if (mCompact && q >= mRectangles.Length)
                Array.Resize(ref mRectangles, Math.Max(q + 1, Math.Max(4, mRectangles.Length * 2)));
            else if (!mCompact && mCount + 4 > mVertices.Length)
                Grow(mCount + 4);
            if (mCompact)
            {
                ref Rectangle r = ref mRectangles[q];
                r.x0 = x0; r.y0 = y0; r.x1 = x1; r.y1 = y1;
                r.u0 = u0; r.v0 = v0; r.u1 = u1; r.v1 = v1;
                r.colour = colour;
            }
            else
            {
                Rectangle written;
                written.x0 = x0; written.y0 = y0; written.x1 = x1; written.y1 = y1;
                written.u0 = u0; written.v0 = v0; written.u1 = u1; written.v1 = v1;
                written.colour = colour;
                WriteQuad(ref written, mCount);
            }
            mCount += 4;
        }

        // Quads first..first + count into the arrays from index at, in the space of the matrix m
        // without rotation or shear (its zero terms left out, which changes no sum but the sign of a
        // zero): a rectangle's four corners take two x and two y values, transformed once each.
        // Only while compact.
        internal void WriteAligned(ref Matrix4x4 m, int first, int count, Vector3[] vertices, Vector2[] uvs,
                                   Color32[] colors, int at)
        {
            float m00 = m.m00, m03 = m.m03, m11 = m.m11, m13 = m.m13;
            float z = m.m22 * 0f + m.m23;
            Rectangle[] rectangles = mRectangles;
            for (int q = first, end = first + count, o = at; q < end; ++q, o += 4)
            {
                ref Rectangle r = ref rectangles[q];
                float x0 = m00 * r.x0 + m03, y0 = m11 * r.y0 + m13;
                float x1 = m00 * r.x1 + m03, y1 = m11 * r.y1 + m13;
                ref Vector3 p0 = ref vertices[o];
                p0.x = x0; p0.y = y0; p0.z = z;
                ref Vector3 p1 = ref vertices[o + 1];
                p1.x = x0; p1.y = y1; p1.z = z;
                ref Vector3 p2 = ref vertices[o + 2];
                p2.x = x1; p2.y = y1; p2.z = z;
                ref Vector3 p3 = ref vertices[o + 3];
                p3.x = x1; p3.y = y0; p3.z = z;
                WriteUvsAndColours(ref r, uvs, colors, o);
            }
        }
    }

    // A font page's glyphs by character, and the text rules over them: markup, printed size,
    // wrapping and quads. No engine call, so plain mono can run it.
    public class GlyphTable
    {
        // The Latin-1 page by index (what baked fonts hold), the rest by lookup.
        const int kDirect = 256;
        readonly UiGlyph[] mDirect = new UiGlyph[kDirect];
        readonly Dictionary<int, UiGlyph> mGlyphs = new Dictionary<int, UiGlyph>();
        readonly HashSet<int> mReportedMissing = new HashSet<int>();
        // Print's colour stack, kept between calls.
        readonly List<Color> mPrintColours = new List<Color>();
        public readonly int lineHeight;
        public readonly int textureWidth;
        public readonly int textureHeight;
        // Called once per character the page lacks.
        public Action<int> onMissingGlyph;

        public GlyphTable(IEnumerable<UiGlyph> glyphs, int lineHeight, int textureWidth, int textureHeight)
        {
            foreach (UiGlyph glyph in glyphs)
                if (glyph != null)
                {
                    if (glyph.id >= 0 && glyph.id < kDirect)
                        mDirect[glyph.id] = glyph;
                    else
                        mGlyphs[glyph.id] = glyph;
                }
            this.lineHeight = lineHeight;
            this.textureWidth = Math.Max(1, textureWidth);
            this.textureHeight = Math.Max(1, textureHeight);
        }

        public UiGlyph GetGlyph(int ch)
        {
            if (ch >= 0 && ch < kDirect)
                return mDirect[ch];
            UiGlyph glyph;
            return mGlyphs.TryGetValue(ch, out glyph) ? glyph : null;
        }

        // A missing glyph takes a space's advance.
        float Advance(int ch, int previous)
        {
            return Advance(ch >= 0 && ch < kDirect ? mDirect[ch] : GetGlyph(ch), ch, previous);
        }

        float Advance(UiGlyph glyph, int ch, int previous)
        {
            if (glyph == null)
            {
                ReportMissing(ch);
                UiGlyph space = GetGlyph(' ');
                return space != null ? space.advance : 0;
            }
            return glyph.advance + (previous >= 0 && glyph.kerning.Count != 0 ? glyph.GetKerning(previous) : 0);
        }

        void ReportMissing(int ch)
        {
            if (mReportedMissing.Add(ch) && onMissingGlyph != null)
                onMissingGlyph(ch);
        }

        // The length of a colour tag at index ("[rrggbb]" or "[-]"), 0 when none starts there.
        // With colours given, a colour tag pushes its colour (alpha from the top of the stack) and
        // "[-]" pops one unless only the base colour is left.
        public static int ParseSymbol(string text, int index, List<Color> colours)
        {
            if (index + 2 >= text.Length || text[index] != '[')
                return 0;
            if (text[index + 1] == '-' && text[index + 2] == ']')
            {
                if (colours != null && colours.Count > 1)
                    colours.RemoveAt(colours.Count - 1);
                return 3;
            }
            if (index + 7 < text.Length && text[index + 7] == ']')
            {
                int rgb = 0;
                for (int i = 1; i <= 6; ++i)
                {
                    int digit = HexDigit(text[index + i]);
                    if (digit < 0)
                        return 0;
                    rgb = rgb << 4 | digit;
                }
                if (colours != null)
                {
                    float alpha = colours.Count > 0 ? colours[colours.Count - 1].a : 1f;
                    colours.Add(new Color((rgb >> 16 & 255) / 255f, (rgb >> 8 & 255) / 255f, (rgb & 255) / 255f, alpha));
                }
                return 8;
            }
            return 0;
        }

        static int HexDigit(char c)
        {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        }

        // The text without its well-formed colour tags; malformed ones stay as printed text.
        public static string StripSymbols(string text)
        {
            if (string.IsNullOrEmpty(text))
                return text ?? "";
            var result = new StringBuilder(text.Length);
            for (int i = 0; i < text.Length;)
            {
                int skip = ParseSymbol(text, i, null);
                if (skip > 0)
                {
                    i += skip;
                    continue;
                }
                result.Append(text[i++]);
            }
            return result.ToString();
        }

        // Width of the widest line and height of all lines, in page pixels.
        public Vector2 CalculatePrintedSize(string text, bool encoding)
        {
            if (string.IsNullOrEmpty(text))
                return Vector2.zero;
            float widest = 0, width = 0;
            int lines = 1, previous = -1;
            for (int i = 0; i < text.Length; ++i)
            {
                char c = text[i];
                if (c == '\n')
                {
                    widest = Math.Max(widest, width);
                    width = 0;
                    previous = -1;
                    ++lines;
                    continue;
                }
                if (encoding && c == '[')
                {
                    int skip = ParseSymbol(text, i, null);
                    if (skip > 0)
                    {
                        i += skip - 1;
                        continue;
                    }
                }
                UiGlyph glyph = c < kDirect ? mDirect[c] : GetGlyph(c);
                // Without a kerning pair to look for, the advance is the glyph's own.
                width += glyph != null && (previous < 0 || glyph.kerning.Count == 0) ? glyph.advance : Advance(glyph, c, previous);
                previous = c;
            }
            return new Vector2(Math.Max(widest, width), lines * lineHeight);
        }

        // Breaks the text at spaces so that no line is wider than maxWidth pixels (a word wider than
        // a line is broken where it overflows), keeping at most maxLines lines (0: any). False when
        // text had to be dropped; wrapped then holds what fits.
        public bool WrapText(string text, float maxWidth, int maxLines, bool encoding, out string wrapped)
        {
            wrapped = "";
            if (string.IsNullOrEmpty(text))
                return true;
            if (maxWidth <= 0 && maxLines <= 0)
            {
                // Nothing to break or cut: the text as it is.
                wrapped = text;
                return true;
            }
            if (maxWidth <= 0)
                maxWidth = float.MaxValue;
            var output = new StringBuilder(text.Length + 8);
            var line = new StringBuilder();
            int lines = 1;
            bool fits = true;
            float lineWidth = 0;
            int previous = -1;
            int lastSpace = -1;        // index into line of the last breakable space
            for (int i = 0; i < text.Length && fits; ++i)
            {
                char c = text[i];
                if (encoding && c == '[')
                {
                    int skip = ParseSymbol(text, i, null);
                    if (skip > 0)
                    {
                        line.Append(text, i, skip);
                        i += skip - 1;
                        continue;
                    }
                }
                if (c == '\n')
                {
                    if (maxLines > 0 && lines >= maxLines)
                    {
                        fits = false;
                        break;
                    }
                    output.Append(line).Append('\n');
                    line.Length = 0;
                    ++lines;
                    lineWidth = 0;
                    previous = -1;
                    lastSpace = -1;
                    continue;
                }
                float advance = Advance(c, previous);
                if (c == ' ')
                {
                    lastSpace = line.Length;
                }
                if (lineWidth + advance > maxWidth && line.Length > 0 && c != ' ')
                {
                    if (maxLines > 0 && lines >= maxLines)
                    {
                        // The word that overflows goes with the rest.
                        if (lastSpace >= 0)
                            line.Length = lastSpace;
                        fits = false;
                        break;
                    }
                    string carried;
                    if (lastSpace >= 0)
                    {
                        carried = line.ToString(lastSpace + 1, line.Length - lastSpace - 1);
                        line.Length = lastSpace;
                    }
                    else
                    {
                        carried = "";
                    }
                    output.Append(line.ToString().TrimEnd(' ')).Append('\n');
                    ++lines;
                    line.Length = 0;
                    line.Append(carried);
                    lineWidth = CalculatePrintedSize(carried, encoding).x;
                    previous = carried.Length > 0 ? carried[carried.Length - 1] : -1;
                    lastSpace = -1;
                    advance = Advance(c, previous);
                }
                line.Append(c);
                lineWidth += advance;
                previous = c;
            }
            output.Append(fits ? line.ToString() : line.ToString().TrimEnd(' '));
            wrapped = output.ToString();
            return fits;
        }

        // Quads of the text in page pixels: x to the right from 0, y upwards with the first line's
        // top at 0. With encoding, colour tags tint what follows them.
        public void Print(string text, Color colour, bool encoding, QuadBuffer output)
        {
            Print(text, colour, encoding, output, 0f, 0f, 1f);
        }

        // The same quads placed: a page coordinate (x, y) becomes (left + x / pixels, top + y / pixels).
        public void Print(string text, Color colour, bool encoding, QuadBuffer output, float left, float top, float pixels)
        {
            if (string.IsNullOrEmpty(text))
                return;
            List<Color> colours = mPrintColours;
            colours.Clear();
            colours.Add(colour);
            Color32 tint = colour;
            float x = 0, y = 0;
            int previous = -1;
            for (int i = 0; i < text.Length; ++i)
            {
                char c = text[i];
                if (c == '\n')
                {
                    x = 0;
                    y -= lineHeight;
                    previous = -1;
                    continue;
                }
                if (encoding && c == '[')
                {
                    int skip = ParseSymbol(text, i, colours);
                    if (skip > 0)
                    {
                        tint = colours[colours.Count - 1];
                        i += skip - 1;
                        continue;
                    }
                }
                UiGlyph glyph = c < kDirect ? mDirect[c] : GetGlyph(c);
                if (glyph == null)
                {
                    x += Advance(null, c, previous);
                    previous = c;
                    continue;
                }
                int kern = previous >= 0 && glyph.kerning.Count != 0 ? glyph.GetKerning(previous) : 0;
                float advance = glyph.advance + kern;
                if (glyph.width > 0 && glyph.height > 0)
                {
                    float x0 = x + kern + glyph.offsetX;
                    float y1 = y - glyph.offsetY;
                    float u0 = glyph.x / (float)textureWidth;
                    float u1 = (glyph.x + glyph.width) / (float)textureWidth;
                    float v1 = 1f - glyph.y / (float)textureHeight;
                    float v0 = 1f - (glyph.y + glyph.height) / (float)textureHeight;
                    float y0 = y1 - glyph.height, x1 = x0 + glyph.width;
                    output.AddQuad(left + x0 / pixels, top + y0 / pixels, left + x1 / pixels, top + y1 / pixels,
                                   u0, v0, u1, v1, tint);
                }
                x += advance;
                previous = c;
            }
        }
    }
}
