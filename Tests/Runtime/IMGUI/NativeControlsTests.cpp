// Native label, button and toggle driven by events through one GUI state.

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/NativeControls.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tarne
{
namespace
{
// Each Run is one complete GUI pass for one event. The state and the ID list live across passes,
// so a press in one Run can be finished by a release in the next.
class NativeControlsTest : public ::testing::Test
{
protected:
    // The hot control is held in the shared part of the state, so a press left open by one test
    // would carry into the next.
    void TearDown() override { state.m_Shared->hotControl = 0; }

    // One GUI call for an event at a mouse position; returns the event's type afterwards.
    int Run(int type, Vector2f mouse, const std::function<void()>& gui)
    {
        // The state's own event is overwritten in place, so a control that uses it shows up as a
        // changed type in the return value.
        InputEvent& event = state.GetCurrentEvent();
        event.type = type;
        event.mousePosition = mouse;
        event.delta = Vector2f(0, 0);
        // The clip stack opens first and closes last, so the GUI state begins and ends within it.
        state.m_ClipStack.BeginOnGUI(event);
        state.BeginOnGUI(&list);
        // Copied in on each pass: a test disables its controls by setting the field before Run.
        state.m_Enabled = enabled;
        gui();
        state.EndOnGUI();
        state.m_ClipStack.EndOnGUI(event);
        return event.type;
    }

    GUIState state;
    ControlIDList list;
    GUIStyle style;
    GUIContent content;
    int enabled = 1;
    const Rectf buttonRect = Rectf(10, 10, 100, 30);
};

TEST_F(NativeControlsTest, AClickIsAPressAndReleaseInside)
{
    bool clicked = false;
    auto button = [&] { clicked = DoButton(state, buttonRect, content, style); };
    EXPECT_EQ(Run(InputEvent::kMouseDown, Vector2f(20, 20), button), InputEvent::kUsed);
    EXPECT_NE(state.m_Shared->hotControl, 0);
    // At x 200 the mouse is outside the button, which ends at 110. The drag is used all the same
    // because the press made the button hot.
    EXPECT_EQ(Run(InputEvent::kMouseDrag, Vector2f(200, 20), button), InputEvent::kUsed);
    int changed = 0;
    Run(InputEvent::kMouseUp, Vector2f(30, 20), [&] {
        button();
        changed = state.m_Changed;
    });
    EXPECT_TRUE(clicked);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(state.m_Shared->hotControl, 0);
}

TEST_F(NativeControlsTest, ReleasingOutsideIsNoClick)
{
    // Both start with values the test doesn't expect, so the checks fail if the button never
    // writes them.
    bool clicked = true;
    int changed = -1;
    auto button = [&] {
        clicked = DoButton(state, buttonRect, content, style);
        changed = state.m_Changed;
    };
    Run(InputEvent::kMouseDown, Vector2f(20, 20), button);
    // The release is used up and frees the hot control even though it is no click; otherwise the
    // button would keep holding the mouse.
    EXPECT_EQ(Run(InputEvent::kMouseUp, Vector2f(300, 300), button), InputEvent::kUsed);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(state.m_Shared->hotControl, 0);
}

TEST_F(NativeControlsTest, TheFirstOfTwoOverlappingButtonsTakesThePress)
{
    int firstID = 0;
    auto two = [&] {
        DoButton(state, buttonRect, content, style);
        // Read between the two calls, when the first entry belongs to the first button. That
        // button uses the press, so the second one no longer sees a mouse down.
        firstID = list.entries[0].id;
        DoButton(state, buttonRect, content, style);
    };
    Run(InputEvent::kMouseDown, Vector2f(20, 20), two);
    EXPECT_EQ(state.m_Shared->hotControl, firstID);
}

TEST_F(NativeControlsTest, ADisabledButtonNeverBecomesHot)
{
    enabled = 0;
    Run(InputEvent::kMouseDown, Vector2f(20, 20), [&] { DoButton(state, buttonRect, content, style); });
    EXPECT_EQ(state.m_Shared->hotControl, 0);
}

TEST_F(NativeControlsTest, ATogglesFlipsOnAClick)
{
    bool value = false;
    // The result is fed back as the next input, as a caller would do, so a flip on any event other
    // than the release would show.
    auto toggle = [&] { value = DoToggle(state, buttonRect, 77, value, content, style); };
    Run(InputEvent::kMouseDown, Vector2f(20, 20), toggle);
    Run(InputEvent::kMouseUp, Vector2f(20, 20), toggle);
    EXPECT_TRUE(value);
    // A repaint with the mouse over the toggle must leave the value alone.
    Run(InputEvent::kRepaint, Vector2f(20, 20), toggle);
    EXPECT_TRUE(value);
}

TEST_F(NativeControlsTest, LabelsTakeNoIdAndShowTheirTooltipOnlyUnderTheMouse)
{
    content.m_Tooltip = UTF16String("tip");
    int before = 0, after = 0;
    // Asks for the same ID with and without a label in front of it. If the label took an ID, the
    // second answer would differ.
    Run(InputEvent::kRepaint, Vector2f(0, 0), [&] { before = state.GetControlID(5, kGUIPassive); });
    Run(InputEvent::kRepaint, Vector2f(0, 0), [&] {
        DoLabel(state, buttonRect, content, style);
        after = state.GetControlID(5, kGUIPassive);
    });
    EXPECT_EQ(before, after);

    struct Case
    {
        // The label covers 10 to 110 by 10 to 40. The mouse at (20, 20) is over it, but a clip of
        // 15 by 15 hides that spot and so suppresses the tooltip.
        Vector2f mouse;
        Rectf clip;
        bool tooltip;
    } const cases[] = {{{20, 20}, {0, 0, 400, 400}, true},
                       {{200, 20}, {0, 0, 400, 400}, false},
                       // Over the label but outside the visible part of the clip.
                       {{20, 20}, {0, 0, 15, 15}, false}};
    for (const Case& c : cases)
    {
        bool shown = false;
        Run(InputEvent::kRepaint, c.mouse, [&] {
            InputEvent& event = state.GetCurrentEvent();
            state.m_ClipStack.Push(event, c.clip, Vector2f(0, 0), Vector2f(0, 0), false);
            DoLabel(state, buttonRect, content, style);
            // Checked inside the pass, straight after the label and with its clip still pushed.
            shown = state.m_MouseTooltip != nullptr;
            state.m_ClipStack.Pop(event);
        });
        EXPECT_EQ(shown, c.tooltip) << c.mouse.x << "," << c.clip.width;
    }
}
} // namespace
} // namespace Tarne
