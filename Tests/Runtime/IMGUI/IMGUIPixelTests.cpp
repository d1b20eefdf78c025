// Native controls, styles and windows drawn through the GUI manager on both devices.

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIMaterials.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Runtime/Shaders/BuiltinTextures.h"
#include "Tests/Runtime/Filters/Misc/GUIPixelFixture.h"

#include <functional>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Lets a test supply its drawing as a callback. DoGUI runs whatever gui holds at that moment, so
// replacing the callback, or changing a variable it captured by reference, alters the next event
// or repaint without registering the behaviour again.
class PixelBehaviour : public GUIBehaviour
{
public:
    bool DoGUI(int, int) override
    {
        GUIState& state = GetGUIState();
        // Begin and End must bracket the callback. The same m_List goes in on each call, so a
        // control seen at mouse down can be matched with itself at mouse up.
        BeginBehaviourGUI(state, m_List);
        if (gui)
            gui(state);
        EndBehaviourGUI(state);
        // A control that consumes the event turns its type into kUsed, so the return value says
        // whether the callback took the event.
        return state.GetCurrentEvent().type == InputEvent::kUsed;
    }
    ControlIDList& GetControlIDList() override { return m_List; }
    bool GetUseGUILayout() const override { return true; }
    std::function<void(GUIState&)> gui;

private:
    ControlIDList m_List;
};

const RGBA kYellow{255, 255, 0, 255};

class IMGUIPixelTest : public GUIPixelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first and goes last, because the textures and the GUI are built
        // on top of it. TearDown undoes the steps roughly in reverse.
        GUIPixelFixture::SetUp();
        InitializeBuiltinTextures();
        screen.SetScreenSize(kWidth, kHeight);
        SetScreenManager(&screen);
        InitializeGUI();
        GetGUIManager()->AddGUIBehaviour(behaviour);
    }
    void TearDown() override
    {
        CleanupGUI();
        // The hot control sits in shared state that is still reachable after the GUI is cleaned
        // up. A test that ends between press and release would otherwise leave the next one with a
        // captured mouse.
        GetGUISharedState().hotControl = 0;
        // The screen is a member of the fixture, so the global pointer to it has to go before the
        // fixture does.
        SetScreenManager(nullptr);
        CleanupGUIMaterials();
        CleanupBuiltinTextures();
        GUIPixelFixture::TearDown();
    }
    // One flat colour, so stretching or filtering the texture can't change what a pixel check
    // reads.
    Texture2D* Solid(const RGBA& colour) { return MakeTexture(4, 4, [&](int, int) { return colour; }); }
    void Queue(int type, Vector2f mouse)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = mouse;
        // Queued and processed in one go: the behaviour's callback has run by the time Queue
        // returns, and a test can check its captured results at once.
        GetGUIManager()->QueueEvent(event);
        GetGUIManager()->ProcessInputQueue();
    }
    void Repaint()
    {
        // Clearing first keeps pixels of an earlier repaint from being counted in the next one.
        m_Device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        GetGUIManager()->Repaint();
    }
    // GUI y runs down from the top; the target's rows run up.
    void ExpectGUIPixel(int x, int y, const RGBA& expected) const { ExpectPixel(x, kHeight - 1 - y, expected); }
    bool CoveredGUI(int x, int y) const { return Covered(x, kHeight - 1 - y); }
    // The covered pixels' bounds in GUI coordinates: x0, y0, x1, y1 (inclusive); x1 < x0 for none.
    std::array<int, 4> CoveredBounds() const
    {
        // The box starts inside out, so the first covered pixel sets all four sides. If nothing is
        // covered, x1 stays -1 and x0 stays kWidth.
        std::array<int, 4> b{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (CoveredGUI(x, y))
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        return b;
    }
    // The style stores only the font's instance ID, so the TestFont must outlive it. Line spacing
    // and ascent are set by hand, which fixes the line layout the tests measure.
    GUIStyle TextStyle(TestFont& font)
    {
        MakeDynamic(font, ReadFileBytes(kDejaVuSansPath), 16);
        font.font->SetLineSpacingValue(19.0f);
        font.font->SetAscent(15.0f);
        // Nearest filtering keeps glyph edges from bleeding into neighbouring pixels, which the
        // bounds checks would count as covered.
        font.texture->SetFilterMode(kTexFilterNearest);
        GUIStyle style;
        style.m_Font = font.font->GetInstanceID();
        style.m_States[GUIStyle::kNormal].textColor = ColorRGBAf(1, 1, 1, 1);
        return style;
    }

    ScreenManager screen;
    PixelBehaviour behaviour;
    GUIContent empty;
};

TEST_P(IMGUIPixelTest, AButtonShowsNormalHoverAndActiveAndAClickSetsChanged)
{
    GUIStyle style;
    style.m_States[GUIStyle::kNormal].background = Solid(kRed)->GetInstanceID();
    style.m_States[GUIStyle::kHover].background = Solid(kGreen)->GetInstanceID();
    style.m_States[GUIStyle::kActive].background = Solid(kBlue)->GetInstanceID();
    bool clicked = false;
    int changed = 0;
    behaviour.gui = [&](GUIState& s) {
        if (DoButton(s, Rectf(100, 50, 120, 40), empty, style))
        {
            clicked = true;
            // Copied inside the callback, while the state still belongs to the event that made the
            // click.
            changed = s.m_Changed;
        }
    };
    // Puts the mouse away from the button, so the first repaint must choose the normal background.
    Queue(InputEvent::kMouseMove, Vector2f(10, 10));
    Repaint();
    ExpectGUIPixel(160, 70, kRed);
    // The button covers x 100 to 219 and y 50 to 89. Both extreme corners are filled, while column
    // 220 and row 90 are the first ones outside.
    ExpectGUIPixel(100, 50, kRed);
    ExpectGUIPixel(219, 89, kRed);
    EXPECT_FALSE(CoveredGUI(220, 70));
    EXPECT_FALSE(CoveredGUI(160, 90));

    Queue(InputEvent::kMouseMove, Vector2f(150, 60));
    Repaint();
    ExpectGUIPixel(160, 70, kGreen);
    // The press alone switches to the active background. The click is reported only at the
    // release.
    Queue(InputEvent::kMouseDown, Vector2f(150, 60));
    Repaint();
    ExpectGUIPixel(160, 70, kBlue);
    EXPECT_FALSE(clicked);
    // Released one pixel away from the press but still inside, which counts as a click. The mouse
    // stays over the button, so the next repaint shows hover again.
    Queue(InputEvent::kMouseUp, Vector2f(151, 61));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(changed, 1);
    Repaint();
    ExpectGUIPixel(160, 70, kGreen);
}

TEST_P(IMGUIPixelTest, LabelGlyphsLieInTheLabelAndStopAtAPushedClip)
{
    TestFont font;
    const GUIStyle style = TextStyle(font);
    GUIContent content;
    content.m_Text = UTF16String("HHHHHHHH");
    const Rectf label(60, 40, 200, 30);
    // Zero means no clip. The callback reads it by reference, so the same drawing code serves both
    // halves of the test.
    float clipRight = 0.0f;
    behaviour.gui = [&](GUIState& s) {
        InputEvent& event = s.GetCurrentEvent();
        if (clipRight > 0.0f)
            s.m_ClipStack.Push(event, Rectf(0, 0, clipRight, 300), Vector2f(0, 0), Vector2f(0, 0), false);
        DoLabel(s, label, content, style);
        if (clipRight > 0.0f)
            s.m_ClipStack.Pop(event);
    };
    // The first repaint adds the glyphs to the font texture.
    Repaint();
    Repaint();
    const std::array<int, 4> whole = CoveredBounds();
    // Must stop here if nothing was drawn: the inside-out box of an empty frame would satisfy
    // several of the limits below.
    ASSERT_GE(whole[2], whole[0]) << "no glyphs drawn";
    EXPECT_GE(whole[0], 60);
    EXPECT_GE(whole[1], 40);
    // The label spans x 60 to 259 and y 40 to 69, both ends included.
    EXPECT_LE(whole[2], 259);
    EXPECT_LE(whole[3], 69);
    // The text has to reach past x 100, or the clip set next would have nothing to cut.
    EXPECT_GT(whole[2], 100);

    clipRight = 100.0f;
    Repaint();
    Repaint();
    const std::array<int, 4> clipped = CoveredBounds();
    ASSERT_GE(clipped[2], clipped[0]);
    // An unchanged left edge shows that the clip trims the text and doesn't shift or squeeze it.
    EXPECT_EQ(clipped[0], whole[0]);
    EXPECT_LE(clipped[2], 99);
    // The last visible column may be a few pixels short of 99, as the clip edge can fall in the
    // gap between two letters.
    EXPECT_GE(clipped[2], 95);
}

TEST_P(IMGUIPixelTest, NineSliceBordersKeepTheirTexels)
{
    // 8 × 8: a 2-texel border, each corner its own colour, the rest white; row 0 is the bottom.
    Texture2D* texture = MakeTexture(8, 8, [](int x, int y) {
        const bool left = x < 2, right = x >= 6, bottom = y < 2, top = y >= 6;
        if (left && top)
            return kRed;
        if (right && top)
            return kGreen;
        if (left && bottom)
            return kBlue;
        if (right && bottom)
            return kYellow;
        return kWhite;
    });
    GUIStyle style;
    style.m_States[GUIStyle::kNormal].background = texture->GetInstanceID();
    style.m_Border = {2, 2, 2, 2};
    behaviour.gui = [&](GUIState& s) { DoLabel(s, Rectf(100, 100, 120, 60), empty, style); };
    Repaint();
    // Texture rows 6 and 7 are the top, so red must appear at the smallest GUI y. The corner stays
    // 2 × 2 pixels, at 100 and 101, although 8 texels are stretched over 120 pixels.
    ExpectGUIPixel(100, 100, kRed);
    ExpectGUIPixel(101, 101, kRed);
    ExpectGUIPixel(219, 100, kGreen);
    ExpectGUIPixel(100, 159, kBlue);
    // The inner pixel of the bottom right corner, which covers 218 to 219 by 158 to 159.
    ExpectGUIPixel(218, 158, kYellow);
    // The first pixel past the border on both axes already belongs to the stretched centre.
    ExpectGUIPixel(102, 102, kWhite);
    ExpectGUIPixel(160, 130, kWhite);
}

TEST_P(IMGUIPixelTest, ACursorAfterAFullLineIsOnePixelInsideAndASelectionOverThreeLinesIsThreeQuads)
{
    TestFont font;
    GUIStyle style = TextStyle(font);
    // Transparent text leaves the cursor and the selection as the only things that cover pixels.
    style.m_States[GUIStyle::kNormal].textColor = ColorRGBAf(0, 0, 0, 0);
    GUIContent content;
    content.m_Text = UTF16String("HHHH");
    // The rectangle is made exactly as wide as the text, so a cursor after the last letter would
    // fall on the right edge, outside the rectangle, unless it is pulled in by a pixel.
    const float width = style.CalcSize(content).x;
    ASSERT_GT(width, 0.0f);
    // Equal ends mean a cursor and no selection; 4 is the position after the fourth letter.
    int first = 4, last = 4;
    Rectf rect(50, 50, width, 20);
    behaviour.gui = [&](GUIState& s) {
        if (s.GetCurrentEvent().type == InputEvent::kRepaint)
            style.DrawWithTextSelection(s, rect, content, false, false, false, true, false, first, last,
                                        ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1));
    };
    Repaint();
    const int right = int(50 + width);
    ExpectGUIPixel(right - 1, 55, kRed);
    EXPECT_FALSE(CoveredGUI(right, 55));

    content.m_Text = UTF16String("HH\nHH\nHH");
    rect = Rectf(50, 50, 200, 80);
    // Line breaks count as characters: position 1 lies between the two letters of the first line,
    // and 7 between those of the third (3 and 4 are the second line's letters, 6 and 7 the
    // third's).
    first = 1;
    last = 7;
    Repaint();
    Repaint();
    const float line = style.GetLineHeight();
    // The cursor position gives the top of its line, so adding half a line height reaches the
    // middle of that line and one and a half the middle of the next.
    const Vector2f a = style.CursorPixelPosition(rect, content, 1);
    const Vector2f b = style.CursorPixelPosition(rect, content, 7);
    // First line from the cursor to the right edge, the middle line whole, the last to the cursor.
    ExpectGUIPixel(int(a.x) + 1, int(a.y + line / 2), kGreen);
    EXPECT_FALSE(CoveredGUI(int(a.x) - 2, int(a.y + line / 2)));
    ExpectGUIPixel(248, int(a.y + line / 2), kGreen);
    ExpectGUIPixel(51, int(a.y + line * 1.5f), kGreen);
    ExpectGUIPixel(248, int(a.y + line * 1.5f), kGreen);
    ExpectGUIPixel(51, int(b.y + line / 2), kGreen);
    EXPECT_FALSE(CoveredGUI(int(b.x) + 3, int(b.y + line / 2)));
    EXPECT_EQ(style.SelectionRects(rect, content, first, last).size(), 3u);
}

TEST_P(IMGUIPixelTest, ADraggedWindowMoves)
{
    GUIStyle frame;
    frame.m_States[GUIStyle::kNormal].background = Solid(kBlue)->GetInstanceID();
    // A static can be named in a lambda without a capture. It is assigned separately because its
    // initialiser runs only once, while the test runs for each device with a new frame.
    static const GUIStyle* s_Frame = nullptr;
    s_Frame = &frame;
    GUIWindowHooks hooks;
    hooks.callWindow = [](GUIWindow& window, GUIState& s) {
        // The drag area is in window coordinates: the press at (50, 45) is (10, 5) inside the
        // window at (40, 40), within the top 20 rows.
        DragWindow(s, Rectf(0, 0, window.m_Rect.width, 20));
    };
    hooks.resolveStyle = [](const GUIWindowObjects&) { return s_Frame; };
    SetGUIWindowHooks(hooks);
    Rectf rect(40, 40, 100, 80);
    // The caller owns the position. Each call passes in the rectangle the last one returned, which
    // is how the drag carries over to later events.
    behaviour.gui = [&](GUIState& s) { rect = DoWindow(s, 1, rect, {1, 0, 1}, GUIContent(), false, false); };
    Repaint();
    ExpectGUIPixel(41, 41, kBlue);
    EXPECT_FALSE(CoveredGUI(200, 150));

    Queue(InputEvent::kMouseDown, Vector2f(50, 45));
    // Built by hand because Queue sets no delta. The delta matches the way from (50, 45) to (150,
    // 105), and moves the window from (40, 40) to (140, 100).
    InputEvent drag;
    drag.type = InputEvent::kMouseDrag;
    drag.mousePosition = Vector2f(150, 105);
    drag.delta = Vector2f(100, 60);
    GetGUIManager()->QueueEvent(drag);
    GetGUIManager()->ProcessInputQueue();
    Queue(InputEvent::kMouseUp, Vector2f(150, 105));
    Repaint();
    EXPECT_EQ(rect, Rectf(140, 100, 100, 80));
    ExpectGUIPixel(141, 101, kBlue);
    ExpectGUIPixel(239, 179, kBlue);
    // This point was inside the window before the drag and is outside it now.
    EXPECT_FALSE(CoveredGUI(60, 60));
    // The hooks are global and lead to the local frame, so they are cleared before it goes out of
    // scope.
    SetGUIWindowHooks(GUIWindowHooks());
}

// Runs each test once per entry of kGUIDevices and puts the device's name in the test name, so a
// failure shows which device it came from.
INSTANTIATE_TEST_SUITE_P(Devices, IMGUIPixelTest, ::testing::ValuesIn(kGUIDevices),
                         [](const ::testing::TestParamInfo<GUIDevice>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne
