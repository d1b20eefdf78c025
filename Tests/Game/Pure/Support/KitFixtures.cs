using System.Collections.Generic;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A small made-up font page: monospaced 10-pixel advances, a kerning pair "AV" of -2, line
    // height 20 on a 128 x 96 page, and no glyph for '#'.
    public static class KitFixtures
    {
        public const int Advance = 10;
        public const int LineHeight = 20;
        public const int Kern = -2;

        public static List<UiGlyph> Glyphs()
        {
            var glyphs = new List<UiGlyph>();
            string chars = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,[]-0123456789";
            for (int i = 0; i < chars.Length; ++i)
            {
                var glyph = new UiGlyph
                {
                    id = chars[i], x = (i % 12) * 10, y = (i / 12) * 12, width = chars[i] == ' ' ? 0 : 8,
                    height = chars[i] == ' ' ? 0 : 12, offsetX = 1, offsetY = 4, advance = Advance,
                };
                if (chars[i] == 'V')
                    glyph.kerning.AddRange(new[] { (int)'A', Kern });
                glyphs.Add(glyph);
            }
            return glyphs;
        }

        public static GlyphTable Table()
        {
            return new GlyphTable(Glyphs(), LineHeight, 128, 96);
        }
    }
}
