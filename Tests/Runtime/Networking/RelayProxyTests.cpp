#include "TarneTestPaths.h"
#include "Runtime/Networking/NetworkSettings.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Runtime/Networking/NetworkTestEnvironment.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/MasterServer/RelayProxy.h"

#include <optional>

namespace Tarne::TestSupport
{
namespace
{
using namespace PeerKit;
using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

constexpr const char* kListening = "Relay proxy listening on 127.0.0.1:";

SystemAddress Loopback(uint16_t port)
{
    return SystemAddress(0x0100007Fu, port); // 127.0.0.1, network order
}

Bytes Message(uint8_t id, const SystemAddress* address, const Bytes& rest)
{
    BitStream out;
    out.Write<uint8_t>(id);
    if (address)
        WriteRelayedAddress(out, *address);
    out.WriteBytes(rest.data(), static_cast<uint32_t>(rest.size()));
    return Bytes(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
}

Bytes ConnectRequest(const SystemAddress& server)
{
    return Message(kIdRelayConnectRequest, &server, {0, 0, 0, 1});
}

Tarne::RelayProxy::Actions Feed(Tarne::RelayProxy& proxy, const Bytes& bytes, const SystemAddress& sender)
{
    return proxy.HandlePacket(bytes.data(), static_cast<uint32_t>(bytes.size()), sender);
}

// The suite's name; the proxy itself is Tarne::RelayProxy.
using RelayProxy = NetworkFixture;

// The proxy's decisions, without sockets: relay ports per server and their exhaustion, clients
// naming a server by address or relay port, the client init's version, and who may reach whom.
TEST_F(RelayProxy, RelaysOnlyBetweenAServerAndItsOwnClients)
{
    Tarne::RelayProxy proxy(5000);
    const SystemAddress serverA = Loopback(7000), serverB = Loopback(7001);
    const SystemAddress client1 = Loopback(8001), client2 = Loopback(8002), stranger = Loopback(9000);

    Tarne::RelayProxy::Actions a = Feed(proxy, {kIdRelayInitRequest, 0, 0, 0, 1}, serverA);
    ASSERT_EQ(a.sends.size(), 1u);
    EXPECT_EQ(a.sends[0].to, serverA);
    EXPECT_EQ(a.sends[0].bytes, (Bytes{kIdRelayInitReply, 0, 0, 0, 1, 0x13, 0x88})); // port 5000
    EXPECT_EQ(Feed(proxy, {kIdRelayInitRequest}, serverB).sends[0].bytes.back(), 0x89);
    // Asking again keeps the port.
    EXPECT_EQ(Feed(proxy, {kIdRelayInitRequest}, serverA).sends[0].bytes.back(), 0x88);

    // By address, and by relay port under any host.
    EXPECT_TRUE(Feed(proxy, ConnectRequest(serverA), client1).sends.empty());
    SystemAddress byPort(0x0A000001u, 5001);
    EXPECT_TRUE(Feed(proxy, ConnectRequest(byPort), client2).sends.empty());
    EXPECT_EQ(proxy.ClientCount(), 2u);
    // A server on this machine, by the address it publishes.
    const Bytes byPublished = ConnectRequest(SystemAddress(0x0A000001u, 7000));
    EXPECT_TRUE(Feed(proxy, byPublished, Loopback(8003)).sends.empty());
    EXPECT_EQ(Feed(proxy, {kIdStateUpdate}, Loopback(8003)).sends[0].to, serverA);
    proxy.HandleDisconnect(Loopback(8003));
    // Unknown servers and short requests are refused.
    for (const Bytes& request : {ConnectRequest(Loopback(7999)), Bytes{kIdRelayConnectRequest, 1, 2}})
    {
        Tarne::RelayProxy::Actions refused = Feed(proxy, request, stranger);
        ASSERT_EQ(refused.sends.size(), 1u);
        EXPECT_EQ(refused.sends[0].bytes, Bytes{kIdRelayConnectRefused});
    }

    // A client init gains the relay version in front of the client's own.
    a = Feed(proxy, {kIdClientInit, 0, 0, 0, 1}, client1);
    ASSERT_EQ(a.sends.size(), 1u);
    EXPECT_EQ(a.sends[0].to, serverA);
    EXPECT_EQ(a.sends[0].bytes, Message(kIdRelayedMessage, &client1, {kIdClientInit, 0, 0, 0, 1, 0, 0, 0, 1}));
    // Calls and state go as they are; the layer's own events stay at the proxy.
    EXPECT_EQ(Feed(proxy, {kIdStateUpdate, 9}, client2).sends[0].bytes, Message(kIdRelayedMessage, &client2, {kIdStateUpdate, 9}));
    EXPECT_TRUE(Feed(proxy, {kIdPong, 1}, client1).sends.empty());

    // A server reaches its own clients only, and never with an empty message.
    a = Feed(proxy, Message(kIdRelayWrapper, &client1, {kIdServerInit, 7}), serverA);
    ASSERT_EQ(a.sends.size(), 1u);
    EXPECT_EQ(a.sends[0].to, client1);
    EXPECT_EQ(a.sends[0].bytes, (Bytes{kIdServerInit, 7}));
    EXPECT_TRUE(Feed(proxy, Message(kIdRelayWrapper, &client1, {kIdServerInit}), serverB).sends.empty());
    EXPECT_TRUE(Feed(proxy, Message(kIdRelayWrapper, &client1, {kIdServerInit}), stranger).sends.empty());
    EXPECT_TRUE(Feed(proxy, Message(kIdRelayWrapper, &client1, {}), serverA).sends.empty());
    EXPECT_TRUE(Feed(proxy, {kIdRelayWrapper, 1, 2, 3}, serverA).sends.empty());

    // A client that leaves is announced to its server; a server that leaves takes its clients.
    a = proxy.HandleDisconnect(client1);
    ASSERT_EQ(a.sends.size(), 1u);
    EXPECT_EQ(a.sends[0].bytes, Message(kIdRelayedMessage, &client1, {kIdDisconnectionNotification}));
    a = proxy.HandleDisconnect(serverB);
    EXPECT_EQ(a.closes, std::vector<SystemAddress>{client2});
    EXPECT_EQ(proxy.ClientCount(), 0u);
    EXPECT_EQ(proxy.ServerCount(), 1u);

    // Every relay port taken: the reply says 0.
    for (uint16_t i = 0; proxy.ServerCount() < Tarne::RelayProxy::kMaxServers; ++i)
        Feed(proxy, {kIdRelayInitRequest}, Loopback(static_cast<uint16_t>(20000 + i)));
    a = Feed(proxy, {kIdRelayInitRequest}, Loopback(30000));
    EXPECT_EQ(a.sends[0].bytes, (Bytes{kIdRelayInitReply, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(proxy.ServerCount(), Tarne::RelayProxy::kMaxServers);
}

struct ScopedProxySetting
{
    explicit ScopedProxySetting(const std::string& host, uint16_t port)
    {
        NetworkSettings settings = NetworkSettings::FromEnvironment();
        settings.proxyServer = {host, port};
        settings.useProxy = true;
        SetNetworkSettingsForTests(settings);
    }
    ~ScopedProxySetting() { SetNetworkSettingsForTests(NetworkSettings::FromEnvironment()); }
};

// The relay tool on a free port, named by the proxy setting while the test runs.
struct RelayRun
{
    RelayRun()
    {
        const std::string text = StartListeningTool(
            relay, {TARNE_MASTER_SERVER_PATH, "--relay", "--port", "0", "--seconds", "60"}, kListening);
        port = text.empty() ? 0 : static_cast<uint16_t>(std::stoi(text));
        if (port != 0)
            setting.emplace("127.0.0.1", port);
    }
    std::unique_ptr<ChildProcess> relay;
    uint16_t port = 0;
    std::optional<ScopedProxySetting> setting;
};

// A server through the relay process: it is initialised once the proxy gives it a port, player -2
// answers the proxy, and a client that reaches it only through the proxy joins, calls and leaves.
TEST_F(RelayProxy, ServerTakesAClientThatComesThroughTheRelay)
{
    RelayRun run;
    ASSERT_NE(run.port, 0) << (run.relay ? run.relay->Output() : "");
    const uint16_t proxyPort = run.port;
    LogCapture log;
    manager->SetDebugLevel(2);
    ASSERT_EQ(manager->InitializeServer(4, 0, false), 0);
    EXPECT_TRUE(recorder->entries.empty()); // not before the proxy answers
    ASSERT_TRUE(PumpUntil([&] { return !recorder->entries.empty(); })) << run.relay->Output();
    EXPECT_EQ(recorder->Texts(), Strings{"OnServerInitialized -2"});
    EXPECT_TRUE(log.Contains("Successfully initialized relay service from proxy server. Using port " +
                             std::to_string(proxyPort + 1) + "."));
    EXPECT_EQ(manager->GetPlayerIPAddress(-2), "127.0.0.1");
    EXPECT_EQ(manager->GetPlayerPort(-2), proxyPort);
    EXPECT_NE(manager->GetPlayerGUID(-2), "0");
    EXPECT_EQ(manager->GetPlayerGUID(-2), std::to_string(manager->GetPeer().GetGuidFromSystemAddress(Loopback(proxyPort))));

    LoopbackClient client;
    client.Listen("Echo");
    ASSERT_TRUE(client.peer.Connect("127.0.0.1", proxyPort, nullptr, 0));
    ASSERT_TRUE(PumpUntil([&] { return client.peer.IsConnected(Loopback(proxyPort)); }));
    // The request goes before the client init that Pump sends on acceptance.
    const Bytes request = ConnectRequest(Loopback(static_cast<uint16_t>(manager->GetLocalPort())));
    ASSERT_TRUE(client.peer.Send(request.data(), static_cast<uint32_t>(request.size()), kHighPriority,
                                 kReliableOrdered, 0, Loopback(proxyPort), false));
    ASSERT_TRUE(PumpUntil([&] { return client.Find(kIdServerInit) != nullptr; }, 3000, [&] { client.Pump(); }));
    ASSERT_EQ(manager->CopyPlayerTable().size(), 1u);
    const PlayerRecord record = manager->CopyPlayerTable()[0];
    EXPECT_TRUE(record.relayed);
    EXPECT_EQ(record.address, client.peer.GetExternalID(Loopback(proxyPort)));
    EXPECT_TRUE(log.Contains("Proxy version 1"));
    EXPECT_TRUE(log.Contains("Network protocol version 1 connected"));

    // A call to the relayed player arrives at the client from the proxy.
    BitStream payload;
    payload.Write<int32_t>(42);
    manager->SendRPCToPlayer("Echo", payload, record.playerIndex);
    ASSERT_TRUE(PumpUntil([&] { return !client.calls.empty(); }, 3000, [&] { client.Pump(); }));
    EXPECT_EQ(client.calls[0].sender, Loopback(proxyPort));
    EXPECT_EQ(client.calls[0].payload, (Bytes{0, 0, 0, 42}));

    client.peer.Shutdown(100);
    ASSERT_TRUE(PumpUntil([&] { return manager->CopyPlayerTable().empty(); }));
    EXPECT_EQ(recorder->Texts(), (Strings{"OnServerInitialized -2", "OnPlayerConnected 1", "OnPlayerDisconnected 1"}));

    // A proxy that goes away takes its relayed players with it.
    LoopbackClient second;
    ASSERT_TRUE(second.peer.Connect("127.0.0.1", proxyPort, nullptr, 0));
    ASSERT_TRUE(PumpUntil([&] { return second.peer.IsConnected(Loopback(proxyPort)); }));
    ASSERT_TRUE(second.peer.Send(request.data(), static_cast<uint32_t>(request.size()), kHighPriority,
                                 kReliableOrdered, 0, Loopback(proxyPort), false));
    ASSERT_TRUE(PumpUntil([&] { return manager->CopyPlayerTable().size() == 1; }, 3000, [&] { second.Pump(); }));
    kill(run.relay->Pid(), SIGTERM);
    run.relay->Finish(10);
    ASSERT_TRUE(PumpUntil([&] { return manager->CopyPlayerTable().empty(); }));
    EXPECT_EQ(recorder->Texts().back(), "OnPlayerDisconnected 2");
    EXPECT_TRUE(log.Contains("Lost connection to proxy server at 127.0.0.1:" + std::to_string(proxyPort)));
}

// A client through the proxy: an unreachable proxy fails at once with -2; a server the proxy does
// not know is refused, and scripts hear that the connection failed.
TEST_F(RelayProxy, ClientFailuresThroughTheProxy)
{
    {
        ScopedProxySetting setting("proxy.invalid", 10746);
        LogCapture log;
        EXPECT_EQ(manager->Connect("127.0.0.1", 4000, 0, ""), -2);
        EXPECT_TRUE(log.Contains("Failed to connect to proxy server at 0.0.0.0:10746\n"));
    }
    RelayRun run;
    ASSERT_NE(run.port, 0) << (run.relay ? run.relay->Output() : "");
    const uint16_t proxyPort = run.port;
    LogCapture log;
    manager->SetDebugLevel(1);
    ASSERT_EQ(manager->Connect("127.0.0.1", 4000, 0, ""), 0);
    EXPECT_TRUE(log.Contains("Sent connect request to proxy at 127.0.0.1:" + std::to_string(proxyPort) + "\n"));
    ASSERT_TRUE(PumpUntil([&] { return !recorder->entries.empty(); })) << run.relay->Output();
    EXPECT_EQ(recorder->Texts(), Strings{"OnFailedToConnect 15"});
    EXPECT_TRUE(log.Contains("could not reach the server at 127.0.0.1:4000"));
    // Player -2 answers only on a proxied server.
    EXPECT_EQ(manager->GetPlayerIPAddress(-2), "");
    EXPECT_EQ(manager->GetPlayerGUID(-2), "0");

    // A proxied client whose proxy goes has lost its server, as a direct one does.
    manager->SetPeerTypeForTests(kClient);
    Packet lost;
    const uint8_t notice = kIdDisconnectionNotification;
    lost.Assign(&notice, 1);
    lost.systemAddress = Loopback(proxyPort);
    manager->HandlePacketForTests(lost);
    EXPECT_EQ(recorder->Texts().back(), "OnDisconnectedFromServer 19");
    EXPECT_EQ(manager->GetPeerType(), kDisconnected);
}
} // namespace
} // namespace Tarne::TestSupport
