using System;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // What one thing covers in a picture: the pixels of a rectangle where a shot with it shown
    // differs from a shot of the same view with it hidden, kept as offsets from an anchor (a
    // figure's feet, an icon's centre) so that two things' shapes compare where they stand, and
    // the colours it shows there. Positions are shot pixels from the bottom left.
    public sealed class ScreenshotMask
    {
        // Hue bins of 30 degrees, then one for greys and one for near black.
        public const int HueBins = 14;
        const int kGreyBin = 12;
        const int kDarkBin = 13;
        const float kGreySaturation = 0.25f;
        const float kDarkValue = 0.15f;

        readonly HashSet<int> m_Offsets = new HashSet<int>();
        readonly int[] m_Hues = new int[HueBins];

        public readonly string Name;

        public int Area { get { return m_Offsets.Count; } }

        // Pixels whose red, green or blue differs by more than tolerance between the two shots.
        public ScreenshotMask(string name, ScreenshotCheck shown, ScreenshotCheck hidden, Rect rect, Vector2 anchor, int tolerance)
        {
            Name = name;
            if (shown.Width != hidden.Width || shown.Height != hidden.Height)
                throw new ScenarioFailure("the shots " + shown.Name + " and " + hidden.Name + " differ in size");
            int x0 = Math.Max(0, (int)Math.Floor(rect.xMin)), y0 = Math.Max(0, (int)Math.Floor(rect.yMin));
            int x1 = Math.Min(shown.Width, (int)Math.Ceiling(rect.xMax)), y1 = Math.Min(shown.Height, (int)Math.Ceiling(rect.yMax));
            int ax = (int)Math.Round(anchor.x), ay = (int)Math.Round(anchor.y);
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                {
                    Color32 a = shown.Pixel(x, y), b = hidden.Pixel(x, y);
                    if (Math.Abs(a.r - b.r) <= tolerance && Math.Abs(a.g - b.g) <= tolerance && Math.Abs(a.b - b.b) <= tolerance)
                        continue;
                    m_Offsets.Add(Pack(x - ax, y - ay));
                    ++m_Hues[HueBin(a)];
                }
        }

        // Offsets within +-32767 of the anchor, which any shot's pixels are.
        static int Pack(int dx, int dy)
        {
            return (dx + 32768) << 16 | (dy + 32768);
        }

        public static int HueBin(Color32 c)
        {
            int max = Math.Max(c.r, Math.Max(c.g, c.b)), min = Math.Min(c.r, Math.Min(c.g, c.b));
            if (max < kDarkValue * 255f)
                return kDarkBin;
            if (max - min < kGreySaturation * max)
                return kGreyBin;
            float d = max - min, hue;
            if (max == c.r)
                hue = (c.g - c.b) / d;
            else if (max == c.g)
                hue = 2f + (c.b - c.r) / d;
            else
                hue = 4f + (c.r - c.g) / d;
            hue = (hue * 60f + 360f) % 360f;
            return Math.Min(11, (int)(hue / 30f));
        }

        // The share of the pixels in each hue bin.
        public float HueShare(int bin)
        {
            return Area == 0 ? 0f : m_Hues[bin] / (float)Area;
        }

        // The bin most of the pixels are in.
        public int MainHue()
        {
            int best = 0;
            for (int i = 1; i < HueBins; i++)
                if (m_Hues[i] > m_Hues[best])
                    best = i;
            return best;
        }

        // How far apart the two colourings are: half the summed difference of the bins' shares,
        // 0 for the same mix of hues, 1 for no hue in common.
        public float HueDistance(ScreenshotMask other)
        {
            float sum = 0f;
            for (int i = 0; i < HueBins; i++)
                sum += Math.Abs(HueShare(i) - other.HueShare(i));
            return sum / 2f;
        }

        // The pixels both cover over those either covers, the two anchors laid on each other.
        public float Overlap(ScreenshotMask other)
        {
            if (Area == 0 && other.Area == 0)
                return 1f;
            int both = 0;
            foreach (int offset in m_Offsets)
                if (other.m_Offsets.Contains(offset))
                    ++both;
            return both / (float)(Area + other.Area - both);
        }

        public override string ToString()
        {
            return Name + " (" + Area + " pixels, mostly hue bin " + MainHue() + ")";
        }
    }
}
