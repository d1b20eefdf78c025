/*
 * Strings are laid out with a font of equal boxes, so every expected position can be worked out by
 * hand, and the tests read back the mesh, cursor positions and bounds. The mesh holds one quad of
 * four vertices for each laid-out unit plus one for the end, including units that are not drawn,
 * so a quad's number is its unit's index in the text. Whether something is drawn shows only in the
 * index count, six for each visible quad.
 */
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Mesh/Mesh.h"
#include "Tests/Runtime/Filters/Misc/FontTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
using namespace TestSupport;

namespace
{
// Boxes 10 wide and 10 tall for letters and the space; lines 12 apart.
class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeStatic(f, u"abcdefghij ", 10.0f, 10.0f, 12.0f, 0); }
    TextMeshGenerator& Build(const char* text, int alignment = 0, float wrap = 0.0f, float tab = 4.0f,
                             bool rich = false, bool pixelCorrect = false)
    {
        return TextMeshGenerator::Get(UTF16String(text), f.font, 0, alignment, wrap, tab, 1.0f, rich, pixelCorrect, 0, 0);
    }
    // Vertex 0 is the upper left corner, 1 lies on the right edge and 2 is the lower right corner.
    // Y grows downwards.
    static Vector3f Corner(const TextMeshGenerator& g, int quad, int vertex)
    {
        return g.GetMesh()->GetChannelIterator<Vector3f>(kShaderChannelVertex)[size_t(quad) * 4 + size_t(vertex)];
    }
    static size_t IndexCount(const TextMeshGenerator& g, uint32_t subMesh)
    {
        Mesh::TemporaryIndices indices;
        g.GetMesh()->GetIndices(indices, subMesh);
        return indices.size();
    }
    // gtest makes a new fixture for each test, so an ascent or kerning set on this font does not
    // reach the next one.
    TestFont f;
};
} // namespace

TEST_F(TextLayoutTest, EmptyTextIsOneEmptyLine)
{
    TextMeshGenerator& g = Build("");
    // The four vertices are the end quad. It has no indices, so nothing is drawn, yet the line
    // still has its full height.
    EXPECT_EQ(g.GetMesh()->GetVertexCount(), 4u);
    ASSERT_EQ(g.GetCursorPositions().size(), 1u);
    EXPECT_EQ(g.GetCursorPositions()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(g.GetBounds().height, 12.0f);
    EXPECT_FLOAT_EQ(g.GetBounds().width, 0.0f);
    EXPECT_EQ(IndexCount(g, 0), 0u);
}

TEST_F(TextLayoutTest, TrailingLineFeedAddsAnEmptyLine)
{
    TextMeshGenerator& g = Build("ab\n");
    EXPECT_FLOAT_EQ(g.GetBounds().height, 24.0f);
    // Position 3 is the cursor after the line feed: back at x 0 and one line of 12 down.
    EXPECT_FLOAT_EQ(g.GetCursorPositions()[3].x, 0.0f);
    EXPECT_FLOAT_EQ(g.GetCursorPositions()[3].y, 12.0f);
    EXPECT_FLOAT_EQ(Build("ab").GetBounds().height, 12.0f);
    EXPECT_FLOAT_EQ(Build("ab").GetBounds().width, 20.0f);
    // Reads the first generator again after two more Build calls. Its two letters still give 2 × 6
    // indices, and the line feed adds none.
    EXPECT_EQ(IndexCount(g, 0), 12u);
}

TEST_F(TextLayoutTest, CentredPixelCorrectLineRoundsItsShift)
{
    TestFont narrow;
    MakeStatic(narrow, u"a", 5.0f, 5.0f, 12.0f, 0);
    TextMeshGenerator& g = TextMeshGenerator::Get(UTF16String("a"), narrow.font, 0, 1, 0, 4, 1, false, true, 0, 0);
    // Half the width is 2.5. The glyph goes to -2 and the bounds start at -3, because the bounds
    // round the positive half first and then negate it.
    EXPECT_FLOAT_EQ(Corner(g, 0, 0).x, -2.0f);
    EXPECT_FLOAT_EQ(g.GetBounds().x, -3.0f); // -(floor(2.5 + 0.5))
}

TEST_F(TextLayoutTest, WrapsWordsAndBreaksLongWords)
{
    // "abc def" at wrap 50: "abc d" fits, "e" does not; "def" moves down whole.
    TextMeshGenerator& g = Build("abc def", 0, 50.0f);
    EXPECT_FLOAT_EQ(Corner(g, 4, 0).x, 0.0f);
    EXPECT_FLOAT_EQ(Corner(g, 4, 0).y, 12.0f);
    EXPECT_FLOAT_EQ(Corner(g, 6, 0).x, 20.0f);
    EXPECT_FLOAT_EQ(g.GetBounds().height, 24.0f);
    // Right alignment aligns line 0 by its width without the space.
    TextMeshGenerator& right = Build("abc def", 2, 50.0f);
    EXPECT_FLOAT_EQ(Corner(right, 0, 0).x, -30.0f);
    // A word wider than the wrap width breaks in front of the glyph that does not fit.
    TextMeshGenerator& longWord = Build("abcdef", 0, 25.0f);
    // Two letters fit into 25, which gives the lines "ab", "cd" and "ef". Units 2 and 4 therefore
    // open the lines at y 12 and 24.
    EXPECT_FLOAT_EQ(Corner(longWord, 2, 0).x, 0.0f);
    EXPECT_FLOAT_EQ(Corner(longWord, 2, 0).y, 12.0f);
    EXPECT_FLOAT_EQ(Corner(longWord, 4, 0).y, 24.0f);
}

TEST_F(TextLayoutTest, TabsMoveToTheNextStopAndAZeroTabStays)
{
    struct Case
    {
        const char* text;
        float tab;
        int index;
        float x;
    };
    // Stops lie at multiples of the tab size. From 10, the next stop for 4 is 12, and from a stop
    // at 4 the tab moves on to 8. Zero and negative sizes leave the cursor at 10.
    const Case cases[] = {{"\t", 4, 1, 4}, {"\t\t", 4, 2, 8}, {"a\t", 4, 2, 12}, {"a\t", 0, 2, 10}, {"a\t", -3, 2, 10}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Build(c.text, 0, 0, c.tab).GetCursorPositions()[size_t(c.index)].x, c.x) << c.text << c.tab;
}

TEST_F(TextLayoutTest, MarkupIsInvisibleAndQuadImagesTakeTheTagsLastUnit)
{
    TextMeshGenerator& g = Build("<b>a</b>", 0, 0, 4, true);
    EXPECT_EQ(IndexCount(g, 0), 6u); // only 'a' is drawn
    // A cursor inside the tag stays at x 0, and the letter in quad 3 spans 0 to 10 as if the tag
    // were not there.
    EXPECT_FLOAT_EQ(g.GetCursorPositions()[1].x, 0.0f);
    EXPECT_FLOAT_EQ(Corner(g, 3, 1).x, 10.0f);

    f.font->SetAscent(8.0f);
    TextMeshGenerator& image = Build("a<quad>", 0, 0, 4, true);
    // The image stands on the baseline (y 8), 8 on a side, in the quad of the ">".
    EXPECT_FLOAT_EQ(Corner(image, 6, 0).x, 10.0f);
    EXPECT_FLOAT_EQ(Corner(image, 6, 0).y, 0.0f);
    EXPECT_FLOAT_EQ(Corner(image, 6, 2).x, 18.0f);
    EXPECT_FLOAT_EQ(Corner(image, 6, 2).y, 8.0f);
    // Six indices for the letter and six for the image; the other units of the tag add none.
    EXPECT_EQ(IndexCount(image, 0), 12u);
}

TEST_F(TextLayoutTest, MaterialsBeyondEightFallBackToTheFirst)
{
    LogCapture log;
    TextMeshGenerator& g = Build("<material=9>a</material><material=2>b</material>", 0, 0, 4, true);
    EXPECT_TRUE(log.Contains("Only 8 materials are allowed per TextMesh."));
    // Material 2 needs submeshes 0 to 2, while the refused 9 adds none and its letter is drawn in
    // submesh 0.
    EXPECT_EQ(g.GetMesh()->GetSubMeshCount(), 3u);
    EXPECT_EQ(IndexCount(g, 0), 6u);
    EXPECT_EQ(IndexCount(g, 2), 6u);
}

TEST_F(TextLayoutTest, ATagCutByTheUnitLimitWritesNoQuadPastTheLast)
{
    // Leaves room for just two of the tag's twelve units. The image would belong to the quad of
    // the ">", which lies past the limit, so the mesh must keep its limit plus one quads.
    std::string text(TextMeshGenerator::kMaxLaidOutUnits - 2, 'a');
    text += "<quad x=0.5>";
    TextMeshGenerator& g = Build(text.c_str(), 0, 0, 4, true);
    EXPECT_EQ(g.GetMesh()->GetVertexCount(), uint32_t(4 * (TextMeshGenerator::kMaxLaidOutUnits + 1)));
    EXPECT_EQ(g.GetCursorPositions().size(), size_t(TextMeshGenerator::kMaxLaidOutUnits + 1));
}

TEST_F(TextLayoutTest, KerningPairsMoveTheFollowingGlyph)
{
    f.font->SetKerningValues({{{'a', 'b'}, -3.0f}, {{'b', 'c'}, 2.0f}});
    TextMeshGenerator& g = Build("ab c");
    // The pair moves the second letter from 10 to 7.
    EXPECT_FLOAT_EQ(Corner(g, 1, 0).x, 7.0f);
    // A pair separated by a space is still kerned.
    EXPECT_FLOAT_EQ(Corner(g, 3, 0).x, 29.0f);
}
} // namespace Tarne
