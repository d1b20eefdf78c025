/*
 * Checks how a dynamic font puts rendered glyphs into its texture: the cell size, the turning of
 * wide glyphs, the choice of corners, the reset and growth of a full texture, and the reuse of
 * glyphs already there. Most tests fill a TestFont with MakeDynamic, request characters, then
 * compare pixels, used rectangles or character records with values worked out separately. The
 * rebuild callback and the frame counter are global, so the tests that set them clear or restore
 * them at their end.
 */
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/TrueTypeWriter.h"

#include <gtest/gtest.h>

#include <set>

namespace Tarne
{
using namespace TestSupport;

namespace
{
// Lives outside the test because the rebuild callback is a lambda without captures.
int s_Callbacks = 0;

// Size 0 stands for the font's own size; the length passed on counts UTF-16 units.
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
    // A width of 256 holds two 128-pixel cells side by side.
    EXPECT_EQ(f.texture->GetDataWidth(), 256);
    EXPECT_EQ(f.texture->GetTextureFormat(), kTexFormatAlpha8);
}

// An upright glyph and a wide one, which is stored turned: texel (c, r) of its rectangle holds the
// glyph's pixel (w - 1 - r, h - 1 - c).
TEST(FontTextureTest, GlyphPixelsLandWhereTheirRectanglesSay)
{
    for (const char16_t character : {u'g', u'm'})
    {
        SCOPED_TRACE(char(character));
        TestFont f;
        MakeDynamic(f, ReadFileBytes(kDejaVuSansPath), 24, {"DejaVu Sans"});
        ASSERT_TRUE(Request(*f.font, std::u16string(1, character)));
        RenderedGlyph glyph;
        // Rendered apart from the texture at the same size, this glyph is the reference for the
        // bytes compared below.
        ASSERT_TRUE(RenderGlyph(*f.font, character, 24, 0, glyph));
        Rectf vert, uv;
        bool flipped = false;
        f.font->GetCharacterRenderInfo(character, 0, 0, vert, uv, flipped);
        EXPECT_EQ(flipped, character == u'm');
        ASSERT_EQ(flipped, glyph.width > glyph.rows);
        EXPECT_FLOAT_EQ(vert.width, float(glyph.width));
        const int tx = int(uv.x * 256.0f + 0.5f);
        // The uv height is negative, so uv.y + uv.height is the lowest row of the rectangle: 30 /
        // 256 with a height of -18 / 256 gives row 12. Adding 0.5 rounds to the nearest texel, and
        // the factor 256 holds because the texture still has its first size.
        const int ty = int((uv.y + uv.height) * 256.0f + 0.5f);
        const uint32_t w = glyph.width, h = glyph.rows;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
            {
                // The inverse of the rule above the test. For a turned glyph 20 wide and 10 high,
                // pixel (0, 0) is at texel (9, 19) and pixel (19, 9) at texel (0, 0).
                const int texelX = flipped ? int(h - 1 - y) : int(x), texelY = flipped ? int(w - 1 - x) : int(y);
                ASSERT_EQ(TexturePixel(*f.texture, tx + texelX, ty + texelY), glyph.bitmap[y * glyph.pitch + x])
                    << x << "," << y;
            }
        EXPECT_FLOAT_EQ(f.font->GetCharacterWidth(character), glyph.advance);
    }
}

TEST(FontTextureTest, WideGlyphsAreStoredTurnedAndSpacesTakeOneTexel)
{
    TrueTypeFace face = MakeBoxFace("Wide");
    face.glyphs.push_back({'_', 0, 0, 1000, 500, 1000}); // 20 by 10 at 20 px
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(face), 20, {"Wide"});
    // The space comes first in the text, so its rectangle is the first used and the wide glyph's
    // the second.
    ASSERT_TRUE(Request(*f.font, u" _"));
    Rectf vert, uv;
    bool flipped = false;
    f.font->GetCharacterRenderInfo('_', 0, 0, vert, uv, flipped);
    EXPECT_TRUE(flipped);
    EXPECT_FLOAT_EQ(vert.width, 20.0f);
    // Turning swaps the sides in the texture only: 10 texels across and 20 down, while vert keeps
    // the drawn width of 20.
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

// The packer against its rule spelled out plainly: corners in (x + y, x) order searched from the
// one after the last used, every used rectangle tested for overlap, slides a pixel at a time.
// With spacing 0 the blank glyph's rectangle is empty, which the plain rule handles too.
TEST(FontTextureTest, PackerPlacesRectanglesWhereThePlainCornerRuleDoes)
{
    TrueTypeFace face;
    face.family = "Boxes";
    std::u16string text;
    for (int i = 0; i < 60; ++i)
    {
        const char16_t c = char16_t(0x21 + i);
        // 7 and 11 share no factor with 19 and 23, so the sizes jump about and no pair repeats
        // within 60 glyphs: i = 0, 1, 2 give widths of 1, 8, 15 steps and heights of 1, 12, 23.
        const int16_t w = int16_t(62 * (1 + (i * 7) % 19)), h = int16_t(62 * (1 + (i * 11) % 23));
        face.glyphs.push_back({c, 0, 0, w, h, uint16_t(w + 62)});
        text.push_back(c);
    }
    face.glyphs.push_back({' ', 0, 0, 0, 0, 300});
    text += u" ";
    for (const int spacing : {1, 0})
    {
        SCOPED_TRACE(spacing);
        TestFont f;
        MakeDynamic(f, WriteTrueTypeFont(face), 16, {"Boxes"});
        f.font->SetCharacterSpacing(spacing);
        // The spacing changed after the font woke, so packing starts again from an empty texture,
        // as the replay does.
        ASSERT_TRUE(f.font->ResetCachedTexture());
        ASSERT_TRUE(Request(*f.font, text));
        ASSERT_EQ(f.font->GetCellIndex(), 0); // the replay below knows one cell
        const std::vector<PackedRect>& placed = f.font->GetUsedRects();
        ASSERT_EQ(placed.size(), text.size());
        const int cell = f.font->GetCellSize();
        std::vector<PackedRect> used;
        const auto isFree = [&used, cell](const PackedRect& r) {
            if (r.x < 0 || r.y < 0 || r.x + r.width > cell || r.y + r.height > cell)
                return false;
            // Strict comparisons let neighbours share an edge: x 0 to 5 and x 5 to 9 do not
            // overlap.
            for (const PackedRect& u : used)
                if (u.x < r.x + r.width && r.x < u.x + u.width && u.y < r.y + r.height && r.y < u.y + u.height)
                    return false;
            return true;
        };
        std::set<PackCorner> corners{{0, 0}};
        auto cursor = corners.begin();
        for (size_t k = 0; k < placed.size(); ++k)
        {
            PackedRect r{0, 0, placed[k].width, placed[k].height};
            auto at = cursor;
            // On success this leaves at on the corner found and r placed there; both are used
            // after the search.
            const auto search = [&](auto from) {
                for (at = from; at != corners.end(); ++at)
                    if (r.x = at->x, r.y = at->y, isFree(r))
                        return true;
                return false;
            };
            // The second search starts over from the first corner and runs only when nothing from
            // the cursor onward fits.
            ASSERT_TRUE(search(cursor) || search(corners.begin())) << k;
            // The bound is tested before the step, so the slide stops at column 1, and a rectangle
            // already at column 0 stays there. r takes only free positions: from x 5, with 4 and 3
            // free and 2 taken, it ends at x 3. The column must settle first, since it decides
            // which rows are free in the next loop.
            for (PackedRect moved = r; moved.x - 1 >= 1 && (--moved.x, isFree(moved));)
                r.x = moved.x;
            for (PackedRect moved = r; moved.y - 1 >= 1 && (--moved.y, isFree(moved));)
                r.y = moved.y;
            used.push_back(r);
            // The corner erased is the one found, not the place slid to. The erase returns the
            // corner after it, where the next search begins, and inserting into a set leaves that
            // iterator valid. A new corner that sorts before the cursor is therefore reached only
            // by the second search.
            cursor = corners.erase(at);
            // A 10 by 12 rectangle at (0, 0) adds the corners (10, 0) and (0, 12).
            corners.insert({r.x + r.width, r.y});
            corners.insert({r.x, r.y + r.height});
            ASSERT_EQ(placed[k].x, r.x) << k;
            ASSERT_EQ(placed[k].y, r.y) << k;
        }
    }
}

TEST(FontTextureTest, FullTextureResetsFirstThenGrowsAndTellsScriptsOnce)
{
    s_Callbacks = 0;
    SetFontRebuildScriptCallback([](Font&) { ++s_Callbacks; });
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(MakeBoxFace("Box")), 16, {"Box"});
    ASSERT_EQ(f.font->GetCellSize(), 128);
    // Puts an entry in the text mesh cache, so that the size of 0 expected below shows the rebuild
    // emptied it.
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
    // Left in place, the callback would go on counting rebuilds of later tests' fonts.
    SetFontRebuildScriptCallback(nullptr);
}

TEST(FontTextureTest, GrowthDoublesOneSideAtATime)
{
    TestFont f;
    // The height doubles first, 256 by 256 to 256 by 512, then the width, to 512 by 512.
    f.font->GrowTexture(10);
    EXPECT_EQ(f.font->GetTextureWidth(), 256);
    EXPECT_EQ(f.font->GetTextureHeight(), 512);
    f.font->GrowTexture(10);
    EXPECT_EQ(f.font->GetTextureWidth(), 512);
    f.font->SetTextureSize(8192, 8192);
    f.font->SetConvertCase(Font::kDynamicConvertCase);
    EXPECT_FALSE(f.font->ResetCachedTexture());
    // 4096 is the maxTextureSize that FontEnvironment sets.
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
    // 24 is the font's own size, so the record stored with size 0 answers and no second one is
    // added.
    ASSERT_TRUE(Request(*f.font, u"A", 24));
    EXPECT_EQ(f.font->GetCharacterRects().size(), 1u);
    std::vector<uint16_t> characters;
    std::vector<int32_t> sizes, styles;
    f.font->CollectUsedCharacters(nullptr, 0, characters, sizes, styles);
    EXPECT_EQ(characters, std::vector<uint16_t>{'A'});
}
} // namespace Tarne

namespace Tarne
{
using namespace TestSupport;

// A repeat of the last request in its frame is answered at once; a new frame or a texture reset
// makes the next request look again.
TEST(FontTextureTest, RepeatedRequestLooksAgainOnceAFrameOrTheTextureChanged)
{
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(MakeBoxFace("Box")), 24, {"Box"});
    const std::u16string text = u"AB";
    const auto request = [&f, &text] {
        return f.font->RequestCharacters(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), 0, 0, {});
    };
    const int frame = GetFontCacheFrameCounter();
    ASSERT_TRUE(request());
    ASSERT_TRUE(request());
    EXPECT_EQ(f.font->GetCharacterRects().size(), 2u);

    SetFontCacheFrameCounter(frame + 1);
    ASSERT_TRUE(request());
    // An answer given without looking again would leave the old frame number in these records.
    for (const CharacterInfo& info : f.font->GetCharacterRects())
        EXPECT_EQ(info.lastUsedFrame, frame + 1);

    f.font->ResetCachedTexture();
    ASSERT_TRUE(request());
    EXPECT_EQ(f.font->GetCharacterRects().size(), 2u);

    // The counter is shared by all fonts, so later tests get back the value they would have seen.
    SetFontCacheFrameCounter(frame);
}
} // namespace Tarne
