using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The widget kit's rules that need no engine: markup, wrapping, clipping, springs and sprite
    // geometry.
    [PureManaged]
    public static class KitPureLogicTests
    {
        public static void MarkupTagsAreStrippedAndMalformedOnesPrinted()
        {
            string[,] cases =
            {
                { "[ff0000]red[-] plain", "red plain" },
                { "[ff0000]a[00ff00]b[-]c[-]d", "abcd" },
                { "[ff00]short", "[ff00]short" },
                { "[gg0000]bad hex", "[gg0000]bad hex" },
                { "[-]", "" },
                { "[ff0000", "[ff0000" },
                { "x[", "x[" },
                { "[[ff0000]]", "[]" },
            };
            for (int i = 0; i < cases.GetLength(0); ++i)
                Assert.Equal(cases[i, 1], GlyphTable.StripSymbols(cases[i, 0]), cases[i, 0]);
        }

        // Quads read back as they were added, whether the buffer wrote them out at the first read,
        // took more after it, or was cleared and reused.
        public static void QuadsReadBackAsAddedAcrossReadsAndReuse()
        {
            var quads = new QuadBuffer();
            var red = new Color32(255, 0, 0, 255);
            var blue = new Color32(0, 0, 255, 128);
            for (int q = 0; q < 5; ++q)
                quads.AddQuad(q, 1, q + 0.5f, 2, 0.1f, 0.2f, 0.3f, 0.4f, red);
            Assert.Near(new Vector3(2, 2, 0), quads.vertices[9], 0, "the third quad's top-left");
            quads.AddQuad(7, 8, 9, 10, 0.5f, 0.6f, 0.7f, 0.8f, blue);
            quads.AddVertex(new Vector3(-1, -2, -3), new Vector2(0.9f, 1), red);
            Assert.Equal(25, quads.vertexCount, "six quads and a vertex");
            Assert.Near(new Vector3(9, 8, 0), quads.vertices[23], 0, "the quad added after the read");
            Assert.Near(new Vector3(-1, -2, -3), quads.vertices[24], 0, "and the vertex");
            Vector2 uv = quads.uvs[22];
            Assert.Equal("0.7 0.8", uv.x + " " + uv.y, "its top-right texture corner");
            Assert.Equal(128, quads.colors[21].a, "its colour");

            quads.Clear();
            quads.AddQuad(3, 4, 5, 6, 0, 0, 1, 1, blue);
            Assert.Equal(4, quads.vertexCount, "cleared");
            Assert.Near(new Vector3(5, 4, 0), quads.vertices[3], 0, "the new quad's bottom-right");
            Assert.Equal(255, quads.colors[0].b, "its colour");
        }

        public static void NestedColoursPopBackToTheOuterOne()
        {
            GlyphTable table = KitFixtures.Table();
            var quads = new QuadBuffer();
            table.Print("a[ff0000]b[0000ff]c[-]d[-]e[-]f", Color.white, true, quads);
            Assert.Equal(6, quads.quadCount, "one quad a printed letter");
            string[] expected = { "255,255,255", "255,0,0", "0,0,255", "255,0,0", "255,255,255", "255,255,255" };
            for (int q = 0; q < 6; ++q)
            {
                Color32 c = quads.colors[q * 4];
                Assert.Equal(expected[q], c.r + "," + c.g + "," + c.b, "colour of letter " + q);
            }
        }

        public static void PrintedSizeIsAdvancesPlusKerning()
        {
            GlyphTable table = KitFixtures.Table();
            Assert.Near(30, table.CalculatePrintedSize("ABC", false).x, 0, "three advances");
            Assert.Near(2 * KitFixtures.Advance + KitFixtures.Kern, table.CalculatePrintedSize("AV", false).x, 0, "AV kerned");
            Assert.Near(20, table.CalculatePrintedSize("VA", false).x, 0, "VA not kerned");
            Vector2 twoLines = table.CalculatePrintedSize("AB\nABCD", false);
            Assert.Near(40, twoLines.x, 0, "the widest line");
            Assert.Near(40, twoLines.y, 0, "two line heights");
            Assert.Near(10, table.CalculatePrintedSize("[ff0000]A[-]", true).x, 0, "tags take no room");
            Assert.Near(120, table.CalculatePrintedSize("[ff0000]A[-]", false).x, 0, "unless markup is off");
        }

        public static void AMissingGlyphTakesASpaceAndIsReportedOnce()
        {
            GlyphTable table = KitFixtures.Table();
            var missing = new List<int>();
            table.onMissingGlyph = ch => missing.Add(ch);
            Assert.Near(30, table.CalculatePrintedSize("A#B", false).x, 0, "a space's advance");
            var quads = new QuadBuffer();
            table.Print("A##B", Color.white, false, quads);
            Assert.Equal(2, quads.quadCount, "nothing drawn for it");
            Assert.Near(31, quads.vertices[4].x, 0, "B after three advances and its offset");
            Assert.Equal(1, missing.Count, "reported once");
            Assert.Equal((int)'#', missing[0], "the character");
        }

        public static void WrappingBreaksAtSpacesAndHonoursTheLineLimit()
        {
            GlyphTable table = KitFixtures.Table();
            string wrapped;
            // Lines of 60 pixels hold six letters.
            Assert.True(table.WrapText("ABC DEF GHI", 60, 0, true, out wrapped), "fits in three lines");
            Assert.Equal("ABC\nDEF\nGHI", wrapped, "broken at spaces");
            Assert.True(table.WrapText("ABC DE GHI", 70, 0, true, out wrapped), "fits");
            Assert.Equal("ABC DE\nGHI", wrapped, "two words on a line");
            Assert.True(table.WrapText("ABCDEFGHIJ", 40, 0, true, out wrapped), "a long word");
            Assert.Equal("ABCD\nEFGH\nIJ", wrapped, "broken where it overflows");
            Assert.True(!table.WrapText("ABC DEF GHI", 60, 2, true, out wrapped), "a third line is too many");
            Assert.Equal("ABC\nDEF", wrapped, "what fits");
            Assert.True(table.WrapText("[ff0000]ABC[-] DEF", 60, 0, true, out wrapped), "markup");
            Assert.Equal("[ff0000]ABC[-]\nDEF", wrapped, "tags kept, not measured");
            Assert.True(!table.WrapText("A\nB", 0, 1, true, out wrapped), "a newline past the limit");
            Assert.Equal("A", wrapped, "the first line");
        }

        static QuadBuffer Quad(float x0, float y0, float x1, float y1)
        {
            var quads = new QuadBuffer();
            quads.AddQuad(x0, y0, x1, y1, 0, 0, 1, 1, new Color32(0, 0, 200, 255));
            quads.colors[1] = quads.colors[2] = new Color32(200, 0, 0, 255);
            return quads;
        }

        // A 10 x 10 quad at the origin (u, v = x / 10, y / 10; red on top, blue below) clipped to
        // the rectangle 2..8 x -5..5.
        public static void ClippingDropsOutsideQuadsAndCutsStraddlingOnes()
        {
            var min = new Vector2(2, -5);
            var max = new Vector2(8, 5);
            object[][] cases =
            {
                // quad, kept, expected bottom-left (x, y, u, v), top-right (x, y, u, v)
                new object[] { Quad(0, 0, 10, 10), true, new[] { 2f, 0, 0.2f, 0 }, new[] { 8f, 5, 0.8f, 0.5f } },
                new object[] { Quad(3, -4, 7, 4), true, new[] { 3f, -4, 0, 0 }, new[] { 7f, 4, 1f, 1 } },
                new object[] { Quad(8, 0, 12, 4), false, null, null },
                new object[] { Quad(-10, -10, 2, 10), false, null, null },
                new object[] { Quad(0, -10, 10, -5), false, null, null },
            };
            foreach (object[] c in cases)
            {
                var quad = (QuadBuffer)c[0];
                var output = new QuadBuffer();
                bool kept = QuadClip.Clip(quad.vertices, quad.uvs, quad.colors, 0, min, max, output);
                string what = quad.vertices[0] + "-" + quad.vertices[2];
                Assert.Equal((bool)c[1], kept, what + " kept");
                if (!kept)
                {
                    Assert.Equal(0, output.vertexCount, what + " adds nothing");
                    continue;
                }
                var bl = (float[])c[2];
                var tr = (float[])c[3];
                Assert.Near(new Vector3(bl[0], bl[1], 0), output.vertices[0], 1e-5f, what + " bottom-left");
                Assert.Near(new Vector3(tr[0], tr[1], 0), output.vertices[2], 1e-5f, what + " top-right");
                Assert.Near(bl[2], output.uvs[0].x, 1e-5f, what + " u bottom-left");
                Assert.Near(bl[3], output.uvs[0].y, 1e-5f, what + " v bottom-left");
                Assert.Near(tr[2], output.uvs[2].x, 1e-5f, what + " u top-right");
                Assert.Near(tr[3], output.uvs[2].y, 1e-5f, what + " v top-right");
            }
            // The colour halfway up is halfway between.
            var tall = Quad(0, 0, 10, 10);
            var cut = new QuadBuffer();
            QuadClip.Clip(tall.vertices, tall.uvs, tall.colors, 0, min, max, cut);
            Assert.Equal(100, (int)cut.colors[1].r, "red at the cut top edge, half of 200");
            Assert.Equal(100, (int)cut.colors[1].b, "blue likewise");
        }

        public static void SpringsFollowTheirFormulas()
        {
            Assert.Near(1f - (float)Math.Exp(-0.5), WidgetTools.SpringLerp(5f, 0.1f), 1e-6f, "1 - e^(-strength dt)");
            Assert.Near(1f - (float)Math.Exp(-5.0), WidgetTools.SpringLerp(5f, 10f), 1e-6f, "a stall counts as a second");
            Assert.Near(0f, WidgetTools.SpringLerp(5f, 0f), 0f, "no time, no move");
            Assert.Near(5f, WidgetTools.SpringLerp(0f, 10f, 1000f, 0.0f) + 5f, 0f, "no time keeps the start");
            var velocity = new Vector3(10, 0, 0);
            Vector3 moved = WidgetTools.SpringDampen(ref velocity, 100f, 0.002f);
            // Two millisecond steps: 10 * 0.06 + 9 * 0.06.
            Assert.Near(1.14f, moved.x, 1e-5f, "distance of two steps");
            Assert.Near(8.1f, velocity.x, 1e-5f, "velocity after two steps");
        }

        static SpriteGeometry Geometry(Vector3 scale)
        {
            // A 20 x 20 sprite at (10, 10) of a 100 x 100 page with 4-pixel borders, centre pivot.
            return new SpriteGeometry
            {
                outer = new Rect(10, 10, 20, 20), inner = new Rect(14, 14, 12, 12), textureWidth = 100, textureHeight = 100,
                scale = scale, pivot = new Vector2(0.5f, 0.5f), colour = new Color32(255, 255, 255, 255),
            };
        }

        public static void SlicedBordersKeepTheirPixelSize()
        {
            var quads = new QuadBuffer();
            Geometry(new Vector3(100, 40, 1)).Sliced(quads, true);
            Assert.Equal(9, quads.quadCount, "nine slices");
            // The bottom-left slice: 4 pixels of 100 wide, 4 of 40 high.
            Assert.Near(new Vector3(-0.5f, -0.5f, 0), quads.vertices[0], 1e-5f, "corner");
            Assert.Near(new Vector3(-0.46f, -0.4f, 0), quads.vertices[2], 1e-5f, "its top-right");
            Assert.Near(0.10f, quads.uvs[0].x, 1e-5f, "u of the outer edge");
            Assert.Near(0.14f, quads.uvs[2].x, 1e-5f, "u of the inner edge");
            Assert.Near(0.70f, quads.uvs[0].y, 1e-5f, "v of the outer bottom (page top-down)");
            Assert.Near(0.74f, quads.uvs[2].y, 1e-5f, "v of the inner bottom");
            var hollow = new QuadBuffer();
            Geometry(new Vector3(100, 40, 1)).Sliced(hollow, false);
            Assert.Equal(8, hollow.quadCount, "no centre");
            var small = new QuadBuffer();
            Geometry(new Vector3(4, 4, 1)).Sliced(small, true);
            Assert.Near(new Vector3(0f, 0f, 0), small.vertices[2], 1e-5f, "borders shrunk to meet in the middle");
        }

        // A buffer that keeps its quads as rectangles takes the slices another way than one already
        // written out as vertices: after a quad of its own, both hold the same ones.
        public static void SlicesAfterAQuadAreTheSameInEitherBuffer()
        {
            object[][] cases =
            {
                new object[] { new Vector3(100, 40, 1), true }, new object[] { new Vector3(100, 40, 1), false },
                new object[] { new Vector3(4, 4, 1), true }, new object[] { new Vector3(8, 100, 1), false },
            };
            foreach (object[] c in cases)
            {
                string what = c[0] + (((bool)c[1]) ? " filled" : " hollow");
                var kept = new QuadBuffer();
                var written = new QuadBuffer();
                foreach (QuadBuffer buffer in new[] { kept, written })
                    buffer.AddQuad(-2, -2, -1, -1, 0, 0, 1, 1, new Color32(1, 2, 3, 4));
                Assert.True(written.vertices.Length >= 4, what + ": written out");
                Geometry((Vector3)c[0]).Sliced(kept, (bool)c[1]);
                Geometry((Vector3)c[0]).Sliced(written, (bool)c[1]);
                Assert.Equal(written.vertexCount, kept.vertexCount, what + ": vertices");
                for (int i = 0; i < kept.vertexCount; ++i)
                {
                    Assert.Near(written.vertices[i], kept.vertices[i], 0f, what + " vertex " + i);
                    Assert.Near(written.uvs[i].x, kept.uvs[i].x, 0f, what + " u " + i);
                    Assert.Near(written.uvs[i].y, kept.uvs[i].y, 0f, what + " v " + i);
                    Assert.Equal(written.colors[i].a, kept.colors[i].a, what + " alpha " + i);
                }
            }
        }

        public static void FillsCoverTheirShare()
        {
            object[][] cases =
            {
                new object[] { UiSprite.FillDirection.Horizontal, 0.25f, 0.25f },
                new object[] { UiSprite.FillDirection.Vertical, 0.5f, 0.5f },
                new object[] { UiSprite.FillDirection.Radial90, 0.25f, 0.5f * (float)Math.Tan(Math.PI / 8) },
                new object[] { UiSprite.FillDirection.Radial90, 0.75f, 1f - 0.5f * (float)Math.Tan(Math.PI / 8) },
                new object[] { UiSprite.FillDirection.Radial180, 0.5f, 0.5f },
                new object[] { UiSprite.FillDirection.Radial360, 0.25f, 0.25f },
                new object[] { UiSprite.FillDirection.Radial360, 0.625f, 0.625f },
                new object[] { UiSprite.FillDirection.Radial360, 1f, 1f },
            };
            foreach (bool invert in new[] { false, true })
                foreach (object[] c in cases)
                {
                    var quads = new QuadBuffer();
                    Geometry(Vector3.one * 20).Filled(quads, (UiSprite.FillDirection)c[0], (float)c[1], invert);
                    Assert.Near((float)c[2], Area(quads), 1e-4f, c[0] + " " + c[1] + (invert ? " inverted" : "") + " area");
                }
            var none = new QuadBuffer();
            Geometry(Vector3.one).Filled(none, UiSprite.FillDirection.Radial360, 0f, false);
            Assert.Equal(0, none.quadCount, "nothing at zero");
        }

        // The area of the quads (two triangles each), every one wound the same way.
        static float Area(QuadBuffer quads)
        {
            float sum = 0;
            for (int q = 0; q < quads.quadCount; ++q)
            {
                int b = q * 4;
                float a = Triangle(quads.vertices[b], quads.vertices[b + 1], quads.vertices[b + 2]) +
                          Triangle(quads.vertices[b + 2], quads.vertices[b + 3], quads.vertices[b]);
                Assert.True(a >= -1e-6f, "quad " + q + " is wound clockwise");
                sum += a;
            }
            return sum;
        }

        static float Triangle(Vector3 a, Vector3 b, Vector3 c)
        {
            // Clockwise positive.
            return -((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
}
