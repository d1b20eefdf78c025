using System;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The screenshot checks over a small PNG whose five rows use the five row filters in turn.
    [PureManaged]
    public static class ScreenshotCheckTests
    {
        // 8 x 5, top row first: blue ground, a 2 x 2 red square at (1..2, 1..2) with a near-red
        // neighbour at (3, 1), a lone red pixel at (6, 3) and a gradient bottom row (x*30, 255-x*30, x*x).
        const string Fixture = "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAFCAIAAAD38zoCAAAATklEQVR4nGPgEjmBFTEC8YdvTgwMDN+4fksxHGaAASY4C1kUCJhZuVI6WOOBCC4ENADIZfn22kLuEaPcI2a5R6xyj9jlHnHueiR14lEmAMEiHlgZM5tNAAAAAElFTkSuQmCC";

        static readonly Color Red = new Color(250 / 255f, 10 / 255f, 10 / 255f, 1);
        static readonly Color Blue = new Color(10 / 255f, 20 / 255f, 200 / 255f, 1);

        static ScreenshotCheck Shot()
        {
            return new ScreenshotCheck("fixture", Convert.FromBase64String(Fixture));
        }

        static void Equal(Color32 expected, Color32 actual, string what)
        {
            Assert.Equal(expected.ToString(), actual.ToString(), what);
        }

        public static void EveryFilteredRowDecodes()
        {
            ScreenshotCheck shot = Shot();
            Assert.Equal(8, shot.Width, "width");
            Assert.Equal(5, shot.Height, "height");
            // Rows count from the bottom, as screen points do: the gradient row (Paeth) is y 0.
            for (int x = 0; x < 8; x++)
                Equal(new Color32((byte)(x * 30), (byte)(255 - x * 30), (byte)(x * x), 255), shot.Pixel(x, 0), "gradient at " + x);
            Equal(new Color32(250, 10, 10, 255), shot.Pixel(6, 1), "the lone pixel (average filter)");
            Equal(new Color32(250, 10, 10, 255), shot.Pixel(2, 2), "the square (up filter)");
            Equal(new Color32(240, 20, 5, 255), shot.Pixel(3, 3), "the neighbour (sub filter)");
            Equal(new Color32(10, 20, 200, 255), shot.Pixel(7, 4), "the top row (no filter)");
        }

        public static void MeanAndShareCountThePixelsARectangleCovers()
        {
            ScreenshotCheck shot = Shot();
            Color mean = shot.MeanColour(new Rect(1, 2, 2, 2));
            Assert.Near(250 / 255f, mean.r, 1e-6f, "the square's red");
            Assert.Near(0.5f, shot.Share(new Rect(0, 2, 2, 2), Red, 0), 1e-6f, "half the square's left columns");
            Assert.Near(26 / 40f, shot.Share(shot.Whole, Blue, 0), 1e-6f, "the ground's share of the whole");
            Assert.Near(6 / 40f, shot.Share(shot.Whole, Red, 10), 1e-6f, "red within 10 takes in the neighbour");
            Assert.Near(1, shot.Share(new Rect(-5, -5, 2000, 2000), shot.MeanColour(shot.Whole), 255), 1e-6f,
                        "a rectangle past the edges is cut to the shot");
            Assert.Throws<ScenarioFailure>(() => shot.Share(new Rect(8, 0, 3, 3), Red, 0), "a rectangle beside the shot");
        }

        public static void LitColourMatchesTheColourScaledByLightButNotAnotherHue()
        {
            ScreenshotCheck shot = Shot();
            Rect square = new Rect(1, 2, 2, 2);
            var cases = new[] {
                new { colour = new LitColour(0.5f, 0.02f, 0.02f), share = 1f, what = "half the square's red, sunlit twice over" },
                new { colour = new LitColour(1f, 0.04f, 0.04f), share = 1f, what = "the square's red itself" },
                new { colour = new LitColour(0.1f, 0.004f, 0.004f), share = 0f, what = "a red too dark for any light to raise so far" },
                new { colour = new LitColour(0.02f, 0.04f, 0.8f), share = 0f, what = "the ground's blue is another hue" },
            };
            foreach (var c in cases)
                Assert.Near(c.share, shot.Share(square, c.colour, 3), 1e-6f, c.what);
            Assert.Near(26 / 40f, shot.Share(shot.Whole, new LitColour(0.02f, 0.04f, 0.4f), 3), 1e-6f, "the ground, darker in its material");
            Assert.Equal(2, shot.Blobs(shot.Whole, new LitColour(0.5f, 0.02f, 0.02f), 3, 1).Count, "the square and the lone pixel");
            Assert.Near(-1, shot.LitLuminance(square, new LitColour(0.02f, 0.04f, 0.8f), 3), 1e-6f, "no pixel of the hue");
            Assert.Near((float)((0.299 * 250 + 0.587 * 10 + 0.114 * 10) / 255), shot.LitLuminance(square, new LitColour(1f, 0.04f, 0.04f), 3), 1e-4f,
                        "the square's luminance");
        }

        public static void BlobsAreConnectedRegionsLargestFirst()
        {
            ScreenshotCheck shot = Shot();
            var tight = shot.Blobs(shot.Whole, Red, 5, 1);
            Assert.Equal(2, tight.Count, "the square and the lone pixel");
            Assert.Equal(4, tight[0].Area, "the square");
            Assert.Equal(new Rect(1, 2, 2, 2), tight[0].Bounds, "the square's bounds");
            Assert.Near(new Vector3(2, 3, 0), tight[0].Centre, 1e-5f, "the square's centre");
            Assert.Near(new Vector3(6.5f, 1.5f, 0), tight[1].Centre, 1e-5f, "the lone pixel's centre");
            var loose = shot.Blobs(shot.Whole, Red, 10, 2);
            Assert.Equal(1, loose.Count, "the lone pixel is under the minimum area");
            Assert.Equal(5, loose[0].Area, "the neighbour joins the square");
            Assert.Equal(0, shot.Blobs(new Rect(4, 0, 2, 5), Red, 5, 1).Count, "none between the two");
        }

        public static void BrokenFilesAreRefusedWithTheirFault()
        {
            byte[] good = Convert.FromBase64String(Fixture);
            var cases = new[] {
                new { what = "empty", bytes = new byte[0], fault = "not a PNG file" },
                new { what = "no signature", bytes = Changed(good, 1, 0), fault = "no signature" },
                new { what = "cut inside the data", bytes = Cut(good, 60), fault = "runs past the end" },
                new { what = "cut before the end chunk", bytes = Cut(good, good.Length - 12), fault = "ends inside a chunk header" },
                new { what = "zero width", bytes = Changed(good, 19, 0), fault = "out of range" },
                new { what = "wider than allowed", bytes = Changed(good, 17, 1), fault = "out of range" },
                new { what = "16-bit samples", bytes = Changed(good, 24, 16), fault = "is not read here" },
                new { what = "a header of 12 bytes", bytes = Changed(good, 11, 12), fault = "not 13" },
                new { what = "not zlib", bytes = Changed(good, 41, 0x79), fault = "not a zlib stream" },
            };
            foreach (var c in cases)
            {
                try
                {
                    new ScreenshotCheck("broken", c.bytes);
                }
                catch (FormatException e)
                {
                    Assert.True(e.Message.Contains(c.fault), c.what + ": " + e.Message);
                    continue;
                }
                throw new Exception(c.what + ": accepted");
            }
        }

        static byte[] Changed(byte[] bytes, int at, byte value)
        {
            var copy = (byte[])bytes.Clone();
            copy[at] = value;
            return copy;
        }

        static byte[] Cut(byte[] bytes, int length)
        {
            var copy = new byte[length];
            Array.Copy(bytes, copy, length);
            return copy;
        }
    }
}
