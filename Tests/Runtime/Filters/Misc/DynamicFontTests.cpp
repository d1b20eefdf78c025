/*
 * Checks how dynamic fonts load their faces, find them by name and style, and render glyphs from
 * them. MakeDynamic gives a font its file bytes, a size and the wanted names; the faces then stand
 * in a table keyed by family name and style, which the lookups search. Faces are built in memory
 * where a test needs exact names or outlines, and otherwise read from the DejaVu files. Refusals
 * are checked by return value and by log text, so each LogCapture has to exist before the call
 * that logs.
 */
#include "Runtime/Filters/Misc/DynamicFontFreeType.h"
#include "Runtime/Filters/Misc/GetFonts.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TrueTypeWriter.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

TEST(DynamicFontTest, NamelessFaceRegistersUnderThePlaceholderName)
{
    TrueTypeFace face = MakeBoxFace("ignored");
    face.writeNames = false;
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(face), 16, {"Wanted"});
    // The placeholder goes in front of the requested names and does not replace them, hence two
    // entries. It is also the key in the face table, so its text must match letter for letter.
    ASSERT_EQ(f.font->GetFontNames().size(), 2u);
    EXPECT_EQ(f.font->GetFontNames()[0], "Unreadeable font name.");
    EXPECT_EQ(f.font->GetFaceTable().count({"Unreadeable font name.", 0}), 1u);
}

TEST(DynamicFontTest, StyledFileAlsoAnswersItsRegularStyle)
{
    TrueTypeFace face = MakeBoxFace("Boxy", "Bold Italic");
    face.bold = face.italic = true;
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(face), 16, {"Boxy Bold Italic"});
    FaceTable& faces = f.font->GetFaceTable();
    // Style 3 is bold (1) plus italic (2). The file must be found under its own style and under
    // style 0 as well.
    const FontRef styled{"Boxy", 3}, regular{"Boxy", 0};
    ASSERT_NE(faces[styled], nullptr);
    ASSERT_NE(faces[regular], nullptr);
    // The whole name misses; the bare family with both styles cut out is found.
    EXPECT_EQ(GetFaceForCharacter(faces, {"Boxy Bold Italic"}, {}, 0, 'A'), faces[styled]);
}

TEST(DynamicFontTest, GarbageBytesAreRefusedWithAnError)
{
    LogCapture log;
    TestFont f;
    MakeDynamic(f, {1, 2, 3, 4, 5, 6, 7, 8}, 16);
    EXPECT_TRUE(log.Contains("Failed to load font from memory"));
    EXPECT_TRUE(f.font->GetFaceTable().empty());
}

TEST(DynamicFontTest, SyntheticBoldStretchesOnlyRegularFaces)
{
    TestFont regular, bold;
    MakeDynamic(regular, ReadFileBytes(kDejaVuSansPath), 32, {"DejaVu Sans"});
    // The bold file is asked for under the same family name, so only the face's own style can tell
    // the two fonts apart.
    MakeDynamic(bold, ReadFileBytes(kDejaVuSansBoldPath), 32, {"DejaVu Sans"});
    RenderedGlyph plain, stretched, boldPlain, boldAsked;
    ASSERT_TRUE(RenderGlyph(*regular.font, 'H', 32, 0, plain));
    ASSERT_TRUE(RenderGlyph(*regular.font, 'H', 32, kFontStyleBold, stretched));
    // Wider by more than an eighth: a plain width of 24 needs at least 28, which rounding alone
    // would not give.
    EXPECT_GT(stretched.width, plain.width + plain.width / 8);
    // The bold file's face is bold already: asking for bold draws it unstretched.
    ASSERT_TRUE(RenderGlyph(*bold.font, 'H', 32, 0, boldPlain));
    ASSERT_TRUE(RenderGlyph(*bold.font, 'H', 32, kFontStyleBold, boldAsked));
    EXPECT_EQ(boldAsked.width, boldPlain.width);
}

TEST(DynamicFontTest, MonochromeModeGivesFullCoverageAndSpaceHasOnlyAnAdvance)
{
    TestFont f;
    MakeDynamic(f, ReadFileBytes(kDejaVuSansPath), 16, {"DejaVu Sans"});
    RenderedGlyph space;
    ASSERT_TRUE(RenderGlyph(*f.font, ' ', 16, 0, space));
    // Rendering a space succeeds without a bitmap, so callers must test the pointer and not only
    // the result.
    EXPECT_EQ(space.bitmap, nullptr);
    EXPECT_GT(space.advance, 0.0f);
    f.font->SetRenderingMode(2);
    RenderedGlyph glyph;
    ASSERT_TRUE(RenderGlyph(*f.font, 'W', 16, 0, glyph));
    ASSERT_NE(glyph.bitmap, nullptr);
    bool any = false;
    for (uint32_t y = 0; y < glyph.rows; ++y)
        for (uint32_t x = 0; x < glyph.width; ++x)
        {
            // Rows are pitch bytes apart, which can be more than width, and each pixel is one
            // byte.
            const uint8_t v = glyph.bitmap[y * glyph.pitch + x];
            EXPECT_TRUE(v == 0 || v == 255);
            any |= v == 255;
        }
    // Keeps an entirely empty bitmap from passing the loop above.
    EXPECT_TRUE(any);
}

TEST(DynamicFontTest, SizesBeyondTheTextureLimitAreRefusedBeforeRendering)
{
    TestFont f;
    MakeDynamic(f, ReadFileBytes(kDejaVuSansPath), 16, {"DejaVu Sans"});
    LogCapture log;
    RenderedGlyph glyph;
    EXPECT_FALSE(RenderGlyph(*f.font, 'A', 100000, 0, glyph));
    EXPECT_TRUE(log.Contains("Font size 100000 is larger than the largest font texture"));
    // An unknown mode is logged but still yields load flags.
    EXPECT_EQ(GetLoadFlagsForRenderingMode(7), 2);
    EXPECT_TRUE(log.Contains("Unknown font rendering mode."));
}

TEST(DynamicFontTest, AGlyphWiderThanTheLargestTextureIsRefusedBeforeItsBitmap)
{
    TrueTypeFace face = MakeBoxFace("Huge");
    for (TrueTypeGlyph& glyph : face.glyphs)
        if (glyph.character == 'W')
        {
            glyph.xMin = 0;
            glyph.xMax = 30000; // 30 em: 30,000 pixels at a size of 1,000
        }
    TestFont f;
    MakeDynamic(f, WriteTrueTypeFont(face), 16, {"Huge"});
    LogCapture log;
    RenderedGlyph glyph;
    EXPECT_FALSE(RenderGlyph(*f.font, 'W', 1000, 0, glyph));
    EXPECT_TRUE(log.Contains("spans 30000 x"));
    EXPECT_TRUE(log.Contains("more than the largest font texture (4096)"));
    // The limit applies to the glyph at the size asked for: at 100 the same outline is 3,000
    // pixels wide and fits in 4,096. Likewise 'M' passes at 1,000, so that size alone is not what
    // was refused.
    ASSERT_TRUE(RenderGlyph(*f.font, 'W', 100, 0, glyph));
    EXPECT_EQ(glyph.width, 3000u);
    EXPECT_TRUE(RenderGlyph(*f.font, 'M', 1000, 0, glyph));
}

TEST(DynamicFontTest, OperatingSystemFacesByStyle)
{
    TemporaryFolder folder;
    TrueTypeFace boldFace = MakeBoxFace("OnlyBold", "Bold");
    boldFace.bold = true;
    ASSERT_TRUE(WriteFontFile(folder / "OnlyBold.ttf", WriteTrueTypeFont(boldFace)));
    // A reference to the shared map: the entries added here would be seen by later tests, so they
    // are erased at the end.
    OSFontMap& map = GetOSFontMap();
    map[FontRef{"OnlyBold", 1}] = {folder / "OnlyBold.ttf", 0};
    map[FontRef{"Broken", 0}] = {folder / "missing.ttf", 0};
    FaceTable faces;
    // A styled miss falls back to style 0, never a regular request to a styled face.
    EXPECT_EQ(GetFaceForFontRefWithCharacter(faces, {"OnlyBold", 0}, {}, 'A'), nullptr);
    EXPECT_NE(GetFaceForFontRefWithCharacter(faces, {"OnlyBold", 1}, {}, 'A'), nullptr);
    // A failed open is remembered by this table and not tried again; another table tries once.
    EXPECT_EQ(GetFaceForFontRef(faces, {"Broken", 0}, {}), nullptr);
    // Presence is checked with count first, because operator[] would itself add a null entry and
    // make the next check pass.
    ASSERT_EQ(faces.count({"Broken", 0}), 1u);
    // Needs a name because the comma of a braced key inside square brackets would split the
    // macro's arguments.
    const FontRef broken{"Broken", 0};
    EXPECT_EQ(faces[broken], nullptr);
    // The file now exists and is valid, so only the remembered failure can make the first table
    // return null again. The second table has no such entry and opens it.
    ASSERT_TRUE(WriteFontFile(folder / "missing.ttf", WriteTrueTypeFont(MakeBoxFace("Broken"))));
    EXPECT_EQ(GetFaceForFontRef(faces, {"Broken", 0}, {}), nullptr);
    FaceTable other;
    EXPECT_NE(GetFaceForFontRef(other, {"Broken", 0}, {}), nullptr);
    map.erase({"OnlyBold", 1});
    map.erase({"Broken", 0});
    // The lookups opened these faces into local tables, so the test has to close them, here before
    // the folder goes.
    CloseFontFaces(faces);
    CloseFontFaces(other);
}
} // namespace Tarne
