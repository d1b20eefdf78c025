#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/TrueTypeWriter.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

namespace
{
int s_Callbacks = 0;

bool Request(Font& font, const std::u16string& text, int size = 0, uint32_t style = 0)
{
    return font.RequestCharacters(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), size, style, {});
}
} // namespace

TEST(FontTextureTest, ResetSizesTheCellFromTheFontSize)
{
    TestFont f;
    MakeDynamic(f, ReadFileBytes(kDejaVuSansPath), 16, {"DejaVu Sans"});
    EXPECT_EQ(f.font->GetCellSize(), 128);
    EXPECT_EQ(f.texture->GetDataWidth(), 256);
    EXPECT_EQ(f.texture->GetTextureFormat(), kTexFormatAlpha8);
}

TEST(FontTextureTest, GlyphPixelsLandWhereTheirRectanglesSay)
{
    TestFont f;
    MakeDynamic(f, ReadFileBytes(kDejaVuSansPath), 24, {"DejaVu Sans"});
    ASSERT_TRUE(Request(*f.font, u"g"));
    RenderedGlyph glyph;
    ASSERT_TRUE(RenderGlyph(*f.font, 'g', 24, 0, glyph));
    Rectf vert, uv;
    bool flipped = true;
    f.font->GetCharacterRenderInfo('g', 0, 0, vert, uv, flipped);
    EXPECT_FALSE(flipped);
    EXPECT_FLOAT_EQ(vert.width, float(glyph.width));
    const int tx = int(uv.x * 256.0f + 0.5f);
    const int ty = int((uv.y + uv.height) * 256.0f + 0.5f);
    for (uint32_t y = 0; y < glyph.rows; ++y)
        for (uint32_t x = 0; x < glyph.width; ++x)
            ASSERT_EQ(TexturePixel(*f.texture, tx + int(x), ty + int(y)), glyph.bitmap[y * glyph.pitch + x]) << x << "," << y;
    EXPECT_FLOAT_EQ(f.font->GetCharacterWidth('g'), glyph.advance);
}

TEST(FontTextureTest, WideGlyphsAreStoredTurnedAndSpacesTakeOneTexel)
{
    TrueTypeFace face = MakeBoxFace("Wide");
    face.glyphs.push_back({'_', 0, 0, 1000, 500, 1000}); // 20 by 10 at 20 px
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(face), 20, {"Wide"});
    ASSERT_TRUE(Request(*f.font, u" _"));
    Rectf vert, uv;
    bool flipped = false;
    f.font->GetCharacterRenderInfo('_', 0, 0, vert, uv, flipped);
    EXPECT_TRUE(flipped);
    EXPECT_FLOAT_EQ(vert.width, 20.0f);
    EXPECT_FLOAT_EQ(uv.width * 256.0f, 10.0f);
    EXPECT_FLOAT_EQ(-uv.height * 256.0f, 20.0f);
    ASSERT_GE(f.font->GetUsedRects().size(), 2u);
    const PackedRect space = f.font->GetUsedRects()[0];
    EXPECT_EQ(space.width, 1);
    EXPECT_EQ(space.height, 1);
    // The second rectangle sits on a corner of the first and never slides onto row or column 0
    // unless its corner was (0, 0).
    const PackedRect wide = f.font->GetUsedRects()[1];
    EXPECT_TRUE(wide.x >= 1 || wide.y >= 1);
}

TEST(FontTextureTest, FullTextureResetsFirstThenGrowsAndTellsScriptsOnce)
{
    s_Callbacks = 0;
    SetFontRebuildScriptCallback([](Font&) { ++s_Callbacks; });
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(MakeBoxFace("Box")), 16, {"Box"});
    ASSERT_EQ(f.font->GetCellSize(), 128);
    TextMeshGenerator::Get(UTF16String("keep"), f.font, 0, 0, 0, 4, 1, false, false, 0, 0);
    // Four 80 by 112 glyphs fill the four 128-pixel cells; the fifth starts a reset, and the
    // retry with this frame's glyphs grows the texture.
    EXPECT_TRUE(Request(*f.font, u"ABCDEFGH", 160));
    EXPECT_GT(f.font->GetTextureHeight(), 256);
    EXPECT_EQ(f.texture->GetDataHeight(), f.font->GetTextureHeight());
    for (char16_t c : std::u16string(u"ABCDEFGH"))
        EXPECT_TRUE(f.font->HasCharacterInTexture(c, 160, 0)) << char(c);
    EXPECT_EQ(TextMeshGenerator::GetCacheSize(), 0u);
    EXPECT_EQ(s_Callbacks, 1);
    SetFontRebuildScriptCallback(nullptr);
}

TEST(FontTextureTest, GrowthDoublesOneSideAtATime)
{
    TestFont f;
    f.font->GrowTexture(10);
    EXPECT_EQ(f.font->GetTextureWidth(), 256);
    EXPECT_EQ(f.font->GetTextureHeight(), 512);
    f.font->GrowTexture(10);
    EXPECT_EQ(f.font->GetTextureWidth(), 512);
    f.font->SetTextureSize(8192, 8192);
    f.font->SetConvertCase(Font::kDynamicConvertCase);
    EXPECT_FALSE(f.font->ResetCachedTexture());
    EXPECT_EQ(f.font->GetTextureWidth(), 4096);
}

TEST(FontTextureTest, DefaultSizeGlyphsAnswerTheFontSizeAndUsedGlyphsKeepTheirCharacters)
{
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(MakeBoxFace("Box")), 24, {"Box"});
    f.font->SetAsciiStartOffset(32);
    f.font->ResetCachedTexture();
    ASSERT_TRUE(Request(*f.font, u"A"));
    EXPECT_EQ(f.font->GetCharacterRects().size(), 1u);
    EXPECT_EQ(f.font->GetCharacterRects()[0].size, 0);
    ASSERT_TRUE(Request(*f.font, u"A", 24));
    EXPECT_EQ(f.font->GetCharacterRects().size(), 1u);
    std::vector<uint16_t> characters;
    std::vector<int32_t> sizes, styles;
    f.font->CollectUsedCharacters(nullptr, 0, characters, sizes, styles);
    EXPECT_EQ(characters, std::vector<uint16_t>{'A'});
}
} // namespace Tarne
