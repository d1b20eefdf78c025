/*
 * Short markup strings go through ParseRichText, and the tests check the list of changes that
 * comes back; the last test feeds hand-made changes to a FormatStack instead. A change covers the
 * units of a tag, not the text between tags, and carries flags that say which of its values count.
 * A usable pair gives an opening and a closing change, a quad gives two changes from one tag, and
 * unusable markup gives none.
 */
#include "Runtime/Filters/Misc/FormatStack.h"
#include "Runtime/Filters/Misc/RichText.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// The test strings are plain ASCII, so a UTF-16 offset in a change equals the character's position
// in the literal.
std::vector<TextFormatChange> Parse(const char* text)
{
    const UTF16String s(text);
    std::vector<TextFormatChange> changes;
    ParseRichText(s, changes);
    return changes;
}
} // namespace

TEST(RichTextTest, BoldPairGivesOpeningAndClosingChange)
{
    // The opening tag takes units 0 to 2 and the word units 3 to 6, so the closing tag starts at 7
    // and is 4 long.
    const auto changes = Parse("<b>bold</b>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].start, 0);
    EXPECT_EQ(changes[0].length, 3);
    EXPECT_EQ(changes[0].flags, kFormatBold);
    EXPECT_EQ(changes[1].start, 7);
    EXPECT_EQ(changes[1].length, 4);
    EXPECT_EQ(changes[1].flags, kFormatClosing | kFormatBold);
}

TEST(RichTextTest, TagAndColourNamesIgnoreCase)
{
    const auto changes = Parse("<COLOR=Red>x</Color>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].color, 0xff0000ffu);
    EXPECT_EQ(changes[0].flags, kFormatColor);
}

TEST(RichTextTest, ColourValues)
{
    struct Case
    {
        const char* value;
        uint32_t rgba;
    };
    // Colours are packed as RRGGBBAA. Short forms double each digit, so "#ff00" has alpha 00 and
    // gives 0xffff0000, while "#f00" gets full alpha. A wrong digit count, a bad digit, a trailing
    // space or an unknown name gives opaque white, and the tag still counts as markup.
    const Case cases[] = {
        {"#ff000080", 0xff000080}, {"#f00", 0xff0000ff}, {"#ff00", 0xffff0000}, {"#1234567", 0xffffffff},
        {"blue", 0x0000ffff},      {"\"blue\"", 0x0000ffff}, {"blue ", 0xffffffff}, {"grey", 0x808080ff},
        {"gray", 0xffffffff},      {"#zz0000", 0xffffffff}, {"", 0xffffffff},
    };
    for (const Case& c : cases)
    {
        const std::string tag = std::string("<color=") + c.value + ">x</color>";
        const auto changes = Parse(tag.c_str());
        ASSERT_EQ(changes.size(), 2u) << tag;
        EXPECT_EQ(changes[0].color, c.rgba) << tag;
    }
}

TEST(RichTextTest, TagValuesLoseOnlyMatchingQuotes)
{
    struct Case
    {
        const char* tag;
        int size;
    };
    // A value whose ends merely agree keeps them: size 101 stays 101.
    const Case cases[] = {{"<size=101>x</size>", 101}, {"<size='20'>x</size>", 20}, {"<size=\"7\">x</size>", 7},
                          {"<size=>x</size>", 0}, {"<size>x</size>", 0}};
    // A missing or empty value does not make the tag unusable: the pair is still reported, with
    // size 0.
    for (const Case& c : cases)
    {
        const auto changes = Parse(c.tag);
        ASSERT_EQ(changes.size(), 2u) << c.tag;
        EXPECT_EQ(changes[0].size, c.size) << c.tag;
    }
}

TEST(RichTextTest, QuadAttributesAndDefaults)
{
    const auto changes = Parse("<quad material=1 size=20 x=0.5 y=0 width=0.5 height=0.5>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].flags, kFormatImage | kFormatSize | kFormatMaterial);
    EXPECT_EQ(changes[0].material, 1);
    EXPECT_EQ(changes[0].size, 20);
    EXPECT_FLOAT_EQ(changes[0].x, 0.5f);
    EXPECT_FLOAT_EQ(changes[0].y, 0.0f);
    EXPECT_FLOAT_EQ(changes[0].width, 0.5f);
    EXPECT_FLOAT_EQ(changes[0].height, 0.5f);
    // The quad has no closing tag, so its closing change is made up: it shares the start of the
    // opening one and has length 0, which keeps the tag's units from being covered twice.
    EXPECT_EQ(changes[1].flags, 0x8038);
    EXPECT_EQ(changes[1].length, 0);
    EXPECT_EQ(changes[1].start, changes[0].start);

    // The letter takes unit 0, so the tag starts at 1 and is 6 long. Size and material flags
    // appear only when the attributes are written, while width and height default to 1.
    const auto plain = Parse("a<quad>");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].flags, kFormatImage);
    EXPECT_EQ(plain[0].start, 1);
    EXPECT_EQ(plain[0].length, 6);
    EXPECT_FLOAT_EQ(plain[0].width, 1.0f);
    EXPECT_FLOAT_EQ(plain[0].height, 1.0f);
}

TEST(RichTextTest, TextWithoutUsableMarkupHasNoChanges)
{
    // Crossed pairs, as in "<b><i>x</b></i>", lose both tags, not just the inner one.
    for (const char* text : {"< b>x</b>", "<1>", "<br>", "<b>never closed", "<b><i>x</b></i>", "x</color>", "<x>",
                             "</width>", "<b", "<"})
        EXPECT_TRUE(Parse(text).empty()) << text;
}

TEST(RichTextTest, ChangesStayInsideTheText)
{
    // A value read to the end of the text ends the tag on the last unit.
    const auto changes = Parse("a<quad x=1 ");
    // The text is 11 units long, so the change may end at 11 but not beyond it.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].start + changes[0].length, 11);
}

TEST(RichTextTest, BoldFollowedByEqualsCoversOnlyTheName)
{
    const auto changes = Parse("<b=x>y</b>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].length, 3);
}

TEST(RichTextTest, FormatStackAppliesChangesAndKeepsItsBase)
{
    FormatStack stack;
    stack.Init(12, 0);
    TextFormatChange bold;
    // One change with three flags makes one stack entry, which is why closing the bold alone also
    // brings back the size and colour of the base.
    bold.flags = kFormatBold | kFormatColor | kFormatSize;
    bold.color = 0x11223344;
    bold.size = 30;
    stack.ApplyFormatChange(bold);
    EXPECT_EQ(stack.Top().style, 1u);
    EXPECT_EQ(stack.Top().color, 0x11223344u);
    EXPECT_EQ(stack.Top().size, 30);
    TextFormatChange close;
    close.flags = kFormatClosing | kFormatBold;
    stack.ApplyFormatChange(close);
    stack.ApplyFormatChange(close); // an unmatched close never pops the base
    EXPECT_EQ(stack.Depth(), 1u);
    EXPECT_EQ(stack.Top().size, 12);
    EXPECT_EQ(stack.Top().color, 0xFFFFFFFFu);
}
} // namespace Tarne
