// Event dispatch over native test behaviours: passes, depth order, windows, focus, Tab, the queue.

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Misc/ScreenManager.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Tarne
{
namespace
{
using TestSupport::LogCapture;

// Drives the GUI manager with native behaviours and checks who receives which event, in what order
// and with what effect on focus. Each test behaviour appends its name and the current event type
// to a log shared by the test, then runs an optional callback that stands in for a script's GUI
// code. Events go in either directly through DoGUIEvent or through the queue, which
// ProcessInputQueue empties. One input event can mean several calls, a layout pass and then the
// event itself, so the tests filter the log by type. The manager and several hooks are global, and
// the fixture creates and clears them around each test.
struct Seen
{
    std::string name;
    int type;
};

// A behaviour whose depth, layout flag and GUI code are set by the test. It keeps a reference to
// the log, so the log must outlive it.
class TestBehaviour : public GUIBehaviour
{
public:
    TestBehaviour(std::string name, std::vector<Seen>& log, bool layout = true)
        : m_Name(std::move(name)), m_Log(log), m_Layout(layout)
    {
    }
    bool DoGUI(int, int) override
    {
        GUIState& state = GetGUIState();
        BeginBehaviourGUI(state, m_List);
        // The depth becomes known only while the behaviour runs, so the manager can sort by it
        // only after a pass has been made.
        state.m_Depth = depth;
        // Logged before the callback, so the entry shows the type that was dispatched even if the
        // callback then uses the event.
        m_Log.push_back({m_Name, state.GetCurrentEvent().type});
        if (gui)
            gui(state);
        EndBehaviourGUI(state);
        // Tells the caller whether the event was used up, which is read from the type after the
        // callback has had its chance.
        return state.GetCurrentEvent().type == InputEvent::kUsed;
    }
    ControlIDList& GetControlIDList() override { return m_List; }
    bool GetUseGUILayout() const override { return m_Layout; }

    int depth = 0;
    std::function<void(GUIState&)> gui;

private:
    std::string m_Name;
    std::vector<Seen>& m_Log;
    bool m_Layout;
    ControlIDList m_List;
};

class GUIManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { InitializeGUI(); }
    // The dialog hook may point at a behaviour local to a test, so it goes first.
    void TearDown() override
    {
        SetGUIAuthorizationDialogHook(nullptr);
        CleanupGUI();
        // A press that a test never released would otherwise still hold the mouse in the next
        // test.
        GetGUISharedState().hotControl = 0;
    }
    static InputEvent Event(int type, Vector2f mouse = Vector2f(0, 0))
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = mouse;
        return event;
    }
    // The behaviours and passes that saw each type, as "name:type".
    std::vector<std::string> Seq(int type) const
    {
        // Returns names only, in the order of dispatch; the type serves as the filter.
        std::vector<std::string> out;
        for (const Seen& s : seen)
            if (s.type == type)
                out.push_back(s.name);
        return out;
    }

    // Valid only between SetUp and TearDown, since it dereferences the global manager.
    GUIManager& manager() { return *GetGUIManager(); }
    std::vector<Seen> seen;
    GUIStyle style;
    GUIContent content;
};

TEST_F(GUIManagerTest, AMouseMoveOnlyMovesTheNextRepaint)
{
    TestBehaviour a("a", seen);
    manager().AddGUIBehaviour(a);
    Vector2f repaintMouse(0, 0);
    a.gui = [&](GUIState& s) {
        if (s.GetCurrentEvent().type == InputEvent::kRepaint)
            repaintMouse = s.GetCurrentEvent().mousePosition;
    };
    manager().QueueEvent(Event(InputEvent::kMouseMove, Vector2f(33, 44)));
    // A mouse move is not put in the queue. Its position is kept for the next repaint, so the step
    // below has nothing to dispatch.
    EXPECT_EQ(manager().GetQueuedEventCount(), 0u);
    manager().ProcessInputQueue();
    EXPECT_TRUE(seen.empty());
    manager().Repaint();
    EXPECT_EQ(repaintMouse, Vector2f(33, 44));
    for (const Seen& s : seen)
        EXPECT_NE(s.type, InputEvent::kMouseMove);
}

TEST_F(GUIManagerTest, WithoutBehavioursOnlyTheMouseUsedFlagIsTouched)
{
    // Starts from a set flag and a focused control, so that a cleared flag and an untouched focus
    // can both be seen. With a behaviour registered, an unused click would have cleared the focus.
    GetGUIState().m_MouseUsed = 1;
    manager().GetKeyboardFocusState().keyboardControl = 5;
    InputEvent down = Event(InputEvent::kMouseDown);
    manager().DoGUIEvent(down, true);
    EXPECT_FALSE(manager().GetMouseUsed());
    EXPECT_EQ(manager().GetKeyboardFocusState().keyboardControl, 5);
}

TEST_F(GUIManagerTest, DepthOrdersInputFrontFirstAndRepaintBackFirst)
{
    TestBehaviour back("back", seen), front("front", seen), same1("same1", seen), same2("same2", seen);
    back.depth = 3;
    front.depth = -5;
    same1.depth = same2.depth = 1;
    for (TestBehaviour* b : {&back, &same1, &front, &same2})
        manager().AddGUIBehaviour(*b);
    InputEvent down = Event(InputEvent::kMouseDown);
    manager().DoGUIEvent(down, true);
    // Layout runs in the order of registration, because depths are reported during that very pass.
    EXPECT_EQ(Seq(InputEvent::kLayout), (std::vector<std::string>{"back", "same1", "front", "same2"}));
    // Smaller depths are nearer the front: -5, then 1, 1 and 3. Equal depths keep their order of
    // registration.
    EXPECT_EQ(Seq(InputEvent::kMouseDown), (std::vector<std::string>{"front", "same1", "same2", "back"}));
    seen.clear();
    manager().Repaint();
    // The exact reverse of the input order, ties included, so that what is drawn last is also what
    // gets a click first.
    EXPECT_EQ(Seq(InputEvent::kRepaint), (std::vector<std::string>{"back", "same2", "same1", "front"}));
}

TEST_F(GUIManagerTest, ABehaviourWithoutLayoutThatUsesAnEventStopsEveryoneElse)
{
    TestBehaviour plain("plain", seen, false), laid("laid", seen);
    plain.gui = [](GUIState& s) {
        if (s.GetCurrentEvent().type == InputEvent::kMouseDown)
            s.GetCurrentEvent().Use();
    };
    int windowCalls = 0;
    laid.gui = [&](GUIState& s) {
        DoWindow(s, 1, Rectf(0, 0, 100, 100), {1, 0, 0}, GUIContent(), false, false);
    };
    // The hook lambda captures nothing, so it reaches the local counter through a static pointer
    // that is set again on every run.
    static int* s_WindowCalls = nullptr;
    s_WindowCalls = &windowCalls;
    GUIWindowHooks hooks;
    hooks.callWindow = [](GUIWindow&, GUIState& s) {
        if (s.GetCurrentEvent().type == InputEvent::kMouseDown)
            ++*s_WindowCalls;
    };
    SetGUIWindowHooks(hooks);
    manager().AddGUIBehaviour(plain);
    manager().AddGUIBehaviour(laid);
    InputEvent down = Event(InputEvent::kMouseDown, Vector2f(10, 10));
    manager().DoGUIEvent(down, true);
    // The click lies inside the window of the second behaviour, yet neither that behaviour nor its
    // window sees it once the first has used it.
    EXPECT_EQ(Seq(InputEvent::kMouseDown), (std::vector<std::string>{"plain"}));
    EXPECT_EQ(windowCalls, 0);
    EXPECT_TRUE(manager().GetMouseUsed());

    // Without the plain behaviour the window gets the click.
    manager().RemoveGUIBehaviour(plain);
    // The same event object is sent again, so this also relies on DoGUIEvent leaving its type as
    // kMouseDown after the first dispatch used it.
    manager().DoGUIEvent(down, true);
    EXPECT_EQ(windowCalls, 1);
    // The hooks are global and would otherwise keep a function that writes to a counter already
    // gone.
    SetGUIWindowHooks(GUIWindowHooks());
}

TEST_F(GUIManagerTest, AnUnusedClickClearsTheKeyboardControl)
{
    TestBehaviour a("a", seen);
    manager().AddGUIBehaviour(a);
    manager().GetKeyboardFocusState().keyboardControl = 12;
    InputEvent up = Event(InputEvent::kMouseUp);
    manager().DoGUIEvent(up, true);
    // Releasing the button leaves the focus alone; only the press below takes it away.
    EXPECT_EQ(manager().GetKeyboardFocusState().keyboardControl, 12);
    InputEvent down = Event(InputEvent::kMouseDown);
    manager().DoGUIEvent(down, true);
    EXPECT_EQ(manager().GetKeyboardFocusState().keyboardControl, 0);
}

TEST_F(GUIManagerTest, TabCyclesFocusUnlessAControlUsesTheKey)
{
    TestBehaviour a("a", seen);
    std::vector<int> ids;
    bool useKeys = false;
    a.gui = [&](GUIState& s) {
        // The callback runs once per pass, so the list is emptied to hold the ids of the latest
        // pass alone.
        ids.clear();
        for (int hint = 1; hint <= 3; ++hint)
            ids.push_back(s.GetControlID(hint, kGUIKeyboard));
        if (useKeys && s.GetCurrentEvent().type == InputEvent::kKeyDown)
            s.GetCurrentEvent().Use();
    };
    manager().AddGUIBehaviour(a);
    InputEvent tab = Event(InputEvent::kKeyDown);
    tab.character = 9;
    manager().DoGUIEvent(tab, true);
    ASSERT_EQ(ids.size(), 3u);
    // With nothing focused, Tab goes to the first keyboard control.
    EXPECT_EQ(manager().GetKeyboardFocusState().keyboardControl, ids[0]);
    manager().DoGUIEvent(tab, true);
    EXPECT_EQ(manager().GetKeyboardFocusState().keyboardControl, ids[1]);
    InputEvent backTab = tab;
    // With this modifier the focus steps back, from the second control to the first.
    backTab.modifiers = 1;
    manager().DoGUIEvent(backTab, true);
    EXPECT_EQ(manager().GetKeyboardFocusState().keyboardControl, ids[0]);
    useKeys = true;
    manager().DoGUIEvent(tab, true);
    // The callback used the key, so the focus stays on the first control instead of moving to the
    // second.
    EXPECT_EQ(manager().GetKeyboardFocusState().keyboardControl, ids[0]);
}

TEST_F(GUIManagerTest, EventsQueuedDuringTheStepRunInItUpToABound)
{
    TestBehaviour a("a", seen);
    int queuedDuring = 0;
    a.gui = [&](GUIState& s) {
        if (s.GetCurrentEvent().type == InputEvent::kKeyDown && queuedDuring < 3)
        {
            ++queuedDuring;
            GetGUIManager()->QueueEvent(Event(InputEvent::kKeyDown));
        }
    };
    manager().AddGUIBehaviour(a);
    manager().QueueEvent(Event(InputEvent::kKeyDown));
    manager().ProcessInputQueue();
    // One event queued beforehand and three queued by the callback all run within a single
    // ProcessInputQueue.
    EXPECT_EQ(Seq(InputEvent::kKeyDown).size(), 4u);
    EXPECT_EQ(manager().GetQueuedEventCount(), 0u);

    // A behaviour that queues one per dispatch no longer keeps the step going for ever.
    seen.clear();
    a.gui = [&](GUIState& s) {
        if (s.GetCurrentEvent().type == InputEvent::kKeyDown)
            GetGUIManager()->QueueEvent(Event(InputEvent::kKeyDown));
    };
    manager().QueueEvent(Event(InputEvent::kKeyDown));
    manager().ProcessInputQueue();
    // The event queued before the step does not count towards the bound.
    EXPECT_EQ(Seq(InputEvent::kKeyDown).size(), 1u + GUIManager::kMaxEventsQueuedDuringStep);
    // Every dispatch queues one more event, so the last one allowed to run leaves exactly one
    // waiting for the next step.
    EXPECT_EQ(manager().GetQueuedEventCount(), 1u);
}

TEST_F(GUIManagerTest, AFullQueueDropsWithOneWarning)
{
    LogCapture log;
    // Ten events more than fit: all ten are dropped, but only the first drop is logged.
    for (size_t i = 0; i < GUIManager::kMaxQueuedEvents + 10; ++i)
        manager().QueueEvent(Event(InputEvent::kMouseDown));
    EXPECT_EQ(manager().GetQueuedEventCount(), GUIManager::kMaxQueuedEvents);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Too many GUI events are waiting"));
    // The queue is emptied even though no behaviour is registered to receive the events.
    manager().ProcessInputQueue();
    EXPECT_EQ(manager().GetQueuedEventCount(), 0u);
}

TEST_F(GUIManagerTest, ALockedCursorIsOverNoControl)
{
    TestBehaviour a("a", seen);
    bool clicked = false;
    // The button reports a click in one pass only, so the results are gathered with |= or a later
    // pass would wipe it out. The rect is large enough to contain the mouse at (10, 10).
    a.gui = [&](GUIState& s) { clicked |= DoButton(s, Rectf(0, 0, 1000, 1000), content, style); };
    manager().AddGUIBehaviour(a);
    struct LockedScreen : ScreenManager
    {
        bool GetLockCursor() const override { return locked; }
        bool locked = true;
    } screen;
    SetScreenManager(&screen);
    InputEvent down = Event(InputEvent::kMouseDown, Vector2f(10, 10));
    InputEvent up = Event(InputEvent::kMouseUp, Vector2f(10, 10));
    manager().DoGUIEvent(down, true);
    manager().DoGUIEvent(up, true);
    EXPECT_FALSE(clicked);
    // The same press and release now count as a click, which shows that the lock alone had blocked
    // them.
    screen.locked = false;
    manager().DoGUIEvent(down, true);
    manager().DoGUIEvent(up, true);
    EXPECT_TRUE(clicked);
    // The screen is a local of this test and must be unregistered before it is destroyed.
    SetScreenManager(nullptr);
}

TEST_F(GUIManagerTest, APendingAuthorizationDialogAloneReceivesTheEvent)
{
    TestBehaviour a("a", seen);
    manager().AddGUIBehaviour(a);
    static TestBehaviour* s_Dialog = nullptr;
    TestBehaviour dialog("dialog", seen);
    s_Dialog = &dialog;
    // The dialog is never added to the manager; the hook is its only way in. While the hook
    // returns it, the registered behaviour gets neither the event nor a layout pass.
    SetGUIAuthorizationDialogHook([]() -> GUIBehaviour* { return s_Dialog; });
    InputEvent down = Event(InputEvent::kMouseDown);
    manager().DoGUIEvent(down, true);
    EXPECT_EQ(Seq(InputEvent::kMouseDown), (std::vector<std::string>{"dialog"}));
    EXPECT_EQ(Seq(InputEvent::kLayout), (std::vector<std::string>{"dialog"}));
}

TEST_F(GUIManagerTest, ABehaviourRemovedDuringADispatchIsNotCalledAgain)
{
    TestBehaviour second("second", seen);
    TestBehaviour first("first", seen);
    // Runs in the layout pass, before the second behaviour has had its turn, and again in the
    // mouse pass, so removing a behaviour that is already gone has to be harmless.
    first.gui = [&](GUIState&) { manager().RemoveGUIBehaviour(second); };
    manager().AddGUIBehaviour(first);
    manager().AddGUIBehaviour(second);
    InputEvent down = Event(InputEvent::kMouseDown);
    manager().DoGUIEvent(down, true);
    // The second behaviour is skipped in the very pass that removed it, not just from the next
    // pass on.
    EXPECT_EQ(Seq(InputEvent::kLayout), (std::vector<std::string>{"first"}));
    EXPECT_EQ(Seq(InputEvent::kMouseDown), (std::vector<std::string>{"first"}));
}
} // namespace
} // namespace Tarne
