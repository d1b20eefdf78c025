/*
 * Checks how a network view and its manager work together: which list a view sits in, how scene
 * ids stay unique, and what a view remembers about players and its owner. AddView attaches a view
 * to a fixture object and wakes it, which registers it with the installed manager; the tests then
 * change the view or the manager and look at the other one. The last test leaves the network out
 * and follows a view through storage and back.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Networking/NetworkView.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManagerTransfers.h"

namespace Tarne::TestSupport
{
namespace
{
// Named after the class; inside the tests the class itself is Tarne::NetworkView.
class NetworkView : public NetworkFixture
{
protected:
    // The setters come after Reset, so that it cannot undo them, and waking comes last, so that
    // the view registers with its final synchronization mode and id. The awake mode matters too:
    // the level prefix test passes 1 to have the manager's prefix applied.
    Tarne::NetworkView* AddView(GameObject* go, int stateSynchronization = Tarne::NetworkView::kReliableDeltaCompressed,
                         NetworkViewID id = NetworkViewID(), int awakeMode = GameObject::kAddComponentAwakeMode)
    {
        auto* view = CreateObject<Tarne::NetworkView>();
        go->AddComponentInternal(view);
        view->Reset();
        view->SetStateSynchronization(stateSynchronization);
        view->SetViewIDDirect(id);
        view->AwakeFromLoad(awakeMode);
        return view;
    }
};

TEST_F(NetworkView, AFreshViewObservesItsTransformAndSceneIdsStayUnique)
{
    GameObject* go = MakeObject("Crate");
    Tarne::NetworkView* first = AddView(go, 1, NetworkViewID::MakeSceneID(1));
    EXPECT_EQ(first->GetObserved(), go->QueryComponentByClassID(Transform::kClassID));
    Tarne::NetworkView* second = AddView(MakeObject("Barrel"), 1, NetworkViewID::MakeSceneID(4));
    // The new id is one above the highest in use, 4 + 1 = 5; the gap at 2 and 3 is not filled.
    EXPECT_EQ(manager->MakeNewSceneViewID(), NetworkViewID::MakeSceneID(5));
    EXPECT_EQ(manager->CheckSceneViewID(second, second->GetViewID()), second->GetViewID());
    // A duplicate, an allocated id or scene id 0 is replaced.
    LogCapture log;
    // No view is passed, so id 1 counts as taken by the first view. The check reserves nothing,
    // which is why 5 comes back each time.
    EXPECT_EQ(manager->CheckSceneViewID(nullptr, NetworkViewID::MakeSceneID(1)), NetworkViewID::MakeSceneID(5));
    EXPECT_TRUE(log.Contains("Fixing invalid scene view ID SceneID: 1 Level Prefix: 0"));
    EXPECT_EQ(manager->CheckSceneViewID(nullptr, NetworkViewID::MakeAllocatedID(8)), NetworkViewID::MakeSceneID(5));
    EXPECT_EQ(manager->CheckSceneViewID(nullptr, NetworkViewID::MakeSceneID(0)), NetworkViewID::MakeSceneID(5));
}

TEST_F(NetworkView, StateSynchronizationChoosesTheList)
{
    Tarne::NetworkView* off = AddView(MakeObject("Off"), Tarne::NetworkView::kNoStateSynch, NetworkViewID::MakeSceneID(1));
    Tarne::NetworkView* on = AddView(MakeObject("On"), Tarne::NetworkView::kUnreliable, NetworkViewID::MakeSceneID(2));
    EXPECT_TRUE(off->IsInUnsynchronizedList());
    EXPECT_TRUE(on->IsInSynchronizedList());
    EXPECT_TRUE(off->IsInAllViewsList() && on->IsInAllViewsList());
    EXPECT_EQ(manager->FindNetworkView(on->GetViewID()), on);
    EXPECT_EQ(manager->FindNetworkView(off->GetViewID()), off);
    // Disabling takes the view out of the synchronized list but not out of the list of all views.
    // Lookup by id no longer finds it, and returns null with a log line.
    on->SetEnabled(false);
    EXPECT_FALSE(on->IsInSynchronizedList());
    EXPECT_TRUE(on->IsInAllViewsList());
    LogCapture log;
    EXPECT_EQ(manager->FindNetworkView(on->GetViewID()), nullptr);
    EXPECT_TRUE(log.Contains("View ID SceneID: 2 Level Prefix: 0 not found during lookup. Strange behaviour may occur"));
}

TEST_F(NetworkView, LevelPrefixesSeparateTheSameSceneId)
{
    manager->SetLevelPrefix(1);
    Tarne::NetworkView* a = AddView(MakeObject("A"), 1, NetworkViewID::MakeSceneID(5), 1);
    // Changing the prefix affects views that wake later; the first view keeps prefix 1, so the
    // same scene id 5 names two different views.
    manager->SetLevelPrefix(2);
    Tarne::NetworkView* b = AddView(MakeObject("B"), 1, NetworkViewID::MakeSceneID(5), 1);
    EXPECT_NE(a->GetViewID(), b->GetViewID());
    EXPECT_EQ(a->GetViewID().GetID(), b->GetViewID().GetID());
    EXPECT_EQ(a->GetViewID().GetLevelPrefix(), 1u);
    EXPECT_EQ(b->GetViewID().GetLevelPrefix(), 2u);
}

TEST_F(NetworkView, ScopeAndInitialStateBits)
{
    Tarne::NetworkView* view = AddView(MakeObject("V"));
    EXPECT_TRUE(view->IsInScope(4));
    // Players are in scope by default, and asking about index 4 is enough to grow the bits to 4 +
    // 1 = 5.
    EXPECT_EQ(view->GetScopeBitCount(), 5);
    view->SetScope(4, false);
    EXPECT_FALSE(view->IsInScope(4));
    view->SetInitialStateSent(1, false); // outside and not sent: nothing grows
    EXPECT_EQ(view->GetInitialStateBitCount(), 0);
    // Sending to index 2 grows the bits, and the skipped index 1 reads as not sent. After a server
    // session has started and ended they are all gone, so a later session begins with nothing
    // marked as sent.
    view->SetInitialStateSent(2, true);
    EXPECT_TRUE(view->GetInitialStateSent(2));
    EXPECT_FALSE(view->GetInitialStateSent(1));
    ASSERT_EQ(manager->InitializeServer(2, 0, false), 0);
    manager->Disconnect(0);
    EXPECT_EQ(view->GetInitialStateBitCount(), 0);
    EXPECT_EQ(view->GetOwnerAddress().binaryAddress, 0u);
}

TEST_F(NetworkView, OwnerAddressFollowsTheIdsOwner)
{
    Tarne::NetworkView* view = AddView(MakeObject("V"));
    ASSERT_EQ(manager->InitializeServer(2, 0, false), 0);
    view->SetViewID(manager->AllocateViewID());
    EXPECT_EQ(view->GetOwnerAddress(), manager->GetOwnAddress());
    // The server role has to end before the manager can be given a client's init message.
    manager->Disconnect(0);
    // A client holding batch 3 as player 7: an id of another player records address 0.
    PeerKit::Packet init;
    PeerKit::BitStream message;
    message.Write<uint8_t>(kIdServerInit);
    for (int32_t v : {1, 0, 7, 50, 1, 3})
        message.Write<int32_t>(v);
    init.Assign(message.GetData(), message.GetNumberOfBytesUsed());
    init.systemAddress.SetFromString("127.0.0.1:4000");
    manager->HandlePacketForTests(init);
    // With 50 ids to a batch, 60 lies in batch 1, while batch 3 covers 150 to 199. The id is
    // stored even though its owner's address is not known.
    view->SetViewID(NetworkViewID::MakeAllocatedID(60));
    EXPECT_EQ(view->GetOwnerAddress().binaryAddress, 0u);
    EXPECT_EQ(view->GetViewID(), NetworkViewID::MakeAllocatedID(60));
}

TEST_F(NetworkView, StoresSynchronizationObservedAndIdWithoutThePrefix)
{
    GameObject* go = MakeObject("V");
    NetworkViewID id = NetworkViewID::MakeSceneID(9);
    id.SetLevelPrefix(4);
    Tarne::NetworkView* view = AddView(go, Tarne::NetworkView::kUnreliable, id, 0);
    const TypeTree tree = BuildTypeTree(*view);
    const std::vector<std::string> names = ChildNames(tree);
    // Guards the end() - 3 below. Only the last three names are compared, because the fields of
    // the base classes come before them.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"m_StateSynchronization", "m_Observed", "m_ViewID"}));
    const std::vector<uint8_t> bytes = WriteObjectBytes(*view);
    auto* copy = CreateObject<Tarne::NetworkView>();
    ASSERT_TRUE(ReadObjectBytes(*copy, bytes));
    EXPECT_EQ(copy->GetStateSynchronization(), Tarne::NetworkView::kUnreliable);
    // The id was given prefix 4 but comes back with prefix 0, since the prefix belongs to the
    // loaded level and is not stored.
    EXPECT_EQ(copy->GetViewID(), NetworkViewID::MakeSceneID(9));
    // The copy was not made by MakeObject, so the fixture would not clean it up.
    Object::DestroyAndUnregister(copy);
}
} // namespace
} // namespace Tarne::TestSupport
