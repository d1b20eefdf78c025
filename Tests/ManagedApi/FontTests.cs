using System;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // Fonts made by the host: a dynamic one over the packaged DejaVu Sans at 16 pixels, or a
    // static one with no glyphs; each with its own glyph texture.
    public static class FontFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Font Create(bool dynamic);
    }
}

namespace TarneEngine.Tests
{
    public static class FontTests
    {
        static int s_Rebuilds;

        public static void DynamicFontsRenderRequestedGlyphsAndReportThem()
        {
            Font font = FontFixture.Create(true);
            font.RequestCharactersInTexture("Ab");
            CharacterInfo info;
            Assert.True(font.GetCharacterInfo('A', out info), "requested at the default size");
            Assert.Equal((int)'A', info.index, "the character itself");
            Assert.True(info.width > 0f, "an advance");
            Assert.True(font.GetCharacterInfo('A', out info, 16), "the font's own size is the default size");
            Assert.Equal(16, info.size, "the size asked for");
            info.width = 123f;
            Assert.True(!font.GetCharacterInfo('z', out info), "never requested");
            Assert.Exactly(123f, info.width, "a miss leaves the record alone");
            Assert.True(font.HasCharacter('x') && !font.HasCharacter('\n'), "a dynamic font has every printable character");
            Assert.True(font.characterInfo.Length >= 2, "the requested glyphs are listed");
            Object.DestroyImmediate(font);
        }

        public static void NamesAreForDynamicFontsOnly()
        {
            Font dynamicFont = FontFixture.Create(true);
            dynamicFont.fontNames = new string[] { "Nothing Here", "DejaVu Sans" };
            Assert.Equal(2, dynamicFont.fontNames.Length, "the names replace the list");
            Assert.Equal("Nothing Here", dynamicFont.fontNames[0], "in order");
            Font staticFont = FontFixture.Create(false);
            string log = EngineHost.CaptureConsole(() => staticFont.fontNames = new string[] { "Other" });
            Assert.True(log.Contains("Font.names can only be set for dynamic fonts."), "refused");
            Assert.Equal(0, staticFont.fontNames.Length, "unchanged");
            staticFont.RequestCharactersInTexture("abc");
            Object.DestroyImmediate(dynamicFont);
            Object.DestroyImmediate(staticFont);
        }

        public static void CharacterInfosRoundTripAndNullEmptiesThem()
        {
            Font font = FontFixture.Create(false);
            CharacterInfo a = new CharacterInfo();
            a.index = 'a';
            a.width = 7f;
            a.uv = new Rect(0f, 0f, 0.5f, 0.25f);
            a.vert = new Rect(0f, 0f, 7f, -9f);
            a.flipped = true;
            font.characterInfo = new CharacterInfo[] { a };
            CharacterInfo[] back = font.characterInfo;
            Assert.Equal(1, back.Length, "one record");
            Assert.Exactly(7f, back[0].width, "width");
            Assert.Exactly(0.25f, back[0].uv.height, "uv");
            Assert.True(back[0].flipped, "flipped");
            CharacterInfo found;
            Assert.True(font.GetCharacterInfo('a', out found), "the record answers");
            Assert.Exactly(-9f, found.vert.height, "its quad");
            Assert.True(font.HasCharacter('a') && !font.HasCharacter('b'), "a static font has its glyphs only");
            font.characterInfo = null;
            Assert.Equal(0, font.characterInfo.Length, "no records");
            Assert.True(font.material == null, "no material");
            font.material = null;
            Object.DestroyImmediate(font);
        }

        public static void TextureRebuildsCallTheCallbackOnce()
        {
            Font font = FontFixture.Create(true);
            font.RequestCharactersInTexture("x", 300);
            s_Rebuilds = 0;
            font.textureRebuildCallback = () => s_Rebuilds++;
            // Glyphs of 300 pixels fill the first texture at once: a reset, then growth.
            font.RequestCharactersInTexture("ABCDEFGH", 300);
            Assert.Equal(1, s_Rebuilds, "one call for one request");
            font.textureRebuildCallback = null;
            font.RequestCharactersInTexture("IJKLMNOP", 300);
            Assert.Equal(1, s_Rebuilds, "no callback, nothing called");
            Object.DestroyImmediate(font);
        }
    }
}
