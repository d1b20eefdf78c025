// Script behaviours with OnGUI in the GUI manager's list: membership by enable order, removal while
// an event is dispatched, behaviours without automatic layout, and exceptions leaving OnGUI.
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Tests/Runtime/Mono/ScriptedWorld.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Tarne
{
namespace
{
using TestSupport::ScriptedWorld;

// The world member is constructed before SetUp and destroyed after TearDown, so the GUI starts and
// stops while the script runtime is up. Keep the world a member rather than a local of each test
// for that reason.
class MonoBehaviourGUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeGUI();
        InstallScriptGUIEventHook(true);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the script hook comes off while the GUI it belongs to still
        // exists.
        InstallScriptGUIEventHook(false);
        CleanupGUI();
    }

    // One call gives a behaviour with automatic layout two OnGUI calls, one for the layout pass
    // and one for the event itself, which is why the expected texts below name such behaviours
    // twice.
    static void MouseDown()
    {
        InputEvent event;
        event.type = InputEvent::kMouseDown;
        GetGUIManager()->DoGUIEvent(event, true);
    }

    // Follows Mono's rule for the value: a reference field takes the object pointer itself, as
    // with the victim, and an int field takes the address of the int. A failed ASSERT leaves just
    // this helper, and the calling test goes on.
    void SetStatic(const char* className, const char* field, void* value)
    {
        MonoClass* klass = world.Class(className);
        ASSERT_NE(nullptr, klass);
        MonoClassField* found = mono_class_get_field_from_name(klass, field);
        ASSERT_NE(nullptr, found);
        mono_field_static_set_value(mono_class_vtable(mono_domain_get(), klass), found, value);
    }

    ScriptedWorld world;
};

TEST_F(MonoBehaviourGUITest, BehavioursJoinInEnableOrderAndLeaveWhenRemoved)
{
    GameObject& second = world.MakeGameObject("b");
    MonoBehaviour* b = world.AddScript(second, "GUIRecorder");
    GameObject& first = world.MakeGameObject("a");
    MonoBehaviour* a = world.AddScript(first, "GUIRecorder");
    // This script shares the object "a" but adds no OnGUI to the expected texts, so sitting beside
    // a GUI script does not put a behaviour into the passes.
    ASSERT_NE(nullptr, world.AddScript(first, "LifeCycleRecorder"));
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_TRUE(a->GetGUINode().IsInList());
    // Drops the calls recorded while the scripts were added, leaving the next text to the event
    // alone.
    world.Take();

    MouseDown();
    EXPECT_EQ("b.OnGUI a.OnGUI b.OnGUI a.OnGUI", world.Take()) << "the layout pass, then the event, in enable order";

    b->SetEnabled(false);
    EXPECT_FALSE(b->GetGUINode().IsInList());
    MouseDown();
    EXPECT_EQ("a.OnGUI a.OnGUI", world.Take());
    b->SetEnabled(true);
    MouseDown();
    EXPECT_EQ("a.OnGUI b.OnGUI a.OnGUI b.OnGUI", world.Take()) << "enabled again: joins at the end";
}

TEST_F(MonoBehaviourGUITest, BehaviourRemovedDuringADispatchIsSkipped)
{
    GameObject& owner = world.MakeGameObject("d");
    ASSERT_NE(nullptr, world.AddScript(owner, "GUIDisabler"));
    GameObject& other = world.MakeGameObject("v");
    MonoBehaviour* victim = world.AddScript(other, "GUIRecorder");
    ASSERT_NE(nullptr, victim);
    // The disabler was added first and so runs ahead of its victim; in the opposite order the
    // victim would have had its layout call before being disabled.
    SetStatic("GUIDisabler", "victim", victim->GetInstance());
    world.Take();

    MouseDown();
    EXPECT_EQ("d.OnGUI d.OnGUI", world.Take()) << "disabled by the first behaviour's layout pass";
    EXPECT_FALSE(victim->GetGUINode().IsInList());
}

TEST_F(MonoBehaviourGUITest, BehavioursWithoutLayoutSeeTheEventOnceBeforeTheOthers)
{
    GameObject& laidOut = world.MakeGameObject("l");
    ASSERT_NE(nullptr, world.AddScript(laidOut, "GUIRecorder"));
    GameObject& plain = world.MakeGameObject("n");
    MonoBehaviour* noLayout = world.AddScript(plain, "GUIWithoutLayout");
    ASSERT_NE(nullptr, noLayout);
    EXPECT_FALSE(noLayout->GetUseGUILayout());
    world.Take();

    MouseDown();
    // The object "n" joined after "l" and still comes first, so the layout mode goes before the
    // enable order.
    EXPECT_EQ("n.OnGUI l.OnGUI l.OnGUI", world.Take()) << "layout mode 0: no layout pass";
}

TEST_F(MonoBehaviourGUITest, ExceptionsAreLoggedUnlessTheyLeaveTheGUI)
{
    struct Case
    {
        int kind;
        bool logged;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}})
    {
        SCOPED_TRACE(c.kind);
        // The field setter takes a pointer to non-const, and the loop variable is const, hence the
        // copy.
        int kind = c.kind;
        SetStatic("GUIThrower", "kind", &kind);
        GameObject& owner = world.MakeGameObject("t");
        MonoBehaviour* thrower = world.AddScript(owner, "GUIThrower");
        ASSERT_NE(nullptr, thrower);
        world.Take();
        TestSupport::LogCapture capture;
        MouseDown();
        EXPECT_EQ("t.OnGUI t.OnGUI", world.Take()) << "the next call runs again";
        EXPECT_EQ(c.logged, capture.Contains("broken GUI"));
        EXPECT_EQ(c.logged ? 1u : 0u, capture.Entries().size());
        EXPECT_EQ(0, GetGUIState().m_GUIDepth) << "the GUI pass is closed after the exception";
        // The object lives on into the next round under the same name "t", so a thrower left
        // enabled would add its own calls to that round's text.
        thrower->SetEnabled(false);
    }
}
} // namespace
} // namespace Tarne
