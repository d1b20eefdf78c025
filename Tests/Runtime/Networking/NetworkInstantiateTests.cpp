/*
 * Checks network instantiation on the sending and the receiving side: which view ids the clones
 * get, what is sent and buffered, and what happens with a wrong count or an unknown prefab.
 * MakePrefab builds a small hierarchy and registers it under a fixed guid. Clones then come either
 * from the local call or from a payload written by hand, and their instance ids are noted so that
 * the fixture can destroy them at the end.
 */
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ComponentRulesHooks.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Networking/BitStreamPacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

namespace Tarne::TestSupport
{
namespace
{
using namespace PeerKit;

const AssetGUID kPickupGUID{{1, 2, 3, 4}};

class NetworkInstantiate : public NetworkFixture
{
protected:
    void TearDown() override
    {
        // Looking the ids up again skips a clone that is already gone, where a stored pointer
        // would dangle. The clones are destroyed before the base fixture is torn down.
        for (int id : clones)
            if (Object* clone = Object::FindLoadedObject(id))
                GetComponentRulesHooks()->destroyObjectChecked(clone, false);
        NetworkFixture::TearDown();
    }
    // A prefab with views on its root and on one child, or none.
    GameObject* MakePrefab(int rootViews, bool childView)
    {
        GameObject* root = MakeObject("Pickup");
        for (int i = 0; i < rootViews; ++i)
            AddView(root);
        // The child exists in either case; childView only decides whether it carries a view.
        GameObject* child = MakeObject("Glow");
        TransformOf(child).SetParent(&TransformOf(root));
        if (childView)
            AddView(child);
        // A payload names its prefab by guid alone, so the map must hold the prefab before
        // anything is received.
        manager->SetAssetToPrefab({{kPickupGUID, PPtr<GameObject>(root)}});
        manager->AwakeFromLoad(0);
        return root;
    }
    void AddView(GameObject* go)
    {
        auto* view = CreateObject<Tarne::NetworkView>();
        go->AddComponentInternal(view);
        view->Reset();
        view->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    }
    static Transform& TransformOf(GameObject* go)
    {
        return *static_cast<Transform*>(go->QueryComponentByClassID(Transform::kClassID));
    }
    // The view ids of the hierarchy, in hierarchy order.
    static std::vector<NetworkViewID> ViewIDs(Object* object)
    {
        std::vector<NetworkViewID> ids;
        auto* go = dynamic_cast<GameObject*>(object);
        // Null, or an object that is not a GameObject, gives an empty list. A view without an id
        // is still listed, with the default id, so positions match the hierarchy.
        if (go != nullptr)
            NetworkManager::VisitNetworkViews(TransformOf(go), [&](Tarne::NetworkView& v) { ids.push_back(v.GetViewID()); });
        return ids;
    }
    Object* Instantiate(GameObject* prefab)
    {
        Object* clone = manager->Instantiate(*prefab, Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), 0);
        if (clone != nullptr)
            clones.push_back(clone->GetInstanceID());
        return clone;
    }
    // A received instantiate payload as the layer writes it.
    static BitStream Payload(const AssetGUID& guid, int32_t count)
    {
        // The order is group, four guid words, an index byte, three position floats, four rotation
        // floats and the count. The view ids are not written here; the caller appends them.
        BitStream payload;
        payload.Write<int32_t>(0);
        for (uint32_t word : guid.data)
            payload.Write<uint32_t>(word);
        payload.Write<uint8_t>(255);
        for (float f : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f})
            payload.Write(f);
        // Written as given, so a test can claim more ids than it appends.
        payload.Write<int32_t>(count);
        return payload;
    }

    std::vector<int> clones;
};
using NetworkInstantiateOrder = NetworkInstantiate;

TEST_F(NetworkInstantiate, APrefabWithoutViewsSendsCountZeroAndTakesNoBatch)
{
    GameObject* prefab = MakePrefab(0, false);
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    LoopbackClient a;
    a.Listen("__RPCNetworkInstantiate");
    ASSERT_TRUE(Join(a));
    // Read after the join, so that only the instantiation lies between the two counts.
    const auto freeBefore = manager->GetViewIDAllocator().GetFreeRanges().size();
    Object* clone = Instantiate(prefab);
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName(), "Pickup(Clone)");
    EXPECT_EQ(manager->GetViewIDAllocator().GetFreeRanges().size(), freeBefore);
    ASSERT_EQ(manager->GetRPCBuffer().size(), 1u);
    // With no view to belong to, the buffered call carries the default view id; player 0 is the
    // server itself.
    EXPECT_EQ(manager->GetRPCBuffer()[0].viewID, NetworkViewID());
    EXPECT_EQ(manager->GetRPCBuffer()[0].player, 0);

    ASSERT_TRUE(PumpUntil([&] { return !a.calls.empty(); }, 3000, [&] { a.Pump(); }));
    BitStream in(a.calls[0].payload.data(), static_cast<uint32_t>(a.calls[0].payload.size()));
    BitStreamPacker packer(in, true);
    // The start values differ from the expected ones, so a read that fails cannot pass as a count
    // of 0.
    int32_t group = -1, word = 0, count = -1;
    packer.Serialize(group);
    for (int i = 0; i < 4; ++i)
        packer.Serialize(word);
    uint8_t index = 0;
    // Read from the stream itself rather than through the packer. Both advance the same position,
    // so the packer goes on right behind this byte.
    in.Read(index);
    Vector3f position(0, 0, 0);
    Quaternionf rotation;
    packer.Serialize(position, 0);
    packer.Serialize(rotation, 0);
    packer.Serialize(count);
    EXPECT_EQ(index, 255);
    EXPECT_EQ(position, Vector3f(1, 2, 3));
    EXPECT_EQ(count, 0);
}

TEST_F(NetworkInstantiate, TheViewsTakeTheirIdsInHierarchyOrderAndAClientRunsOutUntilItsBatchesArrive)
{
    GameObject* prefab = MakePrefab(2, true);
    // A client gets its ids in batches from the server, so it can run out of them.
    manager->SetPeerTypeForTests(kClient);
    NetworkViewIDAllocator& allocator = manager->GetViewIDAllocator();
    // With a batch size of 2, batch n holds the ids 2n and 2n + 1.
    allocator.Reset(2, 1, 0, 1);
    allocator.ReceiveBatch(1); // ids 2 and 3
    LogCapture log;
    Object* first = Instantiate(prefab);
    ASSERT_NE(first, nullptr);
    // Three views share two ids. The root's views come first and take 2 and 3; the child's view
    // keeps the default id, and the clone is created all the same.
    EXPECT_EQ(ViewIDs(first), (std::vector<NetworkViewID>{NetworkViewID::MakeAllocatedID(2), NetworkViewID::MakeAllocatedID(3),
                                                          NetworkViewID()}));
    EXPECT_TRUE(log.Contains("Failed to allocate view id because no NetworkView's were available to allocate from."));
    // Running short has also made the client ask for more batches.
    EXPECT_GT(allocator.GetBatchesInFlight(), 0);

    // The answers arrive; the next instantiation has ids for every view.
    allocator.ReceiveBatch(2);
    allocator.ReceiveBatch(3);
    Object* second = Instantiate(prefab);
    ASSERT_NE(second, nullptr);
    // Batches 2 and 3 bring the ids 4 to 7, of which the three views take the first three.
    EXPECT_EQ(ViewIDs(second), (std::vector<NetworkViewID>{NetworkViewID::MakeAllocatedID(4), NetworkViewID::MakeAllocatedID(5),
                                                           NetworkViewID::MakeAllocatedID(6)}));
    // Set back before the teardown, as no connection stands behind the client state.
    manager->SetPeerTypeForTests(kDisconnected);
}

TEST_F(NetworkInstantiate, AReceivedViewIdCountIsBoundedByTheBitsThatFollowIt)
{
    MakePrefab(1, false);
    // One id follows in each payload. -1 is negative, 3 claims more than is there, and 0x7FFFFFFF
    // would overflow 32 bits if it were multiplied by the size of an id.
    for (int32_t count : {-1, 3, 0x7FFFFFFF})
    {
        BitStream payload = Payload(kPickupGUID, count);
        NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(7), payload);
        LogCapture log;
        // The count is refused before a clone is handed out, so there is nothing to note for the
        // teardown.
        EXPECT_EQ(manager->InstantiateReceived(payload, SystemAddress(), 0), nullptr) << count;
        EXPECT_TRUE(log.Contains("too short for its view ids")) << count;
    }
    // A count that matches the data is accepted, and the clone takes the received id, not one from
    // the local allocator.
    BitStream exact = Payload(kPickupGUID, 1);
    NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(7), exact);
    Object* clone = manager->InstantiateReceived(exact, SystemAddress(), 0);
    ASSERT_NE(clone, nullptr);
    clones.push_back(clone->GetInstanceID());
    EXPECT_EQ(ViewIDs(clone), std::vector<NetworkViewID>{NetworkViewID::MakeAllocatedID(7)});
}

// The clones take their received view ids before anything on them wakes.
TEST_F(NetworkInstantiateOrder, AnAwakeOnAReceivedCloneSeesItsOwnViewID)
{
    GameObject* prefab = MakePrefab(1, false);
    auto* watcher = CreateObject<ViewIDAtAwake>();
    prefab->AddComponentInternal(watcher);
    watcher->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
    // The list is static and the watcher on the prefab has just been awakened, so it is emptied to
    // leave only what the clone sees.
    ViewIDAtAwake::seen.clear();
    BitStream payload = Payload(kPickupGUID, 1);
    NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(7), payload);
    Object* clone = manager->InstantiateReceived(payload, SystemAddress(), 0);
    ASSERT_NE(clone, nullptr);
    clones.push_back(clone->GetInstanceID());
    EXPECT_EQ(ViewIDAtAwake::seen, std::vector<NetworkViewID>{NetworkViewID::MakeAllocatedID(7)});
}

TEST_F(NetworkInstantiate, AnUnknownPrefabCreatesNothingButTheServerStillRelaysAndBuffersIt)
{
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    LoopbackClient a, b;
    b.Listen("__RPCNetworkInstantiate");
    // Joining in this order makes the first client player 1, the number expected in the buffer
    // below.
    ASSERT_TRUE(Join(a));
    ASSERT_TRUE(Join(b));
    LogCapture log;
    // This guid is in no map, as the test registers no prefab.
    BitStream payload = Payload(AssetGUID{{9, 9, 9, 9}}, 0);
    ASSERT_TRUE(a.peer.RPC("__RPCNetworkInstantiate", &payload, kHighPriority, kReliableOrdered, 0, a.Server(), false, true));
    // The call reaches the second client only through the server, so its arrival shows that the
    // server passed it on although it could not create the object itself.
    ASSERT_TRUE(PumpUntil([&] { return !b.calls.empty(); }, 3000, [&] { a.Pump(), b.Pump(); }));
    EXPECT_TRUE(log.Contains("Network.Instantiate on the receiving client failed because the asset couldn't be found in the project"));
    ASSERT_EQ(manager->GetRPCBuffer().size(), 1u);
    // The buffered call is kept under the client that sent it, not under the server.
    EXPECT_EQ(manager->GetRPCBuffer()[0].player, 1);
    EXPECT_EQ(manager->GetRPCBuffer()[0].viewID, NetworkViewID());
}
} // namespace
} // namespace Tarne::TestSupport
