using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Threading;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // A connected region of matching pixels: its pixel count, bounds and centre, in shot pixels.
    public struct ScreenshotBlob
    {
        public int Area;
        public Rect Bounds;
        public Vector2 Centre;

        public override string ToString()
        {
            return Area + " pixels about (" + Centre.x.ToString("0.0") + ", " + Centre.y.ToString("0.0") + ")";
        }
    }

    // A material's colour as lit shading draws it: the colour scaled by the light its surface gets,
    // from the ambient alone (in shade or a shadow) to a face turned to the sun and a lamp, each
    // channel clamped at full. White lights keep the hue; a check's tolerance applies after the
    // scaling.
    public struct LitColour
    {
        // The factors the levels' lights give: twice the ambient (0.3) at the least, twice the
        // ambient, the sun (0.5) and a lamp (1) at the most.
        public const float Darkest = 0.35f;
        public const float Brightest = 2.4f;

        public readonly Color Colour;

        public LitColour(float r, float g, float b)
        {
            Colour = new Color(r, g, b, 1);
        }

        // Whether the pixel is the colour scaled by a factor within the range, each channel clamped
        // at full: the factor is tried as each channel of the pixel would give it.
        public bool Shows(Color32 pixel, int tolerance)
        {
            return Shows(pixel.r, pixel.g, pixel.b, tolerance);
        }

        internal bool Shows(byte pr, byte pg, byte pb, int tolerance)
        {
            float r = Colour.r * 255f, g = Colour.g * 255f, b = Colour.b * 255f;
            for (int c = 0; c < 3; c++)
            {
                float channel = c == 0 ? r : c == 1 ? g : b;
                if (channel < 8f)
                    continue;
                float k = Math.Max(Darkest, Math.Min(Brightest, (c == 0 ? pr : c == 1 ? pg : pb) / channel));
                if (Math.Abs(pr - Math.Min(255f, k * r)) <= tolerance && Math.Abs(pg - Math.Min(255f, k * g)) <= tolerance &&
                    Math.Abs(pb - Math.Min(255f, k * b)) <= tolerance)
                    return true;
            }
            return false;
        }

        public override string ToString()
        {
            return "lit " + Colour;
        }
    }

    // A screenshot of the player, asked for by the scenario driver's Shot and read back from the
    // documents folder: yield it until it is there, then ask analytic questions of its pixels. Positions
    // and rectangles are in the shot's pixels from the bottom left, as screen points are; colours
    // compare per 8-bit channel (red, green, blue) within a tolerance.
    public sealed class ScreenshotCheck : IEnumerator
    {
        // The player writes the file on a worker after the next present; wall-clock time, because
        // the headless host's frames cost next to nothing.
        const double StoreSeconds = 20;
        const double FrameWaitSeconds = 0.5;
        // The player keeps one pending request, and a later one in the same frame (a bot's own shot)
        // replaces it: a request with no file after this long is made again.
        const double AskAgainSeconds = 4;

        readonly string m_Name;
        readonly string m_Path;
        Stopwatch m_Waiting;
        Stopwatch m_Asked;
        byte[] m_Pixels; // RGB, bottom row first
        int m_Width;
        int m_Height;

        internal ScreenshotCheck(string name)
        {
            m_Name = name;
            m_Path = Path.Combine(Application.persistentDataPath, name);
        }

        // Over pixels already read (a fixture's, for one).
        public ScreenshotCheck(string name, byte[] pngFile)
        {
            m_Name = name;
            Read(pngFile);
        }

        public string Name { get { return m_Name; } }
        public int Width { get { Require(); return m_Width; } }
        public int Height { get { Require(); return m_Height; } }
        public Rect Whole { get { Require(); return new Rect(0, 0, m_Width, m_Height); } }

        object IEnumerator.Current { get { return null; } }

        void IEnumerator.Reset()
        {
            throw new NotSupportedException();
        }

        bool IEnumerator.MoveNext()
        {
            if (m_Pixels != null)
                return false;
            if (m_Waiting == null)
            {
                // A file left by an earlier run must not pass for this one's.
                File.Delete(m_Path);
                Application.CaptureScreenshot(m_Name);
                m_Waiting = Stopwatch.StartNew();
                m_Asked = Stopwatch.StartNew();
                return true;
            }
            // The capture is taken at a present and stored by a worker: wait here for a while each
            // frame, so that the frames a run needs do not hang on how fast the worker is.
            string error;
            var frame = Stopwatch.StartNew();
            do
            {
                try
                {
                    Read(File.ReadAllBytes(m_Path));
                    return false;
                }
                catch (Exception e)
                {
                    // Not yet there, or still being written.
                    error = e is FileNotFoundException ? "no file" : e.Message;
                }
                Thread.Sleep(5);
            } while (frame.Elapsed.TotalSeconds < FrameWaitSeconds);
            if (m_Waiting.Elapsed.TotalSeconds > StoreSeconds)
                throw new ScenarioFailure("timed out waiting for the screenshot " + m_Path + " (" + error + ")");
            if (error == "no file" && m_Asked.Elapsed.TotalSeconds > AskAgainSeconds)
            {
                Application.CaptureScreenshot(m_Name);
                m_Asked = Stopwatch.StartNew();
            }
            return true;
        }

        void Read(byte[] file)
        {
            int width, height;
            byte[] rows = PngPixels.Decode(file, out width, out height);
            var pixels = new byte[rows.Length];
            int stride = width * 3;
            for (int y = 0; y < height; y++)
                Buffer.BlockCopy(rows, (height - 1 - y) * stride, pixels, y * stride, stride);
            m_Width = width;
            m_Height = height;
            m_Pixels = pixels;
        }

        void Require()
        {
            if (m_Pixels == null)
                throw new InvalidOperationException("the screenshot " + m_Name + " is asked about before it is read: yield it first");
        }

        // The rectangle's pixels (those whose centre it covers), cut to the shot; none fails.
        void Span(Rect rect, out int x0, out int y0, out int x1, out int y1)
        {
            Require();
            x0 = Math.Max(0, (int)Math.Ceiling(rect.xMin - 0.5f));
            y0 = Math.Max(0, (int)Math.Ceiling(rect.yMin - 0.5f));
            x1 = Math.Min(m_Width, (int)Math.Ceiling(rect.xMax - 0.5f));
            y1 = Math.Min(m_Height, (int)Math.Ceiling(rect.yMax - 0.5f));
            if (x0 >= x1 || y0 >= y1)
                throw new ScenarioFailure(rect + " holds no pixel of the " + m_Width + " x " + m_Height + " shot " + m_Name);
        }

        public Color32 Pixel(int x, int y)
        {
            Require();
            if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
                throw new ArgumentOutOfRangeException("(" + x + ", " + y + ") is outside the shot " + m_Name);
            int at = (y * m_Width + x) * 3;
            return new Color32(m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2], 255);
        }

        public Color MeanColour(Rect rect)
        {
            int x0, y0, x1, y1;
            Span(rect, out x0, out y0, out x1, out y1);
            long r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; y++)
                for (int at = (y * m_Width + x0) * 3, end = (y * m_Width + x1) * 3; at < end; at += 3)
                {
                    r += m_Pixels[at];
                    g += m_Pixels[at + 1];
                    b += m_Pixels[at + 2];
                }
            float count = 255f * (x1 - x0) * (y1 - y0);
            return new Color(r / count, g / count, b / count, 1);
        }

        // The fraction of the rectangle's pixels within tolerance of colour.
        public float Share(Rect rect, Color colour, int tolerance)
        {
            Color32 target = colour;
            return Share(rect, (x, y) => Matches(x, y, target, tolerance));
        }

        // The fraction of the rectangle's pixels that show the lit colour within tolerance.
        public float Share(Rect rect, LitColour colour, int tolerance)
        {
            return Share(rect, (x, y) => MatchesLit(x, y, colour, tolerance));
        }

        float Share(Rect rect, Func<int, int, bool> matches)
        {
            int x0, y0, x1, y1;
            Span(rect, out x0, out y0, out x1, out y1);
            long matching = 0;
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                    if (matches(x, y))
                        ++matching;
            return matching / (float)((long)(x1 - x0) * (y1 - y0));
        }

        // How many of the pixel steps along the segment from a to b (clipped to the shot) have a
        // pixel within tolerance of colour no farther than reach pixels across the line.
        public int CountAlong(Vector2 a, Vector2 b, Color colour, int tolerance, int reach)
        {
            Require();
            Color32 target = colour;
            Vector2 d = b - a;
            int steps = (int)Math.Ceiling(Math.Max(Math.Abs(d.x), Math.Abs(d.y)));
            if (steps == 0)
                return 0;
            Vector2 across = new Vector2(-d.y, d.x).normalized;
            int count = 0;
            for (int i = 0; i <= steps; i++)
            {
                Vector2 p = a + d * ((float)i / steps);
                for (int k = -reach; k <= reach; k++)
                {
                    int x = (int)Math.Floor(p.x + across.x * k), y = (int)Math.Floor(p.y + across.y * k);
                    if (x >= 0 && y >= 0 && x < m_Width && y < m_Height && Matches(x, y, target, tolerance))
                    {
                        ++count;
                        break;
                    }
                }
            }
            return count;
        }

        // The 4-connected regions of pixels within tolerance of colour inside the rectangle, of at
        // least minArea pixels, largest first.
        public List<ScreenshotBlob> Blobs(Rect rect, Color colour, int tolerance, int minArea)
        {
            Color32 target = colour;
            return Blobs(rect, (x, y) => Matches(x, y, target, tolerance), minArea);
        }

        // The same for the pixels that show the lit colour.
        public List<ScreenshotBlob> Blobs(Rect rect, LitColour colour, int tolerance, int minArea)
        {
            return Blobs(rect, (x, y) => MatchesLit(x, y, colour, tolerance), minArea);
        }

        List<ScreenshotBlob> Blobs(Rect rect, Func<int, int, bool> matches, int minArea)
        {
            int x0, y0, x1, y1;
            Span(rect, out x0, out y0, out x1, out y1);
            int w = x1 - x0, h = y1 - y0;
            var seen = new bool[w * h];
            var blobs = new List<ScreenshotBlob>();
            var pending = new Stack<int>();
            for (int start = 0; start < seen.Length; start++)
            {
                if (seen[start] || !matches(x0 + start % w, y0 + start / w))
                    continue;
                seen[start] = true;
                pending.Push(start);
                int area = 0, minX = w, minY = h, maxX = -1, maxY = -1;
                double sumX = 0, sumY = 0;
                while (pending.Count != 0)
                {
                    int at = pending.Pop();
                    int x = at % w, y = at / w;
                    ++area;
                    sumX += x;
                    sumY += y;
                    minX = Math.Min(minX, x);
                    minY = Math.Min(minY, y);
                    maxX = Math.Max(maxX, x);
                    maxY = Math.Max(maxY, y);
                    if (x > 0) Visit(at - 1, x0 + x - 1, y0 + y, seen, pending, matches);
                    if (x + 1 < w) Visit(at + 1, x0 + x + 1, y0 + y, seen, pending, matches);
                    if (y > 0) Visit(at - w, x0 + x, y0 + y - 1, seen, pending, matches);
                    if (y + 1 < h) Visit(at + w, x0 + x, y0 + y + 1, seen, pending, matches);
                }
                if (area < minArea)
                    continue;
                blobs.Add(new ScreenshotBlob {
                    Area = area,
                    Bounds = new Rect(x0 + minX, y0 + minY, maxX - minX + 1, maxY - minY + 1),
                    // Pixel centres: pixel x covers x .. x + 1.
                    Centre = new Vector2((float)(x0 + sumX / area + 0.5), (float)(y0 + sumY / area + 0.5)),
                });
            }
            blobs.Sort((a, b) => b.Area.CompareTo(a.Area));
            return blobs;
        }

        static void Visit(int at, int x, int y, bool[] seen, Stack<int> pending, Func<int, int, bool> matches)
        {
            if (seen[at] || !matches(x, y))
                return;
            seen[at] = true;
            pending.Push(at);
        }

        bool Matches(int x, int y, Color32 target, int tolerance)
        {
            int at = (y * m_Width + x) * 3;
            return Math.Abs(m_Pixels[at] - target.r) <= tolerance && Math.Abs(m_Pixels[at + 1] - target.g) <= tolerance &&
                   Math.Abs(m_Pixels[at + 2] - target.b) <= tolerance;
        }

        bool MatchesLit(int x, int y, LitColour colour, int tolerance)
        {
            int at = (y * m_Width + x) * 3;
            return colour.Shows(m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2], tolerance);
        }

        // The mean luminance (Rec. 601 weights, 0 to 1) of the rectangle's pixels that show the lit
        // colour within tolerance; -1 when none does.
        public float LitLuminance(Rect rect, LitColour colour, int tolerance)
        {
            List<float> values = LitLuminances(rect, colour, tolerance);
            if (values.Count == 0)
                return -1f;
            double sum = 0;
            foreach (float v in values)
                sum += v;
            return (float)(sum / values.Count);
        }

        // The luminance below which the given share (0 to 1) of those pixels lie; -1 when none does.
        public float LitLuminanceQuantile(Rect rect, LitColour colour, int tolerance, float share)
        {
            List<float> values = LitLuminances(rect, colour, tolerance);
            if (values.Count == 0)
                return -1f;
            values.Sort();
            return values[Math.Min(values.Count - 1, (int)(share * values.Count))];
        }

        List<float> LitLuminances(Rect rect, LitColour colour, int tolerance)
        {
            int x0, y0, x1, y1;
            Span(rect, out x0, out y0, out x1, out y1);
            var values = new List<float>();
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                    if (MatchesLit(x, y, colour, tolerance))
                    {
                        int at = (y * m_Width + x) * 3;
                        values.Add((0.299f * m_Pixels[at] + 0.587f * m_Pixels[at + 1] + 0.114f * m_Pixels[at + 2]) / 255f);
                    }
            return values;
        }

        // Where the main camera shows a world point in this shot (which may be larger than the screen).
        public Vector2 ScreenPoint(Vector3 world)
        {
            Require();
            Camera camera = Camera.main;
            if (camera == null)
                throw new ScenarioFailure("no main camera to place a point in the shot " + m_Name);
            Vector3 point = camera.WorldToScreenPoint(world);
            return new Vector2(point.x * m_Width / Screen.width, point.y * m_Height / Screen.height);
        }

        // The shot's rectangle that a widget covers, through the camera that draws its layer (the
        // main camera when no widget camera does).
        public Rect ScreenRect(UiWidget widget)
        {
            var corners = new Vector3[4];
            widget.GetLocalCorners(corners);
            Matrix4x4 toWorld = widget.transform.localToWorldMatrix;
            for (int i = 0; i < 4; ++i)
                corners[i] = toWorld.MultiplyPoint3x4(corners[i]);
            WidgetCamera drawing = WidgetCamera.FindCameraForLayer(widget.gameObject.layer);
            return ScreenRect(drawing != null ? drawing.cachedCamera : Camera.main, corners);
        }

        // The shot's rectangle around world points as the camera shows them.
        public Rect ScreenRect(Camera camera, Vector3[] world)
        {
            Require();
            if (camera == null)
                throw new ScenarioFailure("no camera to place points in the shot " + m_Name);
            float x0 = float.MaxValue, y0 = float.MaxValue, x1 = float.MinValue, y1 = float.MinValue;
            foreach (Vector3 point in world)
            {
                Vector3 p = camera.WorldToScreenPoint(point);
                float x = p.x * m_Width / Screen.width, y = p.y * m_Height / Screen.height;
                x0 = Math.Min(x0, x);
                y0 = Math.Min(y0, y);
                x1 = Math.Max(x1, x);
                y1 = Math.Max(y1, y);
            }
            return new Rect(x0, y0, x1 - x0, y1 - y0);
        }

        // The colour most of the rectangle's pixels have.
        public Color DominantColour(Rect rect)
        {
            int x0, y0, x1, y1;
            Span(rect, out x0, out y0, out x1, out y1);
            var counts = new Dictionary<int, int>();
            int best = 0, bestCount = 0;
            for (int y = y0; y < y1; y++)
                for (int at = (y * m_Width + x0) * 3, end = (y * m_Width + x1) * 3; at < end; at += 3)
                {
                    int key = m_Pixels[at] << 16 | m_Pixels[at + 1] << 8 | m_Pixels[at + 2];
                    int count;
                    counts.TryGetValue(key, out count);
                    counts[key] = ++count;
                    if (count > bestCount)
                    {
                        best = key;
                        bestCount = count;
                    }
                }
            return new Color32((byte)(best >> 16), (byte)(best >> 8), (byte)best, 255);
        }

        // The share of a widget's screen rectangle whose pixels differ (beyond 8 a channel) from the
        // panel colour behind it, the rectangle's most common colour: how much of a label is text.
        public float GlyphShare(UiWidget widget)
        {
            Rect rect = ScreenRect(widget);
            return 1f - Share(rect, DominantColour(rect), 8);
        }
    }
}
