// Windows declared by a test behaviour, run through the begin and end steps in the order the GUI
// manager uses, with window functions and references through test hooks.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Runs declared windows through layout, repaint and input, and checks their order, focus, modality
// and dragging. A test fills `declared`; Dispatch then calls BeginWindows, Behaviour and
// EndWindows for one event, and Behaviour passes each declaration to DoWindow and stores the rect
// it returns. Window functions and styles come back through hooks that read and write the Hooked
// record. Frame puts a layout before the event, so the windows declared there are known when the
// event arrives.
struct Hooked
{
    std::map<int, std::function<void(GUIWindow&, GUIState&)>> functions;
    std::map<uint32_t, const GUIStyle*> styles;
    std::vector<int> calls; // window ids in call order
    std::map<int, int> mouseOverNoWindowSeen;
    int released = 0;
};
// The hook lambdas capture nothing and reach the running test's record through this pointer, so it
// must be set for as long as the hooks are installed.
Hooked* g_Hooked = nullptr;

class GUIWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Hooked = &hooked;
        GUIWindowHooks hooks;
        hooks.callWindow = [](GUIWindow& window, GUIState& state) {
            g_Hooked->calls.push_back(window.m_ID);
            g_Hooked->mouseOverNoWindowSeen[window.m_ID] = state.m_Shared->mouseOverNoWindow;
            auto it = g_Hooked->functions.find(window.m_ID);
            // A window without a registered function is still recorded in `calls`.
            if (it != g_Hooked->functions.end())
                it->second(window, state);
        };
        hooks.release = [](GUIWindowObjects& objects) { g_Hooked->released += objects.function != 0; };
        hooks.resolveStyle = [](const GUIWindowObjects& objects) -> const GUIStyle* {
            auto it = g_Hooked->styles.find(objects.style);
            return it != g_Hooked->styles.end() ? it->second : nullptr;
        };
        SetGUIWindowHooks(hooks);
        texture = CreateObject<Texture2D>();
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
        // Style 1 has a background and style 2 has none; this is the only difference between them
        // that the tests set up.
        framed.m_States[GUIStyle::kNormal].background = texture->GetInstanceID();
        hooked.styles[1] = &framed;
        hooked.styles[2] = &bare;
    }
    void TearDown() override
    {
        // The order matters: the windows go while the hooks and g_Hooked are still in place, and
        // the hooks are replaced before the pointer they dereference is cleared.
        state.m_Windows.reset();
        SetGUIWindowHooks(GUIWindowHooks());
        g_Hooked = nullptr;
        state.m_Shared->hotControl = 0;
        Object::DestroyAndUnregister(texture);
    }

    void Declare(int id, const Rectf& rect, uint32_t style = 2, bool modal = false)
    {
        declared.push_back({id, rect, style, modal});
    }

    // The test behaviour: declares the windows and has a button under them.
    void Behaviour()
    {
        InputEvent& event = state.GetCurrentEvent();
        state.m_ClipStack.BeginOnGUI(event);
        state.BeginOnGUI(&list);
        for (const Declaration& d : declared)
            results[d.id] = DoWindow(state, d.id, d.rect, {1, 0, d.style}, GUIContent(), false, d.modal);
        // The button covers the whole area, windows included. The |= keeps a click from an earlier
        // dispatch, since a click spans several of them.
        buttonClicked |= DoButton(state, Rectf(0, 0, 400, 400), GUIContent(), bare);
        state.EndOnGUI();
        state.m_ClipStack.EndOnGUI(event);
    }

    void Dispatch(int type, Vector2f mouse)
    {
        InputEvent& event = state.GetCurrentEvent();
        event.type = type;
        event.mousePosition = mouse;
        // Taken before the windows run and passed to both steps, so a modal window first declared
        // during this dispatch changes nothing until the next one.
        const bool ignoreModal = !HasModalWindow(state);
        if (type == InputEvent::kLayout)
        {
            BeginWindows(state, true, ignoreModal);
            Behaviour();
            // Behaviour has closed its own clip stack pass, so EndWindows gets a new one.
            state.m_ClipStack.BeginOnGUI(event);
            EndWindows(state, ignoreModal);
            state.m_ClipStack.EndOnGUI(event);
        }
        else if (type == InputEvent::kRepaint)
        {
            BeginWindows(state, true, ignoreModal);
            Behaviour();
            state.m_ClipStack.BeginOnGUI(event);
            EndWindows(state, ignoreModal);
            state.m_ClipStack.EndOnGUI(event);
            state.m_ClipStack.BeginOnGUI(event);
            // The modal window is painted after EndWindows has finished, which puts it above the
            // rest.
            RepaintModalWindow(state);
            state.m_ClipStack.EndOnGUI(event);
        }
        else
        {
            BeginWindows(state, true, ignoreModal);
            // If a window used the event in BeginWindows, the behaviour is skipped and the button
            // under the window never sees it. EndWindows runs either way.
            if (event.type != InputEvent::kUsed)
                Behaviour();
            EndWindows(state, ignoreModal);
        }
    }
    void Frame(int type, Vector2f mouse)
    {
        Dispatch(InputEvent::kLayout, mouse);
        Dispatch(type, mouse);
    }

    struct Declaration
    {
        int id;
        Rectf rect;
        uint32_t style;
        bool modal;
    };
    Hooked hooked;
    GUIState state;
    ControlIDList list;
    Texture2D* texture = nullptr;
    GUIStyle framed, bare;
    std::vector<Declaration> declared;
    std::map<int, Rectf> results;
    bool buttonClicked = false;
};

TEST_F(GUIWindowsTest, AnUndeclaredWindowGoesAtTheNextLayoutWithItsFocus)
{
    Declare(1, Rectf(10, 10, 50, 50));
    Declare(2, Rectf(100, 10, 50, 50));
    Frame(InputEvent::kMouseDown, Vector2f(20, 20));
    EXPECT_EQ(state.m_Windows->m_FocusedWindow, 1);
    declared.erase(declared.begin());
    Dispatch(InputEvent::kLayout, Vector2f(0, 0));
    // Focus does not move on to the remaining window; -1 means that none has it.
    EXPECT_EQ(state.m_Windows->m_FocusedWindow, -1);
    ASSERT_EQ(state.m_Windows->m_Windows.size(), 1u);
    EXPECT_EQ(state.m_Windows->m_Windows[0]->m_ID, 2);
    EXPECT_EQ(GetWindowRect(state, 1), Rectf(0, 0, 0, 0));
}

TEST_F(GUIWindowsTest, AClickBringsAWindowToTheFrontAndFocusesIt)
{
    Declare(1, Rectf(10, 10, 100, 100));
    Declare(2, Rectf(50, 50, 100, 100));
    Frame(InputEvent::kRepaint, Vector2f(0, 0));
    // Index 0 is the front, and the window declared first starts there.
    EXPECT_EQ(state.m_Windows->m_Windows[0]->m_ID, 1);
    // Repaint draws back to front.
    hooked.calls.clear();
    Dispatch(InputEvent::kRepaint, Vector2f(0, 0));
    EXPECT_EQ(hooked.calls, (std::vector<int>{2, 1}));

    // Window 1 ends at 110 and window 2 at 150, so this point hits only window 2.
    Frame(InputEvent::kMouseDown, Vector2f(120, 120));
    EXPECT_EQ(state.m_Windows->m_Windows[0]->m_ID, 2);
    EXPECT_EQ(state.m_Windows->m_FocusedWindow, 2);
    BringWindowToBack(state, 2);
    Dispatch(InputEvent::kLayout, Vector2f(0, 0));
    EXPECT_EQ(state.m_Windows->m_Windows[0]->m_ID, 1);
}

TEST_F(GUIWindowsTest, AWindowWithABackgroundShieldsTheControlsBehindIt)
{
    struct Case
    {
        uint32_t style;
        bool reachesButton;
    } const cases[] = {{1, false}, {2, true}};
    for (const Case& c : cases)
    {
        declared.clear();
        // Dropping the windows makes each case start without the window and focus of the one
        // before.
        state.m_Windows.reset();
        buttonClicked = false;
        Declare(1, Rectf(10, 10, 100, 100), c.style);
        // The button needs both a press and a release, and each comes with its own layout.
        Frame(InputEvent::kMouseDown, Vector2f(20, 20));
        Frame(InputEvent::kMouseUp, Vector2f(20, 20));
        EXPECT_EQ(buttonClicked, c.reachesButton) << c.style;
        state.m_Shared->hotControl = 0;
    }
}

TEST_F(GUIWindowsTest, AModalWindowTakesEveryClickAndLeavesNoHover)
{
    Declare(1, Rectf(10, 10, 100, 100));
    Declare(2, Rectf(200, 200, 50, 50), 2, true);
    // The mouse is over window 1 and outside the modal window, which spans 200 to 250.
    Frame(InputEvent::kRepaint, Vector2f(20, 20));
    ASSERT_TRUE(HasModalWindow(state));
    EXPECT_EQ(hooked.mouseOverNoWindowSeen[1], 0);

    hooked.calls.clear();
    Dispatch(InputEvent::kLayout, Vector2f(20, 20));
    // The click lies on window 1, yet the modal window is called last, gets the focus and the
    // event ends up used.
    Dispatch(InputEvent::kMouseDown, Vector2f(20, 20));
    EXPECT_EQ(state.GetCurrentEvent().type, InputEvent::kUsed);
    EXPECT_EQ(hooked.calls.back(), 2);
    EXPECT_EQ(state.m_Windows->m_FocusedWindow, 2);

    // A second modal window is refused with the rect as declared.
    LogCapture log;
    // Window 2 is still declared as modal, so DoWindow logs an error for window 3, returns its
    // rect unchanged and creates no window.
    Declare(3, Rectf(1, 2, 3, 4), 2, true);
    Dispatch(InputEvent::kLayout, Vector2f(0, 0));
    EXPECT_TRUE(log.Contains("You cannot show two modal windows at once"));
    EXPECT_EQ(results[3], Rectf(1, 2, 3, 4));
    EXPECT_EQ(state.m_Windows->Find(3), nullptr);
}

TEST_F(GUIWindowsTest, ADraggedWindowKeepsItsNewRect)
{
    // The drag area is in window coordinates: with the window at (10, 10), the press at (20, 15)
    // is (10, 5) inside it.
    hooked.functions[1] = [](GUIWindow&, GUIState& s) { DragWindow(s, Rectf(0, 0, 100, 20)); };
    Declare(1, Rectf(10, 10, 100, 100));
    Frame(InputEvent::kMouseDown, Vector2f(20, 15));
    EXPECT_NE(state.m_Shared->hotControl, 0);
    InputEvent& event = state.GetCurrentEvent();
    // Dispatch sets only type and position, so the movement is given by hand. The window goes from
    // (10, 10) to (40, 50).
    event.delta = Vector2f(30, 40);
    Frame(InputEvent::kMouseDrag, Vector2f(50, 55));
    // Cleared so that the release adds no further movement.
    event.delta = Vector2f(0, 0);
    Frame(InputEvent::kMouseUp, Vector2f(50, 55));
    EXPECT_EQ(state.m_Shared->hotControl, 0);
    // The script still passes (10, 10); its declaration after the drag answers the dragged rect.
    EXPECT_EQ(results[1], Rectf(40, 50, 100, 100));

    LogCapture log;
    DragWindow(state, Rectf(0, 0, 1, 1));
    EXPECT_TRUE(log.Contains("Dragwindow can only be called within a window callback"));
}

TEST_F(GUIWindowsTest, NamedControlsFocusTheirWindow)
{
    hooked.functions[1] = [](GUIWindow&, GUIState& s) {
        s.SetNextControlName("inside");
        s.GetControlID(3, kGUIKeyboard);
    };
    Declare(1, Rectf(10, 10, 100, 100));
    state.m_NamedControls.reset();
    // The name is recorded only when the window function runs, so a frame has to pass before
    // FocusControl can find it.
    Frame(InputEvent::kRepaint, Vector2f(0, 0));
    FocusControl(state, "inside");
    EXPECT_EQ(state.m_Windows->m_FocusedWindow, 1);
    EXPECT_NE(state.m_KeyboardControl, 0);
    // An unknown name is not ignored: it clears both the keyboard control and the focused window.
    FocusControl(state, "missing");
    EXPECT_EQ(state.m_KeyboardControl, 0);
    EXPECT_EQ(state.m_Windows->m_FocusedWindow, -1);
}
} // namespace
} // namespace Tarne
