// Sizes, heights and widths of content, cursor positions, and the quads of cursors, selections
// and composition underlines, over a static font of 10 × 10 boxes and 20-pixel lines.

#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class GUIStyleMeasureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeStatic(font, u"abcd \n", 10.0f, 10.0f, 20.0f, 0);
        TextMeshGenerator::Flush();
        style.m_Font = font.font->GetInstanceID();
        style.m_Padding = {3, 5, 2, 4};
    }
    void TearDown() override { TextMeshGenerator::Flush(); }

    static GUIContent Text(const char* text)
    {
        GUIContent content;
        content.m_Text = UTF16String(text);
        return content;
    }

    TestFont font;
    GUIStyle style;
};

TEST_F(GUIStyleMeasureTest, SizesAddPaddingAndFallBackToOneLine)
{
    EXPECT_EQ(style.GetLineHeight(), 20.0f);
    // Nothing to show: one line high, padding wide.
    EXPECT_EQ(style.CalcSize(GUIContent()), Vector2f(8, 26));
    EXPECT_EQ(style.CalcSize(Text("abcd")), Vector2f(48, 26));
    style.m_FixedWidth = 100;
    EXPECT_EQ(style.CalcSize(Text("abcd")), Vector2f(100, 26));
    style.m_FixedHeight = 7;
    EXPECT_EQ(style.CalcSize(Text("abcd")), Vector2f(100, 7));
    EXPECT_EQ(style.CalcHeight(Text("abcd"), 10), 7.0f);
}

TEST_F(GUIStyleMeasureTest, WrappedContentWrapsForItsHeightAndReportsANarrowMinimum)
{
    style.m_WordWrap = true;
    const GUIContent content = Text("abcd abcd");
    // The padded width of 42 holds one word per line.
    EXPECT_EQ(style.CalcHeight(content, 50), 40.0f + 6.0f);
    float minWidth = 0, maxWidth = 0;
    style.CalcMinMaxWidth(content, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 32.0f + 8.0f);
    EXPECT_EQ(maxWidth, 90.0f + 8.0f);
    style.m_WordWrap = false;
    style.CalcMinMaxWidth(content, minWidth, maxWidth);
    EXPECT_EQ(minWidth, maxWidth);
}

TEST_F(GUIStyleMeasureTest, CursorPositionsAndIndexesCarryTheOffsets)
{
    style.m_ContentOffset = Vector2f(4, 0);
    style.m_ClipOffset = Vector2f(-2, 1);
    const Rectf rect(100, 50, 200, 100);
    EXPECT_EQ(style.CursorPixelPosition(rect, Text("abcd"), 2), Vector2f(103 + 20 + 2, 52 + 1));
    EXPECT_EQ(style.CursorStringIndex(rect, Text("abcd"), Vector2f(103 + 20 + 2 + 1, 53)), 2);
    // A wrapped image-only style has no text generator.
    style.m_WordWrap = true;
    style.m_ImagePosition = GUIStyle::kImageOnly;
    EXPECT_EQ(style.CursorPixelPosition(rect, Text("abcd"), 2), Vector2f(0, 0));
    EXPECT_EQ(style.CursorStringIndex(rect, Text("abcd"), Vector2f(150, 60)), 0);
}

TEST_F(GUIStyleMeasureTest, CursorsAndSelectionsBecomeQuads)
{
    style.m_Padding = {0, 0, 0, 0};
    // A cursor after text that fills the rect stays one pixel inside its right edge.
    const std::vector<Rectf> cursor = style.SelectionRects(Rectf(0, 0, 40, 20), Text("abcd"), 4, 4);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0], Rectf(39, 0, 1, 20));
    EXPECT_EQ(style.SelectionRects(Rectf(0, 0, 80, 20), Text("abcd"), 4, 4)[0], Rectf(40, 0, 1, 20));

    const Rectf rect(0, 0, 100, 60);
    const GUIContent lines = Text("ab\ncd\nab");
    EXPECT_EQ(style.SelectionRects(rect, lines, 2, 0), (std::vector<Rectf>{Rectf(0, 0, 21, 20)}));
    EXPECT_EQ(style.SelectionRects(rect, lines, 1, 7),
              (std::vector<Rectf>{Rectf(10, 0, 90, 20), Rectf(0, 20, 100, 20), Rectf(0, 40, 11, 20)}));
    // Ending exactly at the start of a line: no third quad.
    EXPECT_EQ(style.SelectionRects(rect, lines, 1, 6).size(), 2u);
}

TEST_F(GUIStyleMeasureTest, TheUnderlineSpansEveryLineAndEndsWithoutLineHeight)
{
    style.m_Padding = {0, 0, 0, 0};
    const Rectf rect(0, 0, 100, 60);
    const GUIContent lines = Text("ab\ncd\nab");
    const std::vector<Rectf> underline = style.UnderlineRects(rect, lines, 1, 7);
    ASSERT_EQ(underline.size(), 3u);
    EXPECT_EQ(underline[0], Rectf(10, 18, 91, 1));
    EXPECT_EQ(underline[2], Rectf(0, 58, 11, 1));

    // The laid-out lines stay apart in the cached generator while the font now answers a line
    // height of 0: the underline is one quad instead of a loop without end.
    font.font->SetLineSpacingValue(0.0f);
    EXPECT_EQ(style.UnderlineRects(rect, lines, 1, 7).size(), 1u);
}
} // namespace
} // namespace Tarne
