using System;
using TarneEngine;

namespace TarneKits.Widgets
{
    // Hard clipping of panel-space quads on the CPU: a quad outside the rectangle is dropped, one
    // straddling it is cut with its texture coordinates and colours interpolated. Quads are taken as
    // axis-aligned (the corner order of QuadBuffer); a rotated quad is cut by its extent.
    public static class QuadClip
    {
        // Appends quad q of the source arrays (clipped to min..max) to output; false when dropped.
        public static bool Clip(Vector3[] vertices, Vector2[] uvs, Color32[] colors, int q, Vector2 min, Vector2 max,
                                QuadBuffer output)
        {
            int b = q * 4;
            Vector3 bl = vertices[b], tr = vertices[b + 2];
            float x0 = Math.Min(bl.x, tr.x), x1 = Math.Max(bl.x, tr.x);
            float y0 = Math.Min(bl.y, tr.y), y1 = Math.Max(bl.y, tr.y);
            if (x1 <= min.x || x0 >= max.x || y1 <= min.y || y0 >= max.y)
                return false;
            float cx0 = Math.Max(x0, min.x), cx1 = Math.Min(x1, max.x);
            float cy0 = Math.Max(y0, min.y), cy1 = Math.Min(y1, max.y);
            float w = x1 - x0, h = y1 - y0;
            for (int i = 0; i < 4; ++i)
            {
                Vector3 v = vertices[b + i];
                float nx = v.x <= x0 ? cx0 : cx1;
                float ny = v.y <= y0 ? cy0 : cy1;
                // Where the cut corner sits within the original quad, 0..1 along each axis.
                float fx = w > 0 ? (nx - x0) / w : 0;
                float fy = h > 0 ? (ny - y0) / h : 0;
                output.AddVertex(new Vector3(nx, ny, v.z), Bilinear(uvs[b], uvs[b + 1], uvs[b + 2], uvs[b + 3], fx, fy),
                                 Bilinear(colors[b], colors[b + 1], colors[b + 2], colors[b + 3], fx, fy));
            }
            return true;
        }

        // Corners in the order bottom-left, top-left, top-right, bottom-right.
        static Vector2 Bilinear(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, float fx, float fy)
        {
            Vector2 bottom = bl + (br - bl) * fx;
            Vector2 top = tl + (tr - tl) * fx;
            return bottom + (top - bottom) * fy;
        }

        static Color32 Bilinear(Color32 bl, Color32 tl, Color32 tr, Color32 br, float fx, float fy)
        {
            return new Color32(Mix(bl.r, tl.r, tr.r, br.r, fx, fy), Mix(bl.g, tl.g, tr.g, br.g, fx, fy),
                               Mix(bl.b, tl.b, tr.b, br.b, fx, fy), Mix(bl.a, tl.a, tr.a, br.a, fx, fy));
        }

        static byte Mix(byte bl, byte tl, byte tr, byte br, float fx, float fy)
        {
            float bottom = bl + (br - bl) * fx;
            float top = tl + (tr - tl) * fx;
            return (byte)Math.Round(bottom + (top - bottom) * fy);
        }
    }
}
