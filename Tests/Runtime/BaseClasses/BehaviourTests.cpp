/*
 * Checks which behaviours the update managers call, in what order, and what happens when
 * behaviours join, leave or die in the middle of a walk. Tests add behaviours to one active
 * holder, hook a callback into an update to change the lists, and compare the logged calls with
 * the expected names. The managers are shared by the tests, so the fixture destroys its behaviours
 * and checks the lists after each test. Further tests cover batched updates, the bare list and
 * manager types, and messages to a disabled behaviour.
 */
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/BehaviourManager.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

class BehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Unnamed: the log then names behaviours by instance id.
        EventLog().clear();
        holder = CreateObject<GameObject>();
        holder->AddComponentInternal(CreateObject<Transform>());
        // Activated before any behaviour is added, so that AddBehaviour's default target puts them
        // into the managers at once.
        holder->Activate();
    }
    void TearDown() override
    {
        DestroyGameObject(holder);
        // Checked after the holder is gone, so a node left behind by a destroyed behaviour shows
        // up in the test that caused it.
        EXPECT_TRUE(ListsAreValid());
    }

    static bool ListsAreValid()
    {
        return GetBehaviourManager()->Validate() && GetFixedBehaviourManager()->Validate() &&
               GetLateBehaviourManager()->Validate() && GetUpdateManager()->Validate();
    }

    // An enabled behaviour on the active holder; names itself for the log.
    TestScriptBehaviour* AddBehaviour(const char* name, int order, GameObject* go = nullptr)
    {
        GameObject* target = go != nullptr ? go : holder;
        TestScriptBehaviour* b = CreateObject<TestScriptBehaviour>();
        // Set before the component is added, because joining a manager files the behaviour under
        // this order.
        b->executionOrder = order;
        names[b] = name;
        target->AddComponentInternal(b);
        EXPECT_TRUE(ListsAreValid());
        return b;
    }
    // Update calls since the last clear, by behaviour name.
    std::vector<std::string> Calls(const char* hook)
    {
        std::vector<std::string> out;
        for (const std::string& entry : EventLog())
        {
            // The hook must stand at the very start of the entry and be followed by a colon, so
            // other hooks' entries are passed over.
            if (entry.rfind(std::string(hook) + ":", 0) != 0)
                continue;
            // Parsing stops at the first character after the number, so an entry that begins
            // "update:-12" gives -12.
            const int id = std::stoi(entry.substr(entry.find(':') + 1));
            // Reads the id of each behaviour in names, so a test must erase a behaviour from the
            // map before destroying it.
            for (const auto& [b, name] : names)
                if (b->GetInstanceID() == id)
                    out.push_back(name);
        }
        return out;
    }

    GameObject* holder = nullptr;
    std::map<TestScriptBehaviour*, std::string> names;
};

TEST_F(BehaviourTest, UpdatesRunByKeyThenJoinOrder)
{
    AddBehaviour("late10", 10);
    AddBehaviour("first-5", -5);
    AddBehaviour("second-5", -5);
    AddBehaviour("zero", 0);
    EventLog().clear();
    GetBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    // The two behaviours at -5 keep the order in which they were added; the others sort by key,
    // although late10 joined first.
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"first-5", "second-5", "zero", "late10"}));
    GetFixedBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    EXPECT_EQ(Calls("fixed"), (std::vector<std::string>{"first-5", "second-5", "zero", "late10"}));
}

TEST_F(BehaviourTest, EnablingTwiceOrDisablingTwiceCallsNoHook)
{
    TestScriptBehaviour* b = AddBehaviour("b", 0);
    // Adding the enabled behaviour to the active holder has already made the one add call, and
    // enabling it again must leave the count at 1.
    EXPECT_EQ(b->addCalls, 1);
    b->SetEnabled(true);
    EXPECT_EQ(b->addCalls, 1);
    b->SetEnabled(false);
    b->SetEnabled(false);
    EXPECT_EQ(b->removeCalls, 1);
    EXPECT_FALSE(b->IsAddedToManager());
}

TEST_F(BehaviourTest, EnablingOnAnInactiveGameObjectWaitsForActivation)
{
    GameObject* inactive = CreateObject<GameObject>();
    inactive->AddComponentInternal(CreateObject<Transform>());
    TestScriptBehaviour* b = AddBehaviour("b", 0, inactive);
    b->SetEnabled(false);
    b->SetEnabled(true);
    // The enabled flag is set at once, but the add hook waits until the game object is active too.
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_EQ(b->addCalls, 0);
    inactive->Activate();
    EXPECT_EQ(b->addCalls, 1);
    inactive->Deactivate(0);
    // Deactivating the game object takes the behaviour out of its managers without any call to
    // SetEnabled.
    EXPECT_EQ(b->removeCalls, 1);
    DestroyGameObject(inactive);
}

TEST_F(BehaviourTest, JoinsDuringAnUpdateWaitForTheNextOne)
{
    TestScriptBehaviour* a = AddBehaviour("a", 0);
    TestScriptBehaviour* b = AddBehaviour("b", 0);
    TestScriptBehaviour* joiner = nullptr;
    a->onUpdate = [&](TestScriptBehaviour& self) {
        if (joiner == nullptr)
            joiner = AddBehaviour("joiner", -100); // a new, earlier key
        // Toggling itself moves it to the pending list and to the end of its key.
        self.SetEnabled(false);
        EXPECT_TRUE(ListsAreValid());
        self.SetEnabled(true);
        EXPECT_TRUE(ListsAreValid());
        self.onUpdate = nullptr;
    };
    EventLog().clear();
    GetBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    // The joiner has the earliest key, yet it does not run in the walk that added it, and a is not
    // called a second time after rejoining.
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a", "b"}));
    EventLog().clear();
    GetBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    // The joiner leads with key -100. Both others have key 0, where a now follows b because it
    // left and rejoined.
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"joiner", "b", "a"}));
    (void)b;
}

TEST_F(BehaviourTest, DestroyingABehaviourNotYetUpdatedSkipsIt)
{
    TestScriptBehaviour* a = AddBehaviour("a", 0);
    TestScriptBehaviour* victim = AddBehaviour("victim", 0);
    AddBehaviour("c", 0);
    a->onUpdate = [&](TestScriptBehaviour&) {
        // Taken off the holder first, so the holder keeps no pointer to the destroyed component
        // when TearDown destroys it.
        holder->RemoveComponentAtIndex(holder->GetComponentIndex(victim));
        names.erase(victim);
        Object::DestroyAndUnregister(victim); // its nodes unlink themselves
        EXPECT_TRUE(ListsAreValid());
        a->onUpdate = nullptr;
    };
    EventLog().clear();
    GetBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    // The victim stood next in line when a destroyed it, so the walk must go on to c without
    // touching the dead node.
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a", "c"}));
}

TEST_F(BehaviourTest, ABehaviourAddedDuringLateUpdateStartsNextFrame)
{
    TestScriptBehaviour* a = AddBehaviour("a", 0);
    a->onLateUpdate = [&](TestScriptBehaviour& self) {
        AddBehaviour("added", 0);
        self.onLateUpdate = nullptr;
    };
    EventLog().clear();
    GetLateBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    // The new behaviour shares key 0 with a and would come right after it, yet the running walk
    // must not reach it.
    EXPECT_EQ(Calls("late"), (std::vector<std::string>{"a"}));
    EventLog().clear();
    GetLateBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    EXPECT_EQ(Calls("late"), (std::vector<std::string>{"a", "added"}));
}

// Takes the updates of batchable nodes and calls them in runs, as the script runtime's batch does.
class RecordingBatch final : public BehaviourUpdateBatch
{
public:
    bool Add(BehaviourListNode& node) override
    {
        // The size before the push is the slot this node is about to fill, so the index given to
        // Take matches both vectors.
        Take(node, static_cast<uint32_t>(m_Taken.size()));
        m_Taken.push_back(node.behaviour);
        m_Pending.push_back(1);
        return true;
    }
    void Flush() override
    {
        // Counts what was taken into the run, including behaviours that leave before their turn
        // and are not called.
        runSizes.push_back(m_Taken.size());
        // Hands the base class the pending flags, one per slot. The vector must not grow or shrink
        // until EndCalls, since the pointer is into its storage.
        BeginCalls(m_Pending.data());
        // The flag is read just before each call, not once up front, because an earlier call in
        // the run may have disabled or destroyed this behaviour.
        for (size_t i = 0; i < m_Taken.size(); ++i)
            if (m_Pending[i] != 0)
                m_Taken[i]->Update();
        // Ends the calls before the vectors are cleared, while the flags handed to BeginCalls are
        // still there.
        EndCalls();
        m_Taken.clear();
        m_Pending.clear();
    }

    std::vector<size_t> runSizes;

private:
    std::vector<Behaviour*> m_Taken;
    std::vector<int32_t> m_Pending;
};

TEST_F(BehaviourTest, BatchedRunsKeepTheOrderAndSkipWhatLeavesDuringThem)
{
    TestScriptBehaviour* a = AddBehaviour("a", 0);
    TestScriptBehaviour* destroyed = AddBehaviour("destroyed", 0);
    TestScriptBehaviour* endsRun = AddBehaviour("ends-run", 0);
    TestScriptBehaviour* c = AddBehaviour("c", 0);
    TestScriptBehaviour* disabled = AddBehaviour("disabled", 0);
    AddBehaviour("native", 0);
    // The two left out, ends-run and native, are called directly by the walk, and meeting one of
    // them flushes the run collected so far.
    for (TestScriptBehaviour* b : {a, destroyed, c, disabled})
        b->updateNode.batchable = true;
    const auto destroy = [&](TestScriptBehaviour* victim) {
        holder->RemoveComponentAtIndex(holder->GetComponentIndex(victim));
        names.erase(victim);
        Object::DestroyAndUnregister(victim);
    };
    // The run [a, destroyed] ends at ends-run, which a disables: neither is called.
    a->onUpdate = [&](TestScriptBehaviour& self) {
        destroy(destroyed);
        endsRun->SetEnabled(false);
        self.onUpdate = nullptr;
    };
    c->onUpdate = [&](TestScriptBehaviour& self) {
        // Here c and disabled are already in the same run, so the skip depends on the pending flag
        // and not on the list.
        disabled->SetEnabled(false);
        self.onUpdate = nullptr;
    };
    RecordingBatch batch;
    GetBehaviourManager()->SetUpdateBatch(&batch);
    EventLog().clear();
    GetBehaviourManager()->Update();
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a", "c", "native"}));
    // The runs are [a, destroyed] and [c, disabled]; both count 2, although one behaviour in each
    // was skipped.
    EXPECT_EQ(batch.runSizes, (std::vector<size_t>{2, 2}));

    disabled->SetEnabled(true);
    EventLog().clear();
    GetBehaviourManager()->Update();
    // The manager outlives this local batch, so it must let go of it before the test returns.
    GetBehaviourManager()->SetUpdateBatch(nullptr);
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a", "c", "native", "disabled"}))
        << "taken again after a run it left, and the last run is called at the end of the walk";
    // The second walk adds [a, c], flushed at native, and then [disabled], which rejoined at the
    // end of key 0 and is flushed when the walk ends.
    EXPECT_EQ(batch.runSizes, (std::vector<size_t>{2, 2, 2, 1}));
}

// Walks after an unchanged one read the order recorded then; changes made during such a walk must
// still be honoured as the list walk honours them.
TEST_F(BehaviourTest, AWalkOverAnUnchangedOrderSeesChangesMadeDuringIt)
{
    TestScriptBehaviour* a = AddBehaviour("a", 0);
    TestScriptBehaviour* victim = AddBehaviour("victim", 0);
    TestScriptBehaviour* c = AddBehaviour("c", 0);
    AddBehaviour("d", 0);
    AddBehaviour("late5", 5);
    const std::vector<std::string> steady{"a", "victim", "c", "d", "late5"};
    // Repeated with no change in between, so that the later walks can use the recorded order
    // before the callbacks disturb it.
    for (int frame = 0; frame < 3; ++frame)
    {
        EventLog().clear();
        GetBehaviourManager()->Update();
        EXPECT_EQ(Calls("update"), steady) << "frame " << frame;
    }
    a->onUpdate = [&](TestScriptBehaviour& self) {
        holder->RemoveComponentAtIndex(holder->GetComponentIndex(victim));
        names.erase(victim);
        Object::DestroyAndUnregister(victim);
        self.onUpdate = nullptr;
    };
    c->onUpdate = [&](TestScriptBehaviour& self) {
        AddBehaviour("joiner", -10);
        // Leaving and rejoining moves c behind d within key 0, which shows from the next walk on.
        self.SetEnabled(false);
        self.SetEnabled(true);
        self.onUpdate = nullptr;
    };
    EventLog().clear();
    GetBehaviourManager()->Update();
    EXPECT_TRUE(ListsAreValid());
    // The destroyed victim is skipped, the joiner waits, and c is called once although it
    // rejoined.
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a", "c", "d", "late5"}));
    // The first of these walks meets the changed lists and the second an unchanged order; both
    // must give the same calls.
    for (int frame = 0; frame < 2; ++frame)
    {
        EventLog().clear();
        GetBehaviourManager()->Update();
        EXPECT_EQ(Calls("update"), (std::vector<std::string>{"joiner", "a", "d", "c", "late5"})) << "frame " << frame;
    }
    // A behaviour leaving between frames is not met by the next walk.
    names.erase(a);
    // The behaviour is disabled but still on the holder, so TearDown destroys it.
    a->SetEnabled(false);
    EventLog().clear();
    GetBehaviourManager()->Update();
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"joiner", "d", "c", "late5"}));
}

TEST_F(BehaviourTest, BatchedWalkOverAnUnchangedOrderResumesAfterARunThatChangedTheList)
{
    TestScriptBehaviour* a = AddBehaviour("a", 0);
    TestScriptBehaviour* b = AddBehaviour("b", 0);
    TestScriptBehaviour* endsRun = AddBehaviour("ends-run", 0);
    TestScriptBehaviour* c = AddBehaviour("c", 0);
    for (TestScriptBehaviour* batchable : {a, b, c})
        batchable->updateNode.batchable = true;
    RecordingBatch batch;
    GetBehaviourManager()->SetUpdateBatch(&batch);
    for (int frame = 0; frame < 2; ++frame)
    {
        EventLog().clear();
        GetBehaviourManager()->Update();
        EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a", "b", "ends-run", "c"}));
    }
    // The run [a, b] is called when the walk meets ends-run, which a disables meanwhile.
    a->onUpdate = [&](TestScriptBehaviour& self) {
        endsRun->SetEnabled(false);
        self.onUpdate = nullptr;
    };
    EventLog().clear();
    GetBehaviourManager()->Update();
    GetBehaviourManager()->SetUpdateBatch(nullptr);
    // The node at which the walk paused to flush has left the list meanwhile, and the walk must
    // still find its way on to c.
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"a", "b", "c"}));
    // Three walks of two runs each: [a, b], flushed at ends-run, then [c], flushed at the end.
    // Disabling ends-run during the flush leaves these sizes as they were.
    EXPECT_EQ(batch.runSizes, (std::vector<size_t>{2, 1, 2, 1, 2, 1}));
}

TEST(BehaviourManagers, EmptyTickAndManagerOutlivedByItsBehaviours)
{
    UpdateManager* manager = GetUpdateManager();
    ASSERT_NE(manager, nullptr);
    manager->Update();
    EXPECT_EQ(manager->KeyCount(), 0u);

    // Declared outside the block so that it outlives the manager, whose destruction must unlink
    // it.
    BehaviourListNode node;
    {
        BehaviourManager local;
        local.AddBehaviour(node, 3);
        EXPECT_TRUE(node.IsLinked());
        // The node is linked as soon as it is added, and after integration it is counted under its
        // key, 3.
        local.IntegrateLists();
        EXPECT_TRUE(local.Validate());
        EXPECT_EQ(local.KeyCount(), 1u);
    }
    EXPECT_FALSE(node.IsLinked());
}

TEST(BehaviourList, ValidateFindsANodeWhoseNeighbourDoesNotPointBack)
{
    // Declared before the nodes, so the nodes are destroyed first, while the list they are linked
    // into still exists.
    BehaviourList list;
    BehaviourListNode a, b;
    list.PushBack(a);
    list.PushBack(b);
    EXPECT_TRUE(list.Validate());
    // The argument limits the steps of the check, so a list too long for the limit fails even
    // though its links are sound.
    EXPECT_FALSE(list.Validate(1)) << "two nodes need more than one step";
    BehaviourListNode* const previous = b.previous;
    // Breaks one direction only: a still leads forward to b, but b no longer points back to a.
    b.previous = &b;
    EXPECT_FALSE(list.Validate());
    // The link is mended before the end of the test, where the nodes and the list are taken apart
    // through these pointers.
    b.previous = previous;
    EXPECT_TRUE(list.Validate());
}

TEST_F(BehaviourTest, DisabledScriptBehaviourGetsOnlyMessagesForAll)
{
    TestScriptBehaviour* b = AddBehaviour("b", 0);
    b->SetEnabled(false);
    EventLog().clear();
    MessageData data;
    holder->SendMessage(kOnApplicationPause, data);
    holder->SendMessage(kOnWillRenderObject, data);
    // Both messages are sent to the same disabled behaviour; the pause message arrives and the
    // render message does not.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"script:OnApplicationPause"}));
}
} // namespace
} // namespace Tarne
