using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Labels over the fixture font (10-pixel advances, "AV" kerned by -2, 20-pixel lines) at their
    // pixel-perfect scale of 20.
    public static class LabelTextTests
    {
        public static void MarkupColoursTheLetters()
        {
            object[][] cases =
            {
                new object[] { "A[ff0000]B[-]C", "ABC", new[] { "255,255,255", "255,0,0", "255,255,255" } },
                new object[] { "[00ff00]A[0000ff]B[-]C", "ABC", new[] { "0,255,0", "0,0,255", "0,255,0" } },
                new object[] { "A[ff00]B", "A[ff00]B", null },
            };
            foreach (object[] c in cases)
            {
                using (var scene = new KitScene())
                {
                    UiLabel label = scene.Label("l", scene.MakeFont("F"), (string)c[0], 0, Vector3.zero);
                    scene.panel.Refresh();
                    string text = (string)c[0];
                    Assert.Equal((string)c[1], WidgetTools.StripSymbols(label.processedText), text + " printed");
                    var colours = (string[])c[2];
                    if (colours == null)
                    {
                        Assert.Equal(8, scene.panel.drawCalls[0].quadCount, text + ": a malformed tag is printed");
                        continue;
                    }
                    Color32[] mesh = scene.panel.drawCalls[0].mesh.colors32;
                    for (int q = 0; q < colours.Length; ++q)
                        Assert.Equal(colours[q], mesh[q * 4].r + "," + mesh[q * 4].g + "," + mesh[q * 4].b, text + " letter " + q);
                }
            }
        }

        public static void LinesWrapAndStopAtTheLimit()
        {
            using (var scene = new KitScene())
            {
                UiLabel label = scene.Label("l", scene.MakeFont("F"), "ABC DEF GHI", 0, Vector3.zero);
                label.lineWidth = 60;
                Assert.Equal("ABC\nDEF\nGHI", label.processedText, "wrapped at 60 pixels");
                Assert.Near(new Vector3(30 / 20f, 60 / 20f, 0), label.relativeSize, 1e-5f, "three lines in font sizes");
                label.maxLineCount = 2;
                Assert.Equal("ABC\nDEF", label.processedText, "two lines at most");
                label.transform.localScale = new Vector3(40, 40, 1);
                label.MarkAsChanged();
                Assert.Equal("ABC\nDEF", label.processedText, "at twice the size 60 pixels hold three letters");
            }
        }

        public static void PrintedSizeIsAdvancesPlusKerning()
        {
            using (var scene = new KitScene())
            {
                UiFont font = scene.MakeFont("F");
                Assert.Near(18, font.CalculatePrintedSize("AV", true).x, 0, "two advances less the kerning");
                UiLabel label = scene.Label("l", font, "AVA", 0, Vector3.zero);
                Assert.Near(28 / 20f, label.relativeSize.x, 1e-5f, "the label's width in font sizes");
                label.pivot = UiWidget.Pivot.TopLeft;
                label.transform.localPosition = Vector3.zero;
                scene.panel.Refresh();
                Vector3[] v = scene.panel.drawCalls[0].mesh.vertices;
                // "V" starts after A's advance and the kerning, plus its own offset of 1.
                Assert.Near(10 - 2 + 1, v[4].x, 1e-4f, "V's left edge");
                Assert.Near(-4, v[1].y, 1e-4f, "the glyph's top 4 pixels below the line's");
            }
        }

        public static void AMissingGlyphTakesASpaceAndIsReportedOnce()
        {
            using (var scene = new KitScene())
            {
                UiFont font = scene.MakeFont("F");
                UiLabel label = null;
                var log = TarneEngine.Tests.EngineHost.CaptureLog(() =>
                {
                    label = scene.Label("l", font, "A#B#", 0, Vector3.zero);
                    scene.panel.Refresh();
                });
                Assert.Near(40 / 20f, label.relativeSize.x, 1e-5f, "a space's advance each");
                Assert.Equal(2, scene.panel.drawCalls[0].quadCount, "nothing drawn for them");
                int reports = 0;
                foreach (var entry in log)
                    if (entry.Value.Contains("U+0023"))
                        ++reports;
                Assert.Equal(1, reports, "reported once");
            }
        }

        // Shadow and outline: copies of the letters in the effect colour, a pixel off in each listed
        // direction, drawn before the text; markup colours only the text and is never printed.
        public static void EffectsDrawOffsetCopiesUnderTheText()
        {
            object[][] cases =
            {
                new object[] { UiLabel.Effect.None, new float[0] },
                new object[] { UiLabel.Effect.Shadow, new[] { 1f, -1 } },
                new object[] { UiLabel.Effect.Outline, new[] { 1f, -1, -1, 1, 1, 1, -1, -1 } },
            };
            foreach (object[] c in cases)
            {
                using (var scene = new KitScene())
                {
                    UiLabel label = scene.Label("l", scene.MakeFont("F"), "A[ff0000]B[-]", 0, Vector3.zero);
                    label.effectStyle = (UiLabel.Effect)c[0];
                    label.effectColor = new Color(0, 0, 1, 0.5f);
                    label.alpha = 0.5f;
                    scene.panel.Refresh();
                    var offsets = (float[])c[1];
                    int copies = offsets.Length / 2;
                    string what = c[0].ToString();
                    Mesh mesh = scene.panel.drawCalls[0].mesh;
                    Assert.Equal(2 * (copies + 1), scene.panel.drawCalls[0].quadCount, what + ": two letters a copy");
                    Vector3[] v = mesh.vertices;
                    Color32[] colours = mesh.colors32;
                    int text = copies * 8;
                    for (int k = 0; k < copies; ++k)
                        for (int q = 0; q < 2; ++q)
                        {
                            string copy = what + " copy " + k + " letter " + q;
                            Assert.Near(v[text + q * 4] + new Vector3(offsets[2 * k], offsets[2 * k + 1], 0), v[k * 8 + q * 4], 1e-4f, copy + " offset");
                            Color32 e = colours[k * 8 + q * 4];
                            Assert.Equal("0,0,255", e.r + "," + e.g + "," + e.b, copy + " in the effect colour");
                            Assert.Near(0.25f * 255, e.a, 1, copy + " at the effect's alpha times the label's");
                        }
                    Color32 b = colours[text + 4];
                    Assert.Equal("255,0,0", b.r + "," + b.g + "," + b.b, what + ": the text's B in its markup colour");
                }
            }
        }

        // The text stays; the font's glyphs, size and replacement each change the printed size.
        public static void TheSameTextIsMeasuredAgainWhenTheFontChanges()
        {
            using (var scene = new KitScene())
            {
                UiFont font = scene.MakeFont("F");
                UiLabel label = scene.Label("l", font, "AB", 0, Vector3.zero);
                Assert.Near(20 / 20f, label.relativeSize.x, 1e-5f, "two advances of 10");
                var wide = KitFixtures.Glyphs();
                foreach (UiGlyph glyph in wide)
                    glyph.advance = 15;
                font.glyphs = wide;
                Assert.Near(30 / 20f, label.relativeSize.x, 1e-5f, "the new glyphs' advances");
                font.size = 40;
                label.MarkAsChanged();
                Assert.Near(30 / 40f, label.relativeSize.x, 1e-5f, "in the new size");
                font.replacement = scene.MakeFont("G");
                Assert.Near(20 / 20f, label.relativeSize.x, 1e-5f, "in the replacement");
            }
        }

        public static void SettingTheSameTextChangesNothing()
        {
            using (var scene = new KitScene())
            {
                UiLabel label = scene.Label("l", scene.MakeFont("F"), "ABC", 0, Vector3.zero);
                scene.panel.Refresh();
                int uploads = scene.panel.uploadCount;
                label.text = "ABC";
                scene.panel.Refresh();
                Assert.Equal(uploads, scene.panel.uploadCount, "no upload");
                label.text = "ABD";
                scene.panel.Refresh();
                Assert.Equal(uploads + 1, scene.panel.uploadCount, "one upload");
            }
        }
    }
}
