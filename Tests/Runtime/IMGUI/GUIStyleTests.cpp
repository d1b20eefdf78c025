// How a style chooses its state and lays out a content's image and text.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// Checks the two decisions a GUIStyle makes before drawing: which state applies, and where the
// image and text go. The state test builds styles in which only the listed states have a
// background, sets m_Enabled and compares the index ChooseState picks. The layout test calls the
// static LayoutContent with plain sizes and needs neither a style nor a texture.
class GUIStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        texture = CreateObject<Texture2D>();
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
    }
    void TearDown() override { Object::DestroyAndUnregister(texture); }

    // A style whose states listed in `withBackground` have the texture.
    GUIStyle Style(std::initializer_list<int> withBackground)
    {
        GUIStyle style;
        for (int i = 0; i < GUIStyle::kStateCount; ++i)
            style.m_States[i].textColor = ColorRGBAf(float(i) / 10.0f, 0, 0, 1);
        for (int i : withBackground)
            style.m_States[i].background = texture->GetInstanceID();
        return style;
    }
    int Chosen(const GUIStyle& style, bool hover, bool active, bool on, bool focus)
    {
        // ChooseState returns a reference into the style's own m_States, so subtracting the start
        // of the array gives the index. The style must therefore be taken by reference, not
        // copied.
        return int(&style.ChooseState(state, hover, active, on, focus) - style.m_States);
    }

    Texture2D* texture = nullptr;
    GUIState state;
};

TEST_F(GUIStyleTest, StatesWithoutABackgroundAreNeverChosen)
{
    using S = GUIStyle::State;
    // A wanted state without a background gives way to a simpler one: focused to hover, on normal
    // to normal. Pressed counts only together with hover, and a disabled GUI ignores hover.
    struct Case
    {
        std::initializer_list<int> backgrounds;
        bool hover, active, on, focus, enabled;
        int expected;
        const char* what;
    } const cases[] = {
        {{S::kNormal}, true, false, false, false, true, S::kNormal, "hover without background keeps normal"},
        {{S::kNormal, S::kHover}, true, false, false, false, true, S::kHover, "hover"},
        {{S::kNormal, S::kHover}, false, false, false, true, true, S::kHover, "focus falls back to hover"},
        {{S::kNormal, S::kHover, S::kFocused}, false, false, false, true, true, S::kFocused, "focus"},
        {{S::kNormal, S::kHover, S::kActive}, true, true, false, false, true, S::kActive, "pressed"},
        {{S::kNormal, S::kActive}, false, true, false, false, true, S::kNormal, "pressed, mouse elsewhere"},
        {{S::kNormal, S::kHover}, true, false, false, false, false, S::kNormal, "disabled"},
        {{S::kOnNormal, S::kOnHover}, true, false, true, false, true, S::kOnHover, "on hover"},
        {{S::kOnNormal, S::kOnHover}, true, false, true, false, false, S::kOnNormal, "disabled on"},
        {{S::kNormal, S::kOnHover}, true, false, true, false, false, S::kNormal, "disabled on, no on normal"},
        {{S::kNormal}, true, false, true, false, true, S::kNormal, "on without any on background"},
    };
    for (const Case& c : cases)
    {
        const GUIStyle style = Style(c.backgrounds);
        state.m_Enabled = c.enabled ? 1 : 0;
        EXPECT_EQ(Chosen(style, c.hover, c.active, c.on, c.focus), c.expected) << c.what;
    }
}

TEST_F(GUIStyleTest, LayoutPlacesImageAndTextByPositionAndAlignment)
{
    // The right edge is at 210 and the bottom at 60, which the right and lower alignments measure
    // from.
    const Rectf padded(10, 20, 200, 40);
    struct Case
    {
        Vector2f image, text;
        // Position 0 puts the image left of the text, 1 above it, 2 shows only the image and 3
        // only the text. Alignment counts row by row from upper left: 4 is the centre, 5 middle
        // right, 8 lower right.
        int position, alignment;
        Rectf imageRect, textRect;
        // The reported size leaves out the one-pixel gap: 16 + 50 gives 66, although the text
        // starts at 10 + 16 + 1 = 27. In the centred case the block is 50 × 26, so it begins at y
        // 20 + (40 - 26) / 2 = 27 and the text follows at 27 + 16 = 43.
        Vector2f content;
        const char* what;
    } const cases[] = {
        // The text starts one pixel right of the image.
        {{16, 16}, {50, 10}, 0, 0, {10, 20, 16, 16}, {27, 23, 50, 10}, {66, 16}, "image left"},
        // Too tall for the rect: scaled to its height.
        {{80, 80}, {50, 10}, 0, 0, {10, 20, 40, 40}, {51, 35, 50, 10}, {90, 40}, "image left, scaled"},
        {{16, 16}, {50, 10}, 1, 4, {102, 27, 16, 16}, {85, 43, 50, 10}, {50, 26}, "image above, centred"},
        {{16, 16}, {50, 10}, 2, 8, {194, 44, 16, 16}, {0, 0, 0, 0}, {16, 16}, "image only, lower right"},
        {{16, 16}, {50, 10}, 3, 5, {0, 0, 0, 0}, {160, 35, 50, 10}, {50, 10}, "text only, middle right"},
        {{16, 16}, {50, 10}, 9, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, "unknown position"},
        // An image with a side of 0 is left out rather than dividing by it.
        {{0, 16}, {50, 10}, 0, 0, {0, 0, 0, 0}, {10, 20, 50, 10}, {50, 10}, "zero-width image"},
        {{16, 0}, {50, 10}, 1, 0, {0, 0, 0, 0}, {10, 20, 50, 10}, {50, 10}, "zero-height image"},
        {{16, 0}, {0, 0}, 2, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}, "zero-height image only"},
    };
    for (const Case& c : cases)
    {
        const GUIContentLayout layout =
            GUIStyle::LayoutContent(padded, c.image, c.text, c.position, c.alignment, Vector2f(0, 0));
        EXPECT_EQ(layout.imageRect, c.imageRect) << c.what;
        EXPECT_EQ(layout.textRect, c.textRect) << c.what;
        EXPECT_EQ(layout.contentSize, c.content) << c.what;
    }
    // A fractional offset still ends on whole pixels: 10 + 3.4 becomes 13 and 20 - 2.6 becomes 17.
    const GUIContentLayout shifted =
        GUIStyle::LayoutContent(padded, Vector2f(0, 0), Vector2f(50, 10), 3, 0, Vector2f(3.4f, -2.6f));
    EXPECT_EQ(shifted.textRect, Rectf(13, 17, 50, 10));
}
} // namespace
} // namespace Tarne
