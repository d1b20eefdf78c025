/*
 * Checks the handshake between a game server and its clients from both ends. Loopback clients join
 * the manager when it is the server, and a bare PeerKit peer plays the server when the manager is
 * the client. Tests that need a certain sender or a damaged message build a packet and pass it to
 * the manager directly, without the network. Results are read from the player table, the view id
 * allocator, the recorded script messages and the captured log.
 */
#include "Runtime/Networking/NetworkSettings.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"

#include <thread>

namespace Tarne::TestSupport
{
namespace
{
using namespace PeerKit;
using Strings = std::vector<std::string>;
using TestClient = LoopbackClient;

// Skips offset bytes, then reads 32-bit values until no whole one is left. An offset of 1 passes
// over the message id.
std::vector<int32_t> Ints(const Packet& packet, size_t offset)
{
    BitStream in(packet.data, packet.length);
    in.IgnoreBytes(static_cast<uint32_t>(offset));
    std::vector<int32_t> values;
    int32_t v;
    while (in.Read(v))
        values.push_back(v);
    return values;
}

class NetworkHandshake : public NetworkFixture
{
protected:
    void StartServer()
    {
        ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
        // Removes the message from the server's own start, so the expected lists begin with the
        // players.
        recorder->entries.clear();
    }
};

TEST_F(NetworkHandshake, ServerNumbersPlayersAndReusesFreedInitIndices)
{
    StartServer();
    TestClient first, second;
    ASSERT_TRUE(Join(first));
    // [129, 1, server id 0, player 1, batch size 50, 2 batches: 1 and 2]
    EXPECT_EQ(Ints(*first.Find(kIdServerInit), 1), (std::vector<int32_t>{1, 0, 1, 50, 2, 1, 2}));
    ASSERT_TRUE(Join(second));
    EXPECT_EQ(manager->GetConnections(), (std::vector<int>{1, 2}));
    const auto& table = manager->CopyPlayerTable();
    EXPECT_EQ(table[0].initIndex, 0);
    EXPECT_EQ(table[1].initIndex, 1);
    EXPECT_EQ(table[0].guid, std::to_string(first.peer.GetGuid()));
    EXPECT_EQ(manager->GetPlayerIPAddress(1), "127.0.0.1");
    EXPECT_EQ(manager->GetPlayerPort(1), first.peer.GetInternalID().port);
    // Batch n covers the ids from n * 50 up to n * 50 + 49, so id 60 lies in batch 1, which the
    // first player received.
    EXPECT_EQ(manager->GetViewIDAllocator().FindOwner(NetworkViewID::MakeAllocatedID(60)), 1);

    // -1 sets the limit to the number of players now connected, here 2.
    manager->SetMaxConnections(-1);
    EXPECT_EQ(manager->GetMaxConnections(), 2);

    first.peer.CloseConnection(first.Server(), true);
    // Waits for the first departure before the second begins, which fixes the order of the two
    // messages.
    ASSERT_TRUE(PumpUntil([&] { return manager->GetConnections().size() == 1; }));
    second.peer.CloseConnection(second.Server(), true);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetConnections().empty(); }));
    TestClient third;
    ASSERT_TRUE(Join(third));
    ASSERT_EQ(manager->CopyPlayerTable().size(), 1u);
    // Player numbers go on counting, so the third client is 3 although nobody else is left. The
    // init index is taken from the freed ones and starts at 0 again.
    EXPECT_EQ(manager->CopyPlayerTable()[0].playerIndex, 3);
    EXPECT_EQ(manager->CopyPlayerTable()[0].initIndex, 0);
    EXPECT_EQ(recorder->Texts(), (Strings{"OnPlayerConnected 1", "OnPlayerConnected 2", "OnPlayerDisconnected 1",
                                          "OnPlayerDisconnected 2", "OnPlayerConnected 3"}));
}

TEST_F(NetworkHandshake, AStoppedMessageQueueLeavesPacketsWaitingInOrder)
{
    StartServer();
    manager->SetMessageQueueRunning(false);
    TestClient client;
    ASSERT_TRUE(client.peer.Connect("127.0.0.1", static_cast<uint16_t>(manager->GetLocalPort()), nullptr, 0));
    // The condition is never true, so this pumps for the full 300 ms and gives the packets time to
    // arrive.
    PumpUntil([] { return false; }, 300, [&] { client.Pump(); });
    EXPECT_TRUE(manager->GetConnections().empty());
    EXPECT_EQ(client.Find(kIdServerInit), nullptr);
    manager->SetMessageQueueRunning(true);
    // The client does not connect again: the packets held back while the queue was stopped are
    // enough to finish the handshake.
    ASSERT_TRUE(PumpUntil([&] { return client.Find(kIdServerInit) != nullptr; }, 3000, [&] { client.Pump(); }));
    EXPECT_EQ(recorder->Texts(), (Strings{"OnPlayerConnected 1"}));
}

TEST_F(NetworkHandshake, StoppingTheQueueFromAScriptEndsTheLoopAfterThatPacket)
{
    StartServer();
    TestClient a, b;
    // The callback runs while the manager is still handling the packet, so the queue is stopped
    // from inside the receive loop.
    recorder->onMessage = [&](const NetworkMessageRecorder::Entry& e) {
        if (e.message == "OnPlayerConnected")
            manager->SetMessageQueueRunning(false);
    };
    ASSERT_TRUE(a.peer.Connect("127.0.0.1", static_cast<uint16_t>(manager->GetLocalPort()), nullptr, 0));
    ASSERT_TRUE(b.peer.Connect("127.0.0.1", static_cast<uint16_t>(manager->GetLocalPort()), nullptr, 0));
    ASSERT_TRUE(PumpUntil([&] { return !manager->GetMessageQueueRunning(); }, 3000, [&] {
        a.Pump();
        b.Pump();
    }));
    // Both client inits may be queued by now; only the first was handled.
    PumpUntil([] { return false; }, 100, [&] {
        a.Pump();
        b.Pump();
    });
    EXPECT_EQ(manager->GetConnections().size(), 1u);
    // Taken out before the queue restarts, or the second player's message would stop it again.
    recorder->onMessage = {};
    manager->SetMessageQueueRunning(true);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetConnections().size() == 2; }, 3000, [&] {
        a.Pump();
        b.Pump();
    }));
}

TEST_F(NetworkHandshake, ASecondDisconnectionOfARemovedPlayerIsReportedOnce)
{
    StartServer();
    TestClient client;
    ASSERT_TRUE(Join(client));
    // Read while the player is still in the table, as the number can no longer be looked up after
    // the removal.
    const SystemAddress clientAddress = manager->GetPlayerAddress(1);
    const uint8_t notice[1] = {kIdDisconnectionNotification};
    Packet packet;
    packet.Assign(notice, 1);
    packet.systemAddress = clientAddress;
    // The first notice removes the player and reports it. The second finds no such player, so it
    // leaves a log line but no second script message.
    manager->HandlePacketForTests(packet);
    LogCapture log;
    manager->HandlePacketForTests(packet);
    EXPECT_TRUE(log.Contains("A client which was not in the connected player list disconnected. ???"));
    EXPECT_EQ(recorder->Texts(), (Strings{"OnPlayerConnected 1", "OnPlayerDisconnected 1"}));
}

TEST_F(NetworkHandshake, ClientSendsOneClientInitAndBecomesAClientOnTheServerInit)
{
    // This peer has no game logic, so the test decides when and with what the client init is
    // answered.
    Peer server;
    ASSERT_TRUE(server.Startup(4, 1, 0));
    server.SetMaximumIncomingConnections(2);
    ASSERT_EQ(manager->Connect("127.0.0.1", server.GetInternalID().port, 0, ""), 0);
    std::vector<std::unique_ptr<Packet>> atServer;
    auto pumpServer = [&] {
        while (Packet* p = server.Receive())
            atServer.emplace_back(p);
    };
    auto count = [&](uint8_t id) {
        int n = 0;
        for (const auto& p : atServer)
            n += p->data[0] == id;
        return n;
    };
    ASSERT_TRUE(PumpUntil([&] { return count(kIdClientInit) > 0; }, 3000, pumpServer));
    // Keeps pumping after the first client init, so that a repeated one would be counted.
    PumpUntil([] { return false; }, 100, pumpServer);
    EXPECT_EQ(count(kIdClientInit), 1);
    // Being connected is not enough: the manager stays disconnected until the server init arrives.
    EXPECT_EQ(manager->GetPeerType(), kDisconnected);
    const Packet* init = nullptr;
    for (const auto& p : atServer)
        if (p->data[0] == kIdClientInit)
            init = p.get();
    EXPECT_EQ(Ints(*init, 1), (std::vector<int32_t>{1}));

    BitStream reply;
    reply.Write<uint8_t>(kIdServerInit);
    // The reply names server 0 and player 7, with a batch size of 50 and two batches, 4 and 5. Id
    // 210 lies in batch 4 (200 to 249) and so belongs to player 7, while id 10 lies in batch 0 and
    // belongs to the server.
    for (int32_t v : {1, 0, 7, 50, 2, 4, 5})
        reply.Write<int32_t>(v);
    ASSERT_TRUE(server.Send(reply, kHighPriority, kReliableOrdered, 0, init->systemAddress, false));
    ASSERT_TRUE(PumpUntil([&] { return manager->GetPeerType() == kClient; }, 3000, pumpServer));
    EXPECT_EQ(manager->GetPlayerID(), 7);
    EXPECT_EQ(manager->GetConnections(), (std::vector<int>{0}));
    EXPECT_EQ(manager->GetViewIDAllocator().FindOwner(NetworkViewID::MakeAllocatedID(210)), 7);
    EXPECT_EQ(manager->GetViewIDAllocator().FindOwner(NetworkViewID::MakeAllocatedID(10)), 0);
    EXPECT_EQ(recorder->Texts(), (Strings{"OnConnectedToServer"}));

    server.CloseConnection(init->systemAddress, true);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetPeerType() == kDisconnected; }, 3000, pumpServer));
    // The recorder was not cleared, so the connection message is still the first entry.
    EXPECT_EQ(recorder->Texts(), (Strings{"OnConnectedToServer", "OnDisconnectedFromServer 19"}));
    EXPECT_TRUE(manager->GetConnections().empty());
}

TEST_F(NetworkHandshake, ServerInitBatchCountIsBoundedByTheMessage)
{
    BitStream message;
    message.Write<uint8_t>(kIdServerInit);
    // The message claims 0x7FFFFFFF batches but carries only two, 3 and 4. Reading has to end with
    // the data, and the two that are present still count: two free ranges, with id 160 in batch 3
    // (150 to 199).
    for (int32_t v : {1, 0, 5, 50, 0x7FFFFFFF, 3, 4})
        message.Write<int32_t>(v);
    Packet packet;
    packet.Assign(message.GetData(), message.GetNumberOfBytesUsed());
    packet.systemAddress.SetFromString("127.0.0.1:4000");
    manager->HandlePacketForTests(packet);
    EXPECT_EQ(manager->GetPeerType(), kClient);
    EXPECT_EQ(manager->GetPlayerID(), 5);
    EXPECT_EQ(manager->GetViewIDAllocator().GetFreeRanges().size(), 2u);
    EXPECT_EQ(manager->GetViewIDAllocator().FindOwner(NetworkViewID::MakeAllocatedID(160)), 5);
}

TEST_F(NetworkHandshake, RelayMessagesAreTakenOnlyFromTheConfiguredProxy)
{
    StartServer();
    SystemAddress proxy, stranger, relayedClient;
    // The proxy is recognized by its address, so the test builds it from the port in the current
    // settings.
    ASSERT_TRUE(proxy.SetFromString(("127.0.0.1:" + std::to_string(GetNetworkSettings().proxyServer.port)).c_str()));
    ASSERT_TRUE(stranger.SetFromString("127.0.0.1:4000"));
    ASSERT_TRUE(relayedClient.SetFromString("203.0.113.5:7777"));
    // The client's address stands between the outer and the inner message id, so the server can
    // tell whom the proxy speaks for.
    BitStream relayedInit;
    relayedInit.Write<uint8_t>(kIdRelayedMessage);
    WriteRelayedAddress(relayedInit, relayedClient);
    relayedInit.Write<uint8_t>(kIdClientInit);
    relayedInit.Write<int32_t>(3); // relay version, after the inner id
    relayedInit.Write<int32_t>(1); // protocol version
    Packet packet;
    packet.Assign(relayedInit.GetData(), relayedInit.GetNumberOfBytesUsed());

    LogCapture log;
    // The same bytes are sent twice and only the sender differs. From a stranger the message is
    // logged as unhandled and its inner client init is not acted on.
    packet.systemAddress = stranger;
    manager->HandlePacketForTests(packet);
    EXPECT_TRUE(log.Contains("Unhandled message 135 from 127.0.0.1:4000"));
    const uint8_t relayInit[7] = {kIdRelayInitReply, 0, 0, 0, 1, 0x10, 0x00};
    Packet reply;
    reply.Assign(relayInit, 7);
    reply.systemAddress = stranger;
    manager->HandlePacketForTests(reply);
    EXPECT_TRUE(log.Contains("Unhandled message 136 from 127.0.0.1:4000"));
    EXPECT_TRUE(manager->GetConnections().empty());
    EXPECT_TRUE(recorder->entries.empty());

    packet.systemAddress = proxy;
    manager->SetDebugLevel(2);
    manager->HandlePacketForTests(packet);
    EXPECT_TRUE(log.Contains("Proxy version 3"));
    EXPECT_TRUE(log.Contains("Network protocol version 1 connected"));
    ASSERT_EQ(manager->CopyPlayerTable().size(), 1u);
    EXPECT_TRUE(manager->CopyPlayerTable()[0].relayed);
    // The table holds the address from inside the message, not the proxy's, from which the packet
    // came.
    EXPECT_EQ(manager->CopyPlayerTable()[0].address, relayedClient);
    reply.systemAddress = proxy;
    manager->HandlePacketForTests(reply);
    EXPECT_EQ(recorder->Texts(), (Strings{"OnPlayerConnected 1", "OnServerInitialized -2"}));
}

TEST_F(NetworkHandshake, ShortRelayedMessagesAreNeverReadPastTheirEnd)
{
    StartServer();
    SystemAddress proxy;
    ASSERT_TRUE(proxy.SetFromString(("127.0.0.1:" + std::to_string(GetNetworkSettings().proxyServer.port)).c_str()));
    // Exactly sized copies, so that a read past the end is a sanitizer report.
    const std::vector<std::vector<uint8_t>> messages = {
        {kIdRelayedMessage},
        {kIdRelayedMessage, 1, 2, 3},
        {kIdRelayedMessage, 1, 2, 3, 4, 5, 6},
        {kIdRelayedMessage, 1, 2, 3, 4, 5, 6, kIdTimestamp},
        {kIdRelayedMessage, 1, 2, 3, 4, 5, 6, kIdTimestamp, 0, 0, 0, 0, 0, 0, 0, 0},
        {kIdRelayedMessage, 1, 2, 3, 4, 5, 6, kIdTimestamp, 0, 0, 0, 0, 0, 0, 0, 0, kIdStateUpdate},
    };
    LogCapture log;
    for (const auto& bytes : messages)
    {
        auto packet = std::make_unique<Packet>();
        packet->Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
        packet->systemAddress = proxy;
        manager->HandlePacketForTests(*packet);
    }
    EXPECT_TRUE(log.Contains("Unhandled relayed message 27"));
    // However far a message got, none may have created a player.
    EXPECT_TRUE(manager->GetConnections().empty());
}
} // namespace
} // namespace Tarne::TestSupport
