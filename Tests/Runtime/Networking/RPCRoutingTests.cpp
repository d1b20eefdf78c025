#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/RPCPayload.h"
#include "Runtime/Networking/ScriptRPC.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

namespace Tarne::TestSupport
{
namespace
{
using namespace PeerKit;
using Ints = std::vector<int32_t>;

// The script side as the server sees it: every invocation's argument.
std::vector<int32_t> s_Invoked;
const ScriptRPCBridge kRecordingBridge = {
    [](Tarne::NetworkView&, const char*, BitStream& arguments, const SystemAddress&, const NetworkViewID&, uint64_t) {
        int32_t value = 0;
        arguments.Read(value);
        s_Invoked.push_back(value);
    },
    nullptr};

BitStream MakeCall(const NetworkViewID& id, int mode, int32_t argument, bool relay = false, int32_t player = -1)
{
    BitStream payload;
    WriteRPCHeader(payload, RPCHeader{id, mode, relay, player});
    payload.Write<int32_t>(argument);
    return payload;
}

// The int argument of every recorded "Ping", in arrival order.
Ints Arguments(const LoopbackClient& client, std::vector<RPCHeader>* headers = nullptr)
{
    Ints values;
    for (const LoopbackClient::Call& call : client.calls)
    {
        if (call.name != "Ping")
            continue;
        BitStream in(call.payload.data(), static_cast<uint32_t>(call.payload.size()));
        RPCHeader header;
        int32_t value = 0;
        EXPECT_TRUE(ReadRPCHeader(in, header) && in.Read(value));
        if (headers)
            headers->push_back(header);
        values.push_back(value);
    }
    return values;
}

class RPCRouting : public NetworkFixture
{
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        s_Invoked.clear();
        SetScriptRPCBridge(&kRecordingBridge);
        RegisterScriptRPC("Ping");
        view = AddView("Door", NetworkViewID::MakeSceneID(1), 0);
        ASSERT_EQ(manager->InitializeServer(8, 0, false), 0);
    }
    void TearDown() override
    {
        SetScriptRPCBridge(nullptr);
        NetworkFixture::TearDown();
    }
    Tarne::NetworkView* AddView(const char* name, const NetworkViewID& id, int group)
    {
        auto* v = CreateObject<Tarne::NetworkView>();
        MakeObject(name)->AddComponentInternal(v);
        v->Reset();
        v->SetViewIDDirect(id);
        v->SetGroup(group);
        v->AwakeFromLoad(GameObject::kAddComponentAwakeMode);
        return v;
    }
    bool JoinListening(LoopbackClient& client)
    {
        client.Listen("Ping");
        return Join(client);
    }
    void Send(LoopbackClient& from, const BitStream& payload)
    {
        ASSERT_TRUE(from.peer.RPC("Ping", &payload, kHighPriority, kReliableOrdered, 0, from.Server(), false, true));
    }
    // Pumps the server and every client for a while: long enough for anything in flight to land.
    void Settle(std::initializer_list<LoopbackClient*> clients, int milliseconds = 250)
    {
        PumpUntil([] { return false; }, milliseconds, [&] {
            for (LoopbackClient* c : clients)
                c->Pump();
        });
    }

    Tarne::NetworkView* view = nullptr;
};

TEST_F(RPCRouting, RelayedCallsReachTheOtherPlayersButNeverTheirCallerAndServerCallsStayOnTheServer)
{
    LoopbackClient a, b;
    ASSERT_TRUE(JoinListening(a));
    ASSERT_TRUE(JoinListening(b));
    Send(a, MakeCall(view->GetViewID(), kRPCServer, 10));
    Send(a, MakeCall(view->GetViewID(), kRPCOthers, 11));
    Send(a, MakeCall(view->GetViewID(), kRPCAll, 12));
    ASSERT_TRUE(PumpUntil([&] { return Arguments(b).size() == 2; }, 3000, [&] { a.Pump(), b.Pump(); }));
    Settle({&a, &b});
    EXPECT_EQ(Arguments(b), (Ints{11, 12}));
    EXPECT_EQ(Arguments(a), Ints{});
    EXPECT_EQ(s_Invoked, (Ints{10, 11, 12}));
    EXPECT_TRUE(manager->GetRPCBuffer().empty());
}

TEST_F(RPCRouting, ALateJoinerGetsTheBufferInCallOrderWithTheCallsOfAPlayerWhoLeft)
{
    LoopbackClient a;
    ASSERT_TRUE(JoinListening(a));
    Send(a, MakeCall(view->GetViewID(), kRPCOthers | kRPCBuffered, 21));
    ASSERT_TRUE(PumpUntil([&] { return s_Invoked.size() == 1; }, 3000, [&] { a.Pump(); }));
    manager->SendRPC("Ping", kRPCAll | kRPCBuffered, MakeCall(view->GetViewID(), kRPCAll | kRPCBuffered, 22),
                     view->GetViewID(), 0);
    ASSERT_EQ(manager->GetRPCBuffer().size(), 2u);
    EXPECT_EQ(manager->GetRPCBuffer()[0].player, 1);
    EXPECT_EQ(manager->GetRPCBuffer()[1].player, 0);

    a.peer.CloseConnection(a.Server(), true);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetConnections().empty(); }, 3000, [&] { a.Pump(); }));
    LoopbackClient late;
    ASSERT_TRUE(JoinListening(late));
    ASSERT_TRUE(PumpUntil([&] { return Arguments(late).size() == 2; }, 3000, [&] { late.Pump(); }));
    EXPECT_EQ(Arguments(late), (Ints{21, 22}));
}

TEST_F(RPCRouting, ACallForOnePlayerIsPassedOnWithItsRelayBitClearedAndNotRunOnTheServer)
{
    LoopbackClient a, b;
    ASSERT_TRUE(JoinListening(a));
    ASSERT_TRUE(JoinListening(b));
    Send(a, MakeCall(view->GetViewID(), kRPCSpecificPlayer, 31, true, 2));
    std::vector<RPCHeader> headers;
    ASSERT_TRUE(PumpUntil([&] { return Arguments(b).size() == 1; }, 3000, [&] { a.Pump(), b.Pump(); }));
    Settle({&a, &b});
    EXPECT_EQ(Arguments(b, &headers), Ints{31});
    EXPECT_EQ(headers[0].viewID, view->GetViewID());
    EXPECT_EQ(headers[0].mode, kRPCSpecificPlayer);
    EXPECT_FALSE(headers[0].relay);
    EXPECT_EQ(Arguments(a), Ints{});
    EXPECT_EQ(s_Invoked, Ints{});

    // A player who is not there is reported.
    LogCapture log;
    Send(a, MakeCall(view->GetViewID(), kRPCSpecificPlayer, 32, true, 9));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Couldn't relay RPC call 'Ping' because the player 9 is not connected"); },
                          3000, [&] { a.Pump(); }));
}

TEST_F(RPCRouting, CallsThatFindNoViewOrARefusedGroupAreNeitherRunNorRelayed)
{
    Tarne::NetworkView* closed = AddView("Closed", NetworkViewID::MakeSceneID(2), 40);
    LoopbackClient a, b;
    ASSERT_TRUE(JoinListening(a));
    ASSERT_TRUE(JoinListening(b));
    LogCapture log;
    Send(a, MakeCall(NetworkViewID::MakeSceneID(9), kRPCOthers | kRPCBuffered, 41));
    Send(a, MakeCall(closed->GetViewID(), kRPCOthers | kRPCBuffered, 42));
    BitStream shortPayload;
    shortPayload.Write(true);
    Send(a, shortPayload);
    Settle({&a, &b}, 400);
    EXPECT_EQ(Arguments(b), Ints{});
    EXPECT_EQ(s_Invoked, Ints{});
    EXPECT_TRUE(manager->GetRPCBuffer().empty());
    EXPECT_TRUE(log.Contains("Could't invoke RPC function 'Ping' because the networkView 'SceneID: 9 Level Prefix: 0' doesn't exist"));
    EXPECT_TRUE(log.Contains("Could't invoke RPC function 'Ping' because the networkView 'AllocatedID: 0' doesn't exist"));
}

TEST_F(RPCRouting, RemovalMatchesPlayerViewAndGroupAndNeverAGroupOf40)
{
    manager->Disconnect(0);
    const NetworkViewID v1 = NetworkViewID::MakeSceneID(1), v2 = NetworkViewID::MakeSceneID(2);
    struct Case
    {
        int player;
        NetworkViewID view;
        uint32_t groups;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {1, NetworkViewID(), 0xFFFFFFFFu, {"e2", "e3"}},
        {-1, v1, 0xFFFFFFFFu, {"e1", "e3"}},
        {-1, NetworkViewID(), 1u << 3, {"e0", "e2", "e3"}},
        {-1, NetworkViewID(), 0xFFFFFFFFu, {"e3"}},
        {2, v2, 0xFFFFFFFFu, {"e0", "e1", "e2", "e3"}},
    };
    for (const Case& c : cases)
    {
        BitStream payload;
        manager->BufferRPC("e0", 1, v1, 0, payload);
        manager->BufferRPC("e1", 1, v2, 3, payload);
        manager->BufferRPC("e2", 2, v1, 0, payload);
        manager->BufferRPC("e3", 2, v2, 40, payload);
        manager->RemoveRPCs(c.player, c.view, c.groups);
        std::vector<std::string> left;
        for (const BufferedRPC& entry : manager->GetRPCBuffer())
            left.push_back(entry.name);
        EXPECT_EQ(left, c.left) << "player " << c.player << " view " << c.view.ToString() << " groups " << c.groups;
        manager->Disconnect(0);
        EXPECT_TRUE(manager->GetRPCBuffer().empty());
    }
}

TEST_F(RPCRouting, AClientsRemoveRequestPrunesTheServerBufferUnlessItIsCutShort)
{
    LoopbackClient a;
    ASSERT_TRUE(JoinListening(a));
    BitStream payload;
    manager->BufferRPC("Ping", 0, view->GetViewID(), 0, payload);
    LogCapture log;
    BitStream request;
    request.Write<uint8_t>(kIdRemoveRPCs);
    request.Write<int32_t>(-1);
    NetworkViewID::Pack(NetworkViewID(), request);
    BitStream cut = request;
    request.Write<uint32_t>(0xFFFFFFFFu);
    ASSERT_TRUE(a.peer.Send(cut, kHighPriority, kReliableOrdered, 0, a.Server(), false));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("remove RPCs command"); }, 3000, [&] { a.Pump(); }));
    EXPECT_EQ(manager->GetRPCBuffer().size(), 1u);
    ASSERT_TRUE(a.peer.Send(request, kHighPriority, kReliableOrdered, 0, a.Server(), false));
    ASSERT_TRUE(PumpUntil([&] { return manager->GetRPCBuffer().empty(); }, 3000, [&] { a.Pump(); }));
}

// Destruction over the network: the server's own and forwarded destroys.
class NetworkDestroy : public RPCRouting
{
protected:
    static bool Gone(int gameObjectID) { return Object::FindLoadedObject(gameObjectID) == nullptr; }
    // The view id of every recorded destroy call.
    static std::vector<NetworkViewID> Destroyed(const LoopbackClient& client)
    {
        std::vector<NetworkViewID> ids;
        for (const LoopbackClient::Call& call : client.calls)
            if (call.name == "__RPCNetworkDestroy")
            {
                BitStream in(call.payload.data(), static_cast<uint32_t>(call.payload.size()));
                NetworkViewID id;
                NetworkViewID::Unpack(in, id);
                ids.push_back(id);
            }
        return ids;
    }
};

TEST_F(NetworkDestroy, TheServerDestroysItsSceneViewsAndPassesAClientsDestroyToTheOthers)
{
    LoopbackClient a, b;
    a.Listen("__RPCNetworkDestroy");
    b.Listen("__RPCNetworkDestroy");
    ASSERT_TRUE(Join(a));
    ASSERT_TRUE(Join(b));
    // Id 60 lies in the first batch the server gave player 1.
    Tarne::NetworkView* theirs = AddView("Theirs", NetworkViewID::MakeAllocatedID(60), 0);
    const int doorObject = view->GetGameObject().GetInstanceID();
    const int theirObject = theirs->GetGameObject().GetInstanceID();

    manager->DestroyPlayerObjects(0);
    EXPECT_TRUE(Gone(doorObject));
    EXPECT_FALSE(Gone(theirObject));
    ASSERT_TRUE(PumpUntil([&] { return Destroyed(a).size() == 1 && Destroyed(b).size() == 1; }, 3000,
                          [&] { a.Pump(), b.Pump(); }));
    EXPECT_EQ(Destroyed(a)[0], NetworkViewID::MakeSceneID(1));

    BitStream payload;
    NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(60), payload);
    ASSERT_TRUE(a.peer.RPC("__RPCNetworkDestroy", &payload, kHighPriority, kReliableOrdered, 0, a.Server(), false, false));
    ASSERT_TRUE(PumpUntil([&] { return Destroyed(b).size() == 2; }, 3000, [&] { a.Pump(), b.Pump(); }));
    EXPECT_TRUE(Gone(theirObject));
    EXPECT_EQ(Destroyed(b)[1], NetworkViewID::MakeAllocatedID(60));

    // An unknown view is reported and still passed on.
    LogCapture log;
    BitStream unknown;
    NetworkViewID::Pack(NetworkViewID::MakeAllocatedID(61), unknown);
    ASSERT_TRUE(a.peer.RPC("__RPCNetworkDestroy", &unknown, kHighPriority, kReliableOrdered, 0, a.Server(), false, false));
    ASSERT_TRUE(PumpUntil([&] { return Destroyed(b).size() == 3; }, 3000, [&] { a.Pump(), b.Pump(); }));
    Settle({&a, &b});
    EXPECT_TRUE(log.Contains("Couldn't perform remote Network.Destroy because the network view 'AllocatedID: 61' could not be located."));
    EXPECT_EQ(Destroyed(a).size(), 1u);

    log.Clear();
    manager->DestroyPlayerObjects(5);
    EXPECT_TRUE(log.Contains("No objects for the given player ID were deleted 5"));
}

TEST_F(NetworkDestroy, AClientMayDestroyOnlyItsOwnObjects)
{
    manager->Disconnect(0);
    manager->SetPeerTypeForTests(kClient);
    const int doorObject = view->GetGameObject().GetInstanceID();
    LogCapture log;
    manager->DestroyPlayerObjects(0);
    EXPECT_TRUE(log.Contains("A client can only destroy his own player objects, 0 is a remote player"));
    EXPECT_FALSE(Gone(doorObject));
    manager->SetPeerTypeForTests(kDisconnected);
}
} // namespace
} // namespace Tarne::TestSupport
