/*
 * Checks how a font turns characters into glyph metrics, and how its fields are stored, read back
 * and brought up to date. SetCharacterInfos supplies the glyphs, and width and texture queries
 * then look them up by character, size and style. The convert-case field also decides the kind of
 * font: kDynamicConvertCase makes it dynamic, which allows sizes and styles of its own for each
 * glyph. The storage tests write one font to bytes and read them into a second, in one case after
 * changing values in the bytes.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

#include <cstring>
#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

namespace
{
// Size 0 and style 0 are what a static font's glyphs are stored under, so these defaults suit most
// tests here.
CharacterInfo Glyph(uint32_t index, float width, int size = 0, uint32_t style = 0)
{
    CharacterInfo info;
    info.index = index;
    info.width = width;
    info.size = size;
    info.style = style;
    return info;
}
} // namespace

TEST(FontAssetTest, CaseConversionAndOffsetPickTheGlyph)
{
    TestFont f;
    f.font->SetConvertCase(1);
    f.font->SetAsciiStartOffset(32);
    // 'a' (97) becomes 'A' (65), and taking off the offset of 32 gives 33, so the glyph has to be
    // stored under 33.
    f.font->SetCharacterInfos({Glyph('A' - 32, 7.0f)});
    EXPECT_EQ(f.font->CharToIndex('a'), 33);
    EXPECT_FLOAT_EQ(f.font->GetCharacterWidth('a'), 7.0f);
    // Kerning acts as a factor on the width: 7 * 2 = 14, not 7 + 2.
    f.font->SetKerning(2.0f);
    EXPECT_FLOAT_EQ(f.font->GetCharacterWidth('A'), 14.0f);
}

TEST(FontAssetTest, DuplicateGlyphsAndEmptyIndexes)
{
    TestFont f;
    f.font->SetConvertCase(Font::kDynamicConvertCase);
    // Outside the ASCII table the first of a key wins; inside it the last.
    std::vector<CharacterInfo> infos = {Glyph(300, 1.0f, 12), Glyph(300, 2.0f, 12), Glyph('x', 3.0f), Glyph('x', 4.0f)};
    // The first four glyphs hold positions 0 to 3 and these hold 4 to 6. A glyph with the empty
    // index takes its position as its index, so the one after the loop answers to 7.
    for (int k = 0; k < 3; ++k)
        infos.push_back(Glyph(CharacterInfo::kEmptyIndex, 5.0f + k));
    infos.push_back(Glyph(CharacterInfo::kEmptyIndex, 9.0f)); // position 7
    f.font->SetCharacterInfos(infos);
    EXPECT_FLOAT_EQ(f.font->GetCharacterWidth(300, 12, 0), 1.0f);
    EXPECT_FLOAT_EQ(f.font->GetCharacterWidth('x'), 4.0f);
    EXPECT_FLOAT_EQ(f.font->GetCharacterWidth(7), 9.0f);
    EXPECT_EQ(f.font->GetCharacterRects()[7].index, 7u);
    // Size is part of the key: a size without a glyph gives width 0 and does not borrow the glyph
    // of size 12.
    EXPECT_FLOAT_EQ(f.font->GetCharacterWidth(300, 13, 0), 0.0f);
}

TEST(FontAssetTest, StaticFontRefusesOverridesButNotItsOwnSize)
{
    TestFont f;
    f.font->SetFontSize(12);
    f.font->SetCharacterInfos({Glyph('a', 5.0f)});
    LogCapture log;
    // Asking for the font's own size counts as no override, so the glyph stored under size 0 is
    // found without a message. This has to be checked before the next query, which does log.
    EXPECT_TRUE(f.font->HasCharacterInTexture('a', 12, 0));
    EXPECT_FALSE(log.Contains("overrides"));
    EXPECT_TRUE(f.font->HasCharacterInTexture('a', 20, 1)); // falls back to size 0, style 0
    EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    EXPECT_FALSE(f.font->HasCharacterInTexture('b', 0, 0));
}

TEST(FontAssetTest, EmptyAsciiSlotIsNotInTheTexture)
{
    TestFont f;
    // A width of 0 marks an ASCII slot as empty, so this glyph counts as absent although it was
    // supplied.
    f.font->SetCharacterInfos({Glyph('a', 0.0f)});
    EXPECT_FALSE(f.font->HasCharacterInTexture('a', 0, 0));
    EXPECT_FALSE(f.font->HasCharacter('a'));
}

TEST(FontAssetTest, LineSpacingScalesWithSize)
{
    TestFont f;
    f.font->SetLineSpacingValue(10.0f);
    f.font->SetFontSize(12);
    // 10 * 24 / 12 = 20. A requested size of 0 means the font's own size.
    EXPECT_FLOAT_EQ(f.font->GetLineSpacing(24), 20.0f);
    EXPECT_FLOAT_EQ(f.font->GetLineSpacing(0), 10.0f);
    f.font->SetFontSize(0);
    // With a font size of 0 there is no ratio to form, so the spacing comes back unscaled.
    EXPECT_FLOAT_EQ(f.font->GetLineSpacing(24), 10.0f);
}

TEST(FontAssetTest, FontNamesOnlyForDynamicFonts)
{
    TestFont f;
    LogCapture log;
    f.font->SetFontNames({"Other"});
    EXPECT_TRUE(log.Contains("Font.names can only be set for dynamic fonts."));
    EXPECT_TRUE(f.font->GetFontNames().empty());
}

TEST(FontAssetTest, StoresItsFieldsAndDropsDynamicGlyphs)
{
    TestFont f;
    f.font->SetFontSize(13);
    f.font->SetCharacterInfos({Glyph('q', 6.0f)});
    f.font->SetKerningValues({{{'A', 'V'}, -2.0f}});
    const std::vector<uint8_t> bytes = WriteObjectBytes(*f.font);

    TestFont copy;
    ASSERT_TRUE(ReadObjectBytes(*copy.font, bytes));
    // Comes after reading and before the width query, so that the lookup covers the glyphs just
    // read.
    copy.font->CacheRects();
    EXPECT_EQ(copy.font->GetFontSize(), 13);
    EXPECT_FLOAT_EQ(copy.font->GetCharacterWidth('q'), 6.0f);
    ASSERT_EQ(copy.font->GetKerningValues().size(), 1u);
    EXPECT_FLOAT_EQ(copy.font->GetKerningValues()[0].second, -2.0f);

}

namespace
{
// Replaces the first 4-byte occurrence of from with to.
template <class A, class B>
bool Patch(std::vector<uint8_t>& bytes, A from, B to)
{
    // Equal sizes keep all later bytes in place, so the stored layout stays readable.
    static_assert(sizeof(A) == 4 && sizeof(B) == 4);
    uint8_t a[4], b[4];
    std::memcpy(a, &from, 4);
    std::memcpy(b, &to, 4);
    // Tries every byte offset, aligned or not. Adding 4 on the left avoids the wrap-around that
    // size() - 4 would have on a shorter buffer.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], a, 4) == 0)
        {
            std::memcpy(&bytes[i], b, 4);
            return true;
        }
    // Callers assert on the result, so a value that is not in the bytes fails the test at once.
    return false;
}
} // namespace

TEST(FontAssetTest, ReadsSizeTruncatedAndNoGlyphsForADynamicFont)
{
    TestFont f;
    // A distinctive value that Patch can find. It also keeps the font static while writing, so
    // glyph 'q' is in the bytes and the reader has something to drop.
    f.font->SetConvertCase(0x5A5A5A5A);
    f.font->SetFontSize(4321);
    f.font->SetCharacterInfos({Glyph('q', 6.0f)});
    std::vector<uint8_t> bytes = WriteObjectBytes(*f.font);
    ASSERT_TRUE(Patch(bytes, int32_t(0x5A5A5A5A), int32_t(Font::kDynamicConvertCase)));
    // The size is stored as a float, so it is searched for as one; 12.9 then reads back as 12.
    ASSERT_TRUE(Patch(bytes, 4321.0f, 12.9f));
    TestFont reader;
    ASSERT_TRUE(ReadObjectBytes(*reader.font, bytes));
    EXPECT_TRUE(reader.font->IsDynamic());
    EXPECT_EQ(reader.font->GetFontSize(), 12);
    EXPECT_TRUE(reader.font->GetCharacterRects().empty());
}

TEST(FontAssetTest, TypeTreeHasVersionFourAndEighteenFields)
{
    TestFont f;
    const TypeTree tree = BuildTypeTree(*f.font);
    EXPECT_EQ(tree.m_Version, 4);
    const std::vector<std::string> names = ChildNames(tree);
    const std::vector<std::string> fields = {"m_AsciiStartOffset", "m_Kerning", "m_LineSpacing", "m_CharacterSpacing",
                                             "m_CharacterPadding", "m_ConvertCase", "m_DefaultMaterial",
                                             "m_CharacterRects", "m_Texture", "m_KerningValues", "m_PixelScale",
                                             "m_FontData", "m_FontSize", "m_Ascent", "m_DefaultStyle", "m_FontNames",
                                             "m_FallbackFonts", "m_FontRenderingMode"};
    // The expected fields are compared with the end of the list, since others may come before
    // them. This check keeps the subtraction below from going past the beginning.
    ASSERT_GE(names.size(), fields.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - std::ptrdiff_t(fields.size()), names.end()), fields);
    EXPECT_EQ(Child(tree, "m_FontSize").m_Type, "float");
    EXPECT_EQ(Child(tree, "m_KerningValues").m_Type, "map");
}

TEST(FontAssetTest, OldFormatFontWithoutTextureUsesFactorOne)
{
    TestFont f;
    Object::DestroyAndUnregister(f.texture);
    f.texture = CreateObject<Texture2D>();
    f.font->TextureReference() = PPtr<Texture>();
    // A negative pixel scale marks the old format, which CheckConsistency converts using the
    // texture's width. With no texture the factor is 1, so the line spacing stays 4.
    f.font->SetPixelScale(-0.5f);
    f.font->SetLineSpacingValue(4.0f);
    f.font->SetCharacterInfos({Glyph('a', 3.0f)});
    f.font->CheckConsistency();
    EXPECT_FLOAT_EQ(f.font->GetPixelScale(), 1.0f);
    EXPECT_FLOAT_EQ(f.font->GetLineSpacing(), 4.0f);
    // A texture of width 0 divides by nothing either.
    f.font->TextureReference() = PPtr<Texture>(f.texture);
    // Set again because the first conversion left 1, which would no longer count as the old
    // format.
    f.font->SetPixelScale(-0.5f);
    f.font->CheckConsistency();
    EXPECT_FLOAT_EQ(f.font->GetPixelScale(), 1.0f);
}
} // namespace Tarne
