using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // The quads of one sprite in its widget's space, where the widget spans one unit each way around
    // its pivot. No engine call: plain mono runs it.
    public struct SpriteGeometry
    {
        public Rect outer;
        public Rect inner;
        public int textureWidth;
        public int textureHeight;
        public Vector3 scale;
        public Vector2 pivot;
        public Color32 colour;

        float X0 { get { return -pivot.x; } }
        float Y0 { get { return -pivot.y; } }
        float U(float px) { return px / Math.Max(1, textureWidth); }
        float V(float py) { return 1f - py / Math.Max(1, textureHeight); }

        public void Simple(QuadBuffer buffer)
        {
            buffer.AddQuad(X0, Y0, X0 + 1, Y0 + 1, U(outer.xMin), V(outer.yMax), U(outer.xMax), V(outer.yMin), colour);
        }

        // Borders keep their pixel size (shrunk together when the widget is smaller than both).
        public void Sliced(QuadBuffer buffer, bool fillCentre)
        {
            // Each rectangle edge and page size read once; the same arithmetic as U and V.
            float outerXMin = outer.xMin, outerXMax = outer.xMax, outerYMin = outer.yMin, outerYMax = outer.yMax;
            float innerXMin = inner.xMin, innerXMax = inner.xMax, innerYMin = inner.yMin, innerYMax = inner.yMax;
            float pageWidth = Math.Max(1, textureWidth), pageHeight = Math.Max(1, textureHeight);
            float sx = scale.x < 0 ? -scale.x : scale.x, sy = scale.y < 0 ? -scale.y : scale.y;
            if (!(sx > 0))
                sx = 1;
            if (!(sy > 0))
                sy = 1;
            float left = (innerXMin - outerXMin) / sx, right = (outerXMax - innerXMax) / sx;
            float top = (innerYMin - outerYMin) / sy, bottom = (outerYMax - innerYMax) / sy;
            if (left + right > 1) { float k = 1 / (left + right); left *= k; right *= k; }
            if (top + bottom > 1) { float k = 1 / (top + bottom); top *= k; bottom *= k; }
            float px = -pivot.x, py = -pivot.y;
            float x0 = px, x1 = px + left, x2 = px + 1 - right, x3 = px + 1;
            float y0 = py, y1 = py + bottom, y2 = py + 1 - top, y3 = py + 1;
            float u0 = outerXMin / pageWidth, u1 = innerXMin / pageWidth, u2 = innerXMax / pageWidth, u3 = outerXMax / pageWidth;
            float v0 = 1f - outerYMax / pageHeight, v1 = 1f - innerYMax / pageHeight;
            float v2 = 1f - innerYMin / pageHeight, v3 = 1f - outerYMin / pageHeight;
            // The quads written straight into the buffer's rectangles: one check for room, not one
            // call and check a slice. A buffer already written out as vertices takes them one by one.
            bool compact = buffer.compact;
            QuadBuffer.Rectangle[] rectangles = compact ? buffer.RoomForRectangles(9) : new QuadBuffer.Rectangle[9];
            int first = compact ? buffer.quadCount : 0, at = first;
            bool leftSlice = x1 - x0 > 0, centreSlice = x2 - x1 > 0, rightSlice = x3 - x2 > 0;
            if (y1 - y0 > 0)
                at = SlicedRow(rectangles, at, y0, y1, v0, v1, x0, x1, x2, x3, u0, u1, u2, u3, leftSlice, centreSlice, rightSlice);
            if (y2 - y1 > 0)
                at = SlicedRow(rectangles, at, y1, y2, v1, v2, x0, x1, x2, x3, u0, u1, u2, u3, leftSlice,
                               fillCentre && centreSlice, rightSlice);
            if (y3 - y2 > 0)
                at = SlicedRow(rectangles, at, y2, y3, v2, v3, x0, x1, x2, x3, u0, u1, u2, u3, leftSlice, centreSlice, rightSlice);
            if (compact)
            {
                buffer.AddWritten(at - first);
                return;
            }
            for (int i = 0; i < at; ++i)
            {
                ref QuadBuffer.Rectangle r = ref rectangles[i];
                buffer.AddQuad(r.x0, r.y0, r.x1, r.y1, r.u0, r.v0, r.u1, r.v1, r.colour);
            }
        }

        // One row of the nine slices into rectangles from at, left to right, the empty ones left
        // out; the index after the last.
        int SlicedRow(QuadBuffer.Rectangle[] rectangles, int at, float y0, float y1, float v0, float v1, float x0, float x1,
                      float x2, float x3, float u0, float u1, float u2, float u3, bool left, bool centre, bool right)
        {
            Color32 c = colour;
            if (left)
                Slice(ref rectangles[at++], x0, y0, x1, y1, u0, v0, u1, v1, c);
            if (centre)
                Slice(ref rectangles[at++], x1, y0, x2, y1, u1, v0, u2, v1, c);
            if (right)
                Slice(ref rectangles[at++], x2, y0, x3, y1, u2, v0, u3, v1, c);
            return at;
        }

        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.AggressiveInlining)]
        static void Slice(ref QuadBuffer.Rectangle r, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                          float v1, Color32 colour)
        {
            r.x0 = x0; r.y0 = y0; r.x1 = x1; r.y1 = y1;
            r.u0 = u0; r.v0 = v0; r.u1 = u1; r.v1 = v1;
            r.colour = colour;
        }

        // Whole tiles from the top-left corner, the last row and column cut.
        public void Tiled(QuadBuffer buffer)
        {
            float tw = outer.width / Math.Max(1e-6f, Math.Abs(scale.x)), th = outer.height / Math.Max(1e-6f, Math.Abs(scale.y));
            // A tile under a thousandth of the widget would make a million quads.
            if (tw < 1e-3f || th < 1e-3f)
            {
                Simple(buffer);
                return;
            }
            float u0 = U(outer.xMin), u1 = U(outer.xMax), vTop = V(outer.yMin), vBottom = V(outer.yMax);
            for (float y1 = Y0 + 1; y1 > Y0 + 1e-6f; y1 -= th)
            {
                float y0 = Math.Max(Y0, y1 - th);
                float v0 = vTop + (vBottom - vTop) * ((y1 - y0) / th);
                for (float x0 = X0; x0 < X0 + 1 - 1e-6f; x0 += tw)
                {
                    float x1 = Math.Min(X0 + 1, x0 + tw);
                    float uEnd = u0 + (u1 - u0) * ((x1 - x0) / tw);
                    buffer.AddQuad(x0, y0, x1, y1, u0, v0, uEnd, vTop, colour);
                }
            }
        }

        public void Filled(QuadBuffer buffer, UiSprite.FillDirection direction, float amount, bool invert)
        {
            if (amount <= 0f)
                return;
            float x0 = X0, y0 = Y0, x1 = X0 + 1, y1 = Y0 + 1;
            float u0 = U(outer.xMin), u1 = U(outer.xMax), v0 = V(outer.yMax), v1 = V(outer.yMin);
            switch (direction)
            {
                case UiSprite.FillDirection.Horizontal:
                    if (invert)
                        buffer.AddQuad(x1 - amount, y0, x1, y1, u1 - (u1 - u0) * amount, v0, u1, v1, colour);
                    else
                        buffer.AddQuad(x0, y0, x0 + amount, y1, u0, v0, u0 + (u1 - u0) * amount, v1, colour);
                    return;
                case UiSprite.FillDirection.Vertical:
                    if (invert)
                        buffer.AddQuad(x0, y1 - amount, x1, y1, u0, v1 - (v1 - v0) * amount, u1, v1, colour);
                    else
                        buffer.AddQuad(x0, y0, x1, y0 + amount, u0, v0, u1, v0 + (v1 - v0) * amount, colour);
                    return;
                case UiSprite.FillDirection.Radial90:
                    Radial(buffer, amount, invert, false, false, x0, y0, x1, y1, u0, v0, u1, v1);
                    return;
                case UiSprite.FillDirection.Radial180:
                {
                    float xm = (x0 + x1) * 0.5f, um = (u0 + u1) * 0.5f;
                    float first = Math.Min(1f, amount * 2f), second = Math.Max(0f, amount * 2f - 1f);
                    // Clockwise from the left edge over the top; inverted from the right.
                    if (!invert)
                    {
                        Radial(buffer, first, false, true, false, x0, y0, xm, y1, u0, v0, um, v1);
                        Radial(buffer, second, true, false, false, xm, y0, x1, y1, um, v0, u1, v1);
                    }
                    else
                    {
                        Radial(buffer, first, false, false, false, xm, y0, x1, y1, um, v0, u1, v1);
                        Radial(buffer, second, true, true, false, x0, y0, xm, y1, u0, v0, um, v1);
                    }
                    return;
                }
                default:
                {
                    float xm = (x0 + x1) * 0.5f, ym = (y0 + y1) * 0.5f, um = (u0 + u1) * 0.5f, vm = (v0 + v1) * 0.5f;
                    // Quadrants clockwise from the top: top-right, bottom-right, bottom-left, top-left.
                    float[,] rects =
                    {
                        { xm, ym, x1, y1, um, vm, u1, v1 }, { xm, y0, x1, ym, um, v0, u1, vm },
                        { x0, y0, xm, ym, u0, v0, um, vm }, { x0, ym, xm, y1, u0, vm, um, v1 },
                    };
                    bool[] mirrorX = { false, false, true, true }, mirrorY = { false, true, true, false };
                    bool[] fromSide = { true, false, true, false };
                    for (int k = 0; k < 4; ++k)
                    {
                        int q = invert ? 3 - k : k;
                        float fill = Math.Max(0f, Math.Min(1f, amount * 4f - k));
                        Radial(buffer, fill, invert ? !fromSide[q] : fromSide[q], mirrorX[q], mirrorY[q], rects[q, 0],
                               rects[q, 1], rects[q, 2], rects[q, 3], rects[q, 4], rects[q, 5], rects[q, 6], rects[q, 7]);
                    }
                    return;
                }
            }
        }

        // A quarter sweep around one corner of the rectangle: the corner is bottom-left once the
        // mirrors are applied; the sweep starts along the bottom edge, or along the left one when
        // fromSide. Written as one quad (a triangle repeats a corner).
        void Radial(QuadBuffer buffer, float fill, bool fromSide, bool mirrorX, bool mirrorY,
                    float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
        {
            if (fill <= 0f)
                return;
            var s = new float[4];
            var t = new float[4];
            double angle = Math.Min(1f, fill) * Math.PI * 0.5;
            if (fill >= 1f)
            {
                s[0] = 0; t[0] = 0; s[1] = 0; t[1] = 1; s[2] = 1; t[2] = 1; s[3] = 1; t[3] = 0;
            }
            else if (angle <= Math.PI * 0.25)
            {
                float tan = (float)Math.Tan(angle);
                // (0,0), (1,tan), (1,0), clockwise; the last corner repeated.
                s[0] = 0; t[0] = 0; s[1] = 1; t[1] = tan; s[2] = 1; t[2] = 0; s[3] = 1; t[3] = 0;
            }
            else
            {
                float cot = (float)(1.0 / Math.Tan(angle));
                s[0] = 0; t[0] = 0; s[1] = cot; t[1] = 1; s[2] = 1; t[2] = 1; s[3] = 1; t[3] = 0;
            }
            if (fromSide && fill < 1f)
            {
                // Mirrored over the diagonal: the sweep begins at the left edge.
                for (int i = 0; i < 4; ++i) { float tmp = s[i]; s[i] = t[i]; t[i] = tmp; }
                Reverse(s, t);
            }
            if (mirrorX)
                for (int i = 0; i < 4; ++i) s[i] = 1 - s[i];
            if (mirrorY)
                for (int i = 0; i < 4; ++i) t[i] = 1 - t[i];
            if (mirrorX ^ mirrorY)
                Reverse(s, t);
            for (int i = 0; i < 4; ++i)
                buffer.AddVertex(new Vector3(x0 + (x1 - x0) * s[i], y0 + (y1 - y0) * t[i], 0),
                                 new Vector2(u0 + (u1 - u0) * s[i], v0 + (v1 - v0) * t[i]), colour);
        }

        // Keeps the first corner and the clockwise order after a mirror.
        static void Reverse(float[] s, float[] t)
        {
            float ts = s[1], tt = t[1];
            s[1] = s[3]; t[1] = t[3];
            s[3] = ts; t[3] = tt;
        }
    }
}
