/*
 * Checks how game objects hold components, pass on activation, and deliver messages. Test
 * components write what happens to them into one shared event log, so a test can compare the exact
 * order of awake, deactivate and message events; it clears the log just before the step it
 * measures. Game objects go into a list in the fixture, which destroys them when the test ends. A
 * second fixture puts component entries straight into a game object's container, as loading does,
 * and then queries or checks the object to see which entries are kept, corrected or dropped.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"

#include "Tests/Runtime/BaseClasses/TestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using namespace TestSupport;

// Destroys whatever is in made when the test ends, so a test must not destroy a listed game object
// itself. A component that was taken off its game object is no longer reached this way, and the
// test has to destroy it.
class GameObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { EventLog().clear(); }
    void TearDown() override
    {
        // Goes backwards because tests make a parent before its child: the child is then destroyed
        // first, while its parent still exists.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            DestroyGameObject(*it);
    }
    // The object comes with a transform at index 0, so the first component a test adds lands at
    // index 1. Pass transform to get that component's pointer for building a hierarchy.
    GameObject* Make(const char* name, Transform** transform = nullptr)
    {
        made.push_back(NewGameObject(name, transform));
        return made.back();
    }
    // The component has to exist before it can be attached. Attaching links both sides: go lists
    // the component, and the component points back at go.
    TestComponent* AddTestComponent(GameObject* go)
    {
        TestComponent* c = CreateObject<TestComponent>();
        go->AddComponentInternal(c);
        return c;
    }
    std::vector<GameObject*> made;
};

TEST_F(GameObjectTest, QueriesUseTheStoredClassAndDerivation)
{
    GameObject* go = Make("Cube");
    TestComponent* first = AddTestComponent(go);
    TestComponent* second = AddTestComponent(go);
    EXPECT_EQ(go->QueryComponentByClassID(TestComponent::kClassID), first);
    EXPECT_EQ(go->QueryComponentByClassID(Component::kClassID), nullptr); // exact class only
    EXPECT_EQ(go->QueryComponentDerivedFrom(Component::kClassID), go->GetComponentAtIndex(0)); // the transform
    // The transform, first and second all derive from Component, which makes 3. None of them is a
    // Behaviour, so the next count is 0.
    EXPECT_EQ(go->CountDerivedComponents(Component::kClassID), 3);
    EXPECT_EQ(go->CountDerivedComponents(Behaviour::kClassID), 0);
    EXPECT_EQ(go->GetComponentIndex(second), 2);

    // Index 1 is first, behind the transform. Removal clears its back pointer and closes the gap,
    // so second moves from 2 to 1. The component itself stays alive, which is why first can still
    // be read and must be destroyed below.
    go->RemoveComponentAtIndex(1);
    EXPECT_EQ(first->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(go->GetComponentIndex(first), -1);
    EXPECT_EQ(go->GetComponentIndex(second), 1);
    Object::DestroyAndUnregister(first);
}

TEST_F(GameObjectTest, AddingAComponentWakesItByActivationAndAnnouncesIt)
{
    GameObject* go = Make("Holder");
    TestComponent* inactive = AddTestComponent(go);
    go->Activate();
    // Drops what the first add and the activation logged. What remains comes from the second add
    // alone: one awake for the new component, then one message for each of the two.
    EventLog().clear();
    TestComponent* active = AddTestComponent(go);
    EXPECT_EQ(inactive->GetGameObjectPtr(), go);
    // Every TestComponent hears OnDidAddComponent, the new one included.
    const std::vector<std::string> expected = {"awake:Holder:8", "message:OnDidAddComponent",
                                               "message:OnDidAddComponent"};
    EXPECT_EQ(EventLog(), expected);
    EXPECT_EQ(active->GetHideFlags(), go->GetHideFlags());
}

TEST_F(GameObjectTest, NameLayerAndTag)
{
    TestSupport::LogCapture capture;
    GameObject* go = Make("Original");
    // An empty name is refused and the old one stays.
    go->SetName("");
    EXPECT_STREQ(go->GetName(), "Original");
    go->SetLayer(5);
    // 32 is one past the last layer, so the call logs an error and leaves layer 5 in place.
    go->SetLayer(32);
    EXPECT_EQ(go->GetLayer(), 5u);
    EXPECT_TRUE(capture.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));

    Component* detached = CreateObject<TestComponent>();
    // Without a game object a component has no name to borrow, so it reports its class name. Once
    // attached, it reads and writes the game object's name, as the rename below shows.
    EXPECT_STREQ(detached->GetName(), "TestComponent");
    detached->SetName("ignored");
    Object::DestroyAndUnregister(detached);

    TestComponent* c = AddTestComponent(go);
    EXPECT_STREQ(c->GetName(), "Original");
    c->SetName("Renamed");
    EXPECT_STREQ(go->GetName(), "Renamed");
    EventLog().clear();
    // One component is listening, so the two log entries mean that the tag change and the layer
    // change each send OnLayersChanged once.
    go->SetTag(3);
    go->SetLayer(2);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"message:OnLayersChanged", "message:OnLayersChanged"}));
}

TEST_F(GameObjectTest, HideFlagsReachEveryComponent)
{
    GameObject* go = Make("Hidden");
    TestComponent* c = AddTestComponent(go);
    // The flags are copied into the components, including the transform at index 0, which the test
    // did not add itself.
    go->SetHideFlags(5);
    EXPECT_EQ(c->GetHideFlags(), 5u);
    EXPECT_EQ(go->GetComponentAtIndex(0)->GetHideFlags(), 5u);
}

TEST_F(GameObjectTest, ChangingTheTagMovesAnActiveObjectBetweenLists)
{
    GameObject* go = Make("Tagged");
    go->Activate();
    // Looks for go by address. ForEach keeps walking after a hit, so found must hold on to an
    // earlier true instead of being overwritten by the next object.
    auto inList = [go](int list) {
        bool found = false;
        GetActiveGameObjects(list).ForEach([&](GameObject& g) { found = found || &g == go; });
        return found;
    };
    EXPECT_TRUE(inList(kUntaggedActiveGameObjects));
    // The object starts in the untagged list. A nonzero tag has to take it out of that list as
    // well as put it in the tagged one, or it would be visited twice.
    go->SetTag(5);
    EXPECT_TRUE(inList(kTaggedActiveGameObjects));
    EXPECT_FALSE(inList(kUntaggedActiveGameObjects));
    go->Deactivate(0);
    EXPECT_FALSE(go->IsInActiveList());
    go->SetTag(0); // an inactive object joins no list
    EXPECT_FALSE(go->IsInActiveList());
}

TEST_F(GameObjectTest, ActivationWakesChildrenComponentsAfterTheWholeSubtreeIsWalked)
{
    Transform *rootT, *childT, *grandT, *offT;
    GameObject* root = Make("Root", &rootT);
    GameObject* child = Make("Child", &childT);
    GameObject* grand = Make("Grand", &grandT);
    GameObject* off = Make("Off", &offT);
    childT->SetParent(rootT);
    grandT->SetParent(childT);
    offT->SetParent(rootT);
    AddTestComponent(root);
    AddTestComponent(child);
    AddTestComponent(grand);
    AddTestComponent(off);
    // Sets only the objects' own flags. Root is still inactive, so child and grand do not become
    // active in the hierarchy until root does.
    child->SetSelfActiveInternal(true);
    grand->SetSelfActiveInternal(true);
    // off stays inactive by its own flag
    EventLog().clear();

    // The walk goes Root, Child, Grand and skips Off, whose own flag is false. Components wake on
    // the way back, so Grand comes first and Root last.
    root->Activate();
    // The queue puts each game object's components in the components bucket in walk order:
    // deepest first, then the parent's.
    const std::vector<std::string> expected = {"awake:Grand:8", "awake:Child:8", "awake:Root:8"};
    EXPECT_EQ(EventLog(), expected);
    EXPECT_TRUE(grand->IsActiveInHierarchy());
    EXPECT_FALSE(off->IsActiveInHierarchy());
    EXPECT_TRUE(grand->IsInActiveList());

    EventLog().clear();
    // The argument is passed down to each component, so 7 appears in all three entries. The order
    // is again deepest first.
    root->Deactivate(7);
    EXPECT_FALSE(grand->IsActiveInHierarchy());
    EXPECT_FALSE(grand->IsInActiveList());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"deactivate:Grand:7", "deactivate:Child:7", "deactivate:Root:7"}));
}

TEST_F(GameObjectTest, DeactivatingAChildOfAnInactiveParentOnlyClearsItsFlag)
{
    Transform *parentT, *childT;
    Make("Parent", &parentT);
    GameObject* child = Make("Child", &childT);
    childT->SetParent(parentT);
    AddTestComponent(child);
    // The flag is set while the parent is inactive, so the child is never active in the hierarchy.
    // Deactivating it has nothing to undo, and its component must hear nothing.
    child->SetSelfActiveInternal(true);
    EventLog().clear();
    child->Deactivate(0);
    EXPECT_FALSE(child->IsSelfActive());
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(GameObjectTest, SetActiveRecursivelySetsTheWholeSubtree)
{
    Transform *rootT, *childT;
    GameObject* root = Make("Root", &rootT);
    GameObject* child = Make("Child", &childT);
    childT->SetParent(rootT);
    // Unlike Activate, which leaves a child's own flag alone, this call writes the flag on the
    // child too, in both directions.
    root->SetActiveRecursively(true);
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_TRUE(child->IsActiveInHierarchy());
    root->SetActiveRecursively(false);
    EXPECT_FALSE(child->IsSelfActive());
    EXPECT_FALSE(root->IsActiveInHierarchy());
}

TEST_F(GameObjectTest, ReentrantActivationIsRefusedAndTheOuterOneCompletes)
{
    TestSupport::LogCapture capture;
    GameObject* go = Make("Busy");
    TestComponent* c = AddTestComponent(go);
    // The object must be active first, otherwise Deactivate would not reach the component and the
    // callback would never run.
    go->Activate();
    // Runs in the middle of Deactivate. The nested Activate is refused with a log message, and the
    // outer call still finishes and leaves the object out of the active lists.
    c->onDeactivate = [go](TestComponent&) { go->Activate(); };
    go->Deactivate(0);
    EXPECT_TRUE(capture.Contains("GameObject is already being activated or deactivated."));
    EXPECT_FALSE(go->IsActiveInHierarchy());
    EXPECT_FALSE(go->IsInActiveList());
}

TEST_F(GameObjectTest, SendMessageSurvivesHandlersThatAddAndRemoveComponents)
{
    GameObject* go = Make("Sender");
    TestComponent* a = AddTestComponent(go);
    TestComponent* b = AddTestComponent(go);
    TestComponent* added = nullptr;
    // Adds a component while SendMessage is still walking the container. The null check limits
    // this to one, even if the handler hears the message again.
    a->onMessage = [&](TestComponent&, int id) {
        if (id == kOnLayersChanged.messageID && added == nullptr)
        {
            added = CreateObject<TestComponent>();
            go->AddComponentInternal(added);
        }
    };
    // Takes itself out during the same walk. The index is looked up at that moment because an
    // earlier handler may have changed the container.
    b->onMessage = [&](TestComponent& self, int id) {
        if (id == kOnLayersChanged.messageID)
            go->RemoveComponentAtIndex(go->GetComponentIndex(&self));
    };
    EventLog().clear();
    MessageData data;
    go->SendMessage(kOnLayersChanged, data);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(go->GetComponentIndex(b), -1);
    Object::DestroyAndUnregister(b);
    // a and the component it added are still attached and handle this message, even though b is
    // gone.
    EXPECT_TRUE(go->WillHandleMessage(kOnLayersChanged));
    EXPECT_FALSE(go->WillHandleMessage(kOnTriggerEnter));
}

TEST_F(GameObjectTest, SupportedMessagesMaskIsTheUnionAndAnnouncedOnChange)
{
    GameObject* go = Make("Mask");
    TestComponent* a = AddTestComponent(go);
    a->supportedMessages = 1;
    // a changed its mask after it was attached, so the stored union must be rebuilt by hand. b
    // sets its mask before it is attached, and adding it rebuilds the union: 1 | 16 = 17, which
    // both components are then told.
    go->UpdateSupportedMessages();
    TestComponent* b = CreateObject<TestComponent>();
    b->supportedMessages = 16;
    go->AddComponentInternal(b);
    EXPECT_EQ(go->GetSupportedMessages(), 17u);
    EXPECT_EQ(a->lastMaskSeen, 17u);
    EXPECT_EQ(b->lastMaskSeen, 17u);
    // Both components are told of the coming destruction. A mask rebuilt after this point is 0.
    go->WillDestroyGameObject();
    EXPECT_TRUE(a->willDestroy && b->willDestroy);
    go->UpdateSupportedMessages();
    EXPECT_EQ(go->GetSupportedMessages(), 0u);
}

// Loading leaves references as tagged ids; CheckConsistency repairs what a file got wrong.
class GameObjectConsistency : public GameObjectTest
{
protected:
    // Appends the entry without going through AddComponentInternal, so the component gets no back
    // pointer. The class id is stored as given and may differ from the component's real class.
    void AddLoadedEntry(GameObject* go, int classID, int instanceID)
    {
        GameObject::ComponentPair entry{classID, {}};
        entry.component.SetInstanceIDFromFile(instanceID);
        go->GetComponentContainerInternal().push_back(entry);
    }
};

TEST_F(GameObjectConsistency, MissingTransformIsAdded)
{
    TestSupport::LogCapture capture;
    // CreateObject gives a bare game object with an empty container, while Make would already
    // supply a transform.
    GameObject* go = CreateObject<GameObject>();
    made.push_back(go);
    go->CheckConsistency();
    EXPECT_TRUE(capture.Contains("Transform component could not be found on game object. Adding one!"));
    EXPECT_NE(go->QueryComponentByClassID(Transform::kClassID), nullptr);
}

TEST_F(GameObjectConsistency, BrokenAndForeignReferencesAreRepaired)
{
    TestSupport::LogCapture capture;
    GameObject* go = Make("Loaded");
    GameObject* other = Make("Other");
    TestComponent* orphan = CreateObject<TestComponent>(); // no game object
    TestComponent* foreign = AddTestComponent(other);      // belongs to another game object
    AddLoadedEntry(go, TestComponent::kClassID, orphan->GetInstanceID());
    AddLoadedEntry(go, TestComponent::kClassID, foreign->GetInstanceID());
    AddLoadedEntry(go, TestComponent::kClassID, 4444); // unknown everywhere

    go->CheckConsistency();
    EXPECT_TRUE(capture.Contains("Component TestComponent could not be loaded when loading game object. Cleaning up!"));
    EXPECT_TRUE(capture.Contains("Component (TestComponent) has a broken GameObject reference. Fixing!"));
    EXPECT_TRUE(capture.Contains("Failed to load component (TestComponent)! Removing it!"));
    EXPECT_EQ(orphan->GetGameObjectPtr(), go);
    // Four entries go in: the transform, orphan, foreign and 4444. Orphan has no owner and is
    // adopted, foreign keeps its own game object and loses its entry here, and 4444 leads to no
    // object. Two entries remain.
    EXPECT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentIndex(foreign), -1);
    EXPECT_EQ(foreign->GetHideFlags(), 13u);
    EXPECT_EQ(foreign->GetGameObjectPtr(), other);
}

TEST_F(GameObjectConsistency, AListedClassThatIsNotTheComponentsOwnIsCorrected)
{
    TestSupport::LogCapture capture;
    GameObject* go = CreateObject<GameObject>();
    made.push_back(go);
    TestComponent* impostor = CreateObject<TestComponent>();
    // Sets the back pointer so that the class id is the one thing wrong with the entry.
    impostor->SetGameObjectInternal(go);
    // A crafted file lists a TestComponent as the Transform.
    AddLoadedEntry(go, Transform::kClassID, impostor->GetInstanceID());
    // The query compares the entry with the component's real class, returns null and corrects the
    // entry on the spot, before CheckConsistency runs. Otherwise a caller would get a
    // TestComponent where it expects a Transform.
    EXPECT_EQ(go->QueryComponentByClassID(Transform::kClassID), nullptr);
    EXPECT_TRUE(capture.Contains("Component (TestComponent) is listed as class 4 (Transform)"));
    EXPECT_EQ(go->GetComponentClassIDAtIndex(0), TestComponent::kClassID);
    // With the entry corrected, no transform is left in the container, so one is added and the
    // impostor stays as a TestComponent.
    go->CheckConsistency();
    EXPECT_TRUE(capture.Contains("Transform component could not be found on game object. Adding one!"));
    EXPECT_EQ(go->QueryComponentByClassID(TestComponent::kClassID), impostor);
    EXPECT_NE(go->QueryComponentByClassID(Transform::kClassID), impostor);
}

TEST_F(GameObjectConsistency, ComponentNotListedByItsGameObjectIsAdded)
{
    TestSupport::LogCapture capture;
    GameObject* go = Make("Forgetful");
    TestComponent* c = CreateObject<TestComponent>();
    // Only the component knows about the link. Its own CheckConsistency sees that go does not list
    // it and appends it behind the transform, at index 1.
    c->SetGameObjectInternal(go);
    c->CheckConsistency();
    EXPECT_TRUE(capture.Contains("CheckConsistency: GameObject does not reference component TestComponent. Fixing."));
    EXPECT_EQ(go->GetComponentIndex(c), 1);
}
} // namespace
} // namespace Tarne
