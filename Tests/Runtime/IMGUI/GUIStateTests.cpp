// Control ids across events, event filtering per control, Tab cycling and named controls.

#include "Runtime/IMGUI/GUIState.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
// Drives one GUIState through simulated GUI calls and checks the ids, event types and focus
// targets it answers. Call sets the event type, opens a pass over a ControlIDList, requests one id
// per hint and closes the pass. The list outlives the pass, so tests hand the same list in again
// to see which ids are found and which are new. The tests that need the clip stack or values set
// in mid-pass make these calls by hand, in the same begin, request, end order.
class GUIStateTest : public ::testing::Test
{
protected:
    // One call of GUI code over the list, asking for ids with the given hints.
    std::vector<int> Call(ControlIDList& list, int type, const std::vector<int>& hints, int focusType = kGUIKeyboard)
    {
        // The type has to be in place before ids are requested, because GetControlID answers by
        // it: under kUsed it gives -1 for every hint.
        state.GetCurrentEvent().type = type;
        state.BeginOnGUI(&list);
        std::vector<int> ids;
        for (int hint : hints)
            ids.push_back(state.GetControlID(hint, focusType));
        state.EndOnGUI();
        return ids;
    }

    GUIState state;
};

TEST_F(GUIStateTest, IdsStayStableWhileTheHintSequenceRepeats)
{
    ControlIDList list;
    const std::vector<int> first = Call(list, InputEvent::kLayout, {7, 7, 9});
    // Equal hints are told apart by their order in the pass, so the two 7s own separate entries.
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(Call(list, InputEvent::kRepaint, {7, 7, 9}), first);
    // The second control is gone for one event: the scan skips its entry, later ids hold.
    EXPECT_EQ(Call(list, InputEvent::kRepaint, {7, 9}), (std::vector<int>{first[0], first[2]}));
    // The entry skipped in the pass before was kept, so the full sequence gets all three original
    // ids back.
    EXPECT_EQ(Call(list, InputEvent::kRepaint, {7, 7, 9}), first);
    // A reordered sequence appends fresh ids.
    const std::vector<int> reordered = Call(list, InputEvent::kRepaint, {9, 7});
    // The scan only moves forward. Asking for 9 passes both 7s and lands on the third entry; the 7
    // asked for next finds nothing behind it and gets a new, higher id.
    EXPECT_EQ(reordered[0], first[2]);
    EXPECT_GT(reordered[1], first[2]);
    // During a used event every request answers -1.
    EXPECT_EQ(Call(list, InputEvent::kUsed, {7, 9}), (std::vector<int>{-1, -1}));
}

TEST_F(GUIStateTest, OutsideAnyCallIdsArePermanent)
{
    // No pass is open, so there is no list to match the hint against: the same hint gets the next
    // number each time.
    const int a = state.GetControlID(1, kGUIKeyboard);
    EXPECT_EQ(state.GetControlID(1, kGUIKeyboard), a + 1);
}

TEST_F(GUIStateTest, BeginOnGUIResetsThePerCallValues)
{
    // Each value set here differs from the one BeginOnGUI must restore; green is 0 in this colour,
    // so reading 1 afterwards proves the reset.
    state.m_Color = ColorRGBAf(1, 0, 0, 1);
    state.m_Enabled = 0;
    state.m_Changed = 1;
    // A null list is accepted: the values are still reset and the depth still rises to 1.
    state.BeginOnGUI(nullptr);
    EXPECT_EQ(state.m_Color.g, 1.0f);
    EXPECT_EQ(state.m_Enabled, 1);
    EXPECT_EQ(state.m_Changed, 0);
    EXPECT_EQ(state.m_Depth, 1);
    EXPECT_EQ(state.m_GUIDepth, 1);
    // A name or tooltip that no control picked up must not reach the next pass, so EndOnGUI drops
    // both.
    state.SetNextControlName("pending");
    state.SetMouseTooltip(UTF16String("tip"));
    state.EndOnGUI();
    EXPECT_EQ(state.m_GUIDepth, 0);
    EXPECT_FALSE(state.m_NextControlName);
    EXPECT_FALSE(state.m_MouseTooltip);
}

TEST_F(GUIStateTest, RectsAreStoredForFocusableControlsOutsideLayout)
{
    ControlIDList list;
    struct Case
    {
        int type;
        int focusType;
        bool stored;
    } const cases[] = {{InputEvent::kRepaint, kGUIKeyboard, true},
                       {InputEvent::kLayout, kGUIKeyboard, false},
                       {InputEvent::kRepaint, kGUIPassive, false}};
    // Every case gets a hint of its own (101, 102, 103), so each request appends an entry and
    // entries.back() is the one just made. A repeated hint would match the first case's entry,
    // which already holds the rect.
    int hint = 100;
    for (const Case& c : cases)
    {
        state.GetCurrentEvent().type = c.type;
        state.BeginOnGUI(&list);
        state.GetControlID(++hint, c.focusType, Rectf(1, 2, 3, 4), true);
        EXPECT_EQ(list.entries.back().rect == Rectf(1, 2, 3, 4), c.stored) << c.type << " " << c.focusType;
        state.EndOnGUI();
    }
}

TEST_F(GUIStateTest, APendingNameGoesToTheNextControlThatTakesNames)
{
    ControlIDList list;
    state.GetCurrentEvent().type = InputEvent::kRepaint;
    state.BeginOnGUI(&list);
    state.SetNextControlName("field");
    // kGUIPassiveNoName leaves the name pending, while the kGUIPassive request after it consumes
    // the name.
    state.GetControlID(1, kGUIPassiveNoName);
    EXPECT_TRUE(state.m_NextControlName);
    const int id = state.GetControlID(2, kGUIPassive);
    EXPECT_FALSE(state.m_NextControlName);
    state.EndOnGUI();
    // The name is looked up through the keyboard control; an id with no name recorded answers an
    // empty string.
    state.m_KeyboardControl = id;
    EXPECT_EQ(state.GetNameOfFocusedControl(), "field");
    state.m_KeyboardControl = id + 100;
    EXPECT_EQ(state.GetNameOfFocusedControl(), "");
}

TEST_F(GUIStateTest, FilteringHidesEventsFromDisabledAndClippedControls)
{
    InputEvent& event = state.GetCurrentEvent();
    event.type = InputEvent::kMouseDown;
    event.mousePosition = Vector2f(5, 5);
    state.m_ClipStack.BeginOnGUI(event);
    // The mouse at (5, 5) lies inside this clip, so in the first table only m_Enabled can hide an
    // event.
    state.m_ClipStack.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    ASSERT_TRUE(state.m_ClipStack.IsMouseInside());

    state.m_Enabled = 0;
    struct Case
    {
        int type;
        int filtered;
    } const disabled[] = {{InputEvent::kMouseDown, InputEvent::kIgnore},
                          {InputEvent::kRepaint, InputEvent::kRepaint},
                          {InputEvent::kLayout, InputEvent::kLayout},
                          {InputEvent::kUsed, InputEvent::kUsed},
                          {InputEvent::kKeyDown, InputEvent::kIgnore}};
    for (const Case& c : disabled)
    {
        event.type = c.type;
        EXPECT_EQ(FilteredEventType(state, event), c.filtered) << c.type;
    }

    // Enabled, mouse outside the clip: clicks and drops are hidden, keys and moves are not.
    state.m_Enabled = 1;
    // The old clip is popped first so that the new one is not nested in it. The new clip spans 50
    // to 60 on both axes and leaves (5, 5) outside.
    state.m_ClipStack.Pop(event);
    state.m_ClipStack.Push(event, Rectf(50, 50, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    ASSERT_FALSE(state.m_ClipStack.IsMouseInside());
    const Case outside[] = {{InputEvent::kMouseDown, InputEvent::kIgnore},
                            {InputEvent::kMouseUp, InputEvent::kIgnore},
                            {InputEvent::kDragPerform, InputEvent::kIgnore},
                            {InputEvent::kMouseDrag, InputEvent::kMouseDrag},
                            {InputEvent::kKeyDown, InputEvent::kKeyDown}};
    for (const Case& c : outside)
    {
        event.type = c.type;
        EXPECT_EQ(FilteredEventType(state, event), c.filtered) << c.type;
    }

    // A hot control still gets its mouse up outside the clip; every other control reads ignore.
    state.m_Shared->hotControl = 42;
    // Control 42 is hot, 43 has the keyboard and 7 has neither.
    state.m_KeyboardControl = 43;
    event.type = InputEvent::kMouseUp;
    EXPECT_EQ(EventTypeForControl(state, event, 42), InputEvent::kMouseUp);
    EXPECT_EQ(EventTypeForControl(state, event, 43), InputEvent::kIgnore);
    EXPECT_EQ(EventTypeForControl(state, event, 7), InputEvent::kIgnore);
    event.type = InputEvent::kKeyDown;
    EXPECT_EQ(EventTypeForControl(state, event, 43), InputEvent::kKeyDown);
    // Disabling outranks being hot: control 42 now loses its mouse up, while a repaint still
    // reaches control 7.
    state.m_Enabled = 0;
    event.type = InputEvent::kRepaint;
    EXPECT_EQ(EventTypeForControl(state, event, 7), InputEvent::kRepaint);
    event.type = InputEvent::kMouseUp;
    EXPECT_EQ(EventTypeForControl(state, event, 42), InputEvent::kIgnore);
    state.m_Shared->hotControl = 0;
}

TEST_F(GUIStateTest, TabCyclesAcrossTheLists)
{
    ControlIDList a, b, empty;
    const std::vector<int> idsA = Call(a, InputEvent::kLayout, {1, 2});
    const std::vector<int> idsB = Call(b, InputEvent::kLayout, {3, 4});
    // The list without focusable controls sits in the middle, so moving between a and b has to
    // step over it.
    const std::vector<ControlIDList*> lists = {&a, &empty, &b};
    // CycleKeyboardFocus is static and sees only the lists, so what it needs is gathered by the id
    // requests of a key event. The pass must run again after every change of m_KeyboardControl, or
    // the answer follows the old focus.
    auto keyPass = [&] {
        Call(a, InputEvent::kKeyDown, {1, 2});
        Call(empty, InputEvent::kKeyDown, {5}, kGUIPassive);
        Call(b, InputEvent::kKeyDown, {3, 4});
    };

    // No keyboard control: Tab takes the first of the first, Shift+Tab the last of the last.
    state.m_KeyboardControl = 0;
    keyPass();
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, true), idsA[0]);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, false), idsB[1]);

    state.m_KeyboardControl = idsA[0];
    keyPass();
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, true), idsA[1]);
    state.m_KeyboardControl = idsA[1];
    keyPass();
    // idsA[1] is the last control of a: forward goes past the empty list to b, backward stays
    // within a.
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, true), idsB[0]);
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, false), idsA[0]);
    state.m_KeyboardControl = idsB[0];
    keyPass();
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, false), idsA[1]);
    state.m_KeyboardControl = idsB[1];
    keyPass();
    EXPECT_EQ(GUIState::CycleKeyboardFocus(lists, true), idsA[0]);

    // A disabled GUI does no tab bookkeeping.
    ControlIDList c;
    state.GetCurrentEvent().type = InputEvent::kKeyDown;
    state.BeginOnGUI(&c);
    // This has to follow BeginOnGUI, which sets m_Enabled back to 1.
    state.m_Enabled = 0;
    state.GetControlID(1, kGUIKeyboard);
    state.EndOnGUI();
    EXPECT_EQ(c.firstFocusableID, -1);
    // With nothing focusable the answer is 0, the value that also stands for no keyboard control.
    EXPECT_EQ(GUIState::CycleKeyboardFocus({&c}, true), 0);
}
} // namespace
} // namespace Tarne
