#include "Tests/Runtime/Networking/PeerKit/PeerTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tarne::PeerKit;
using namespace Tarne::PeerKit::Testing;

namespace
{
struct PeerPair : ::testing::Test
{
    Peer server, client;
    void SetUp() override
    {
        ASSERT_TRUE(server.Startup(4, 1, 0));
        server.SetMaximumIncomingConnections(2);
        ASSERT_TRUE(client.Startup(2, 1, 0));
    }
};
} // namespace

TEST_F(PeerPair, HandshakeExchangesGuidsAndTheAddressesEachSideSees)
{
    EXPECT_NE(server.GetGuid(), client.GetGuid());
    ASSERT_TRUE(client.Connect("127.0.0.1", PortOf(server), nullptr, 0));
    auto accepted = WaitFor(client, kIdConnectionRequestAccepted);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->guid, server.GetGuid());
    EXPECT_EQ(accepted->systemAddress.ToString(), "127.0.0.1:" + std::to_string(PortOf(server)));
    auto incoming = WaitFor(server, kIdNewIncomingConnection);
    ASSERT_TRUE(incoming);
    EXPECT_EQ(incoming->guid, client.GetGuid());
    EXPECT_EQ(incoming->systemAddress.port, PortOf(client));
    EXPECT_EQ(server.GetGuidFromSystemAddress(incoming->systemAddress), client.GetGuid());
    EXPECT_EQ(client.GetExternalID(accepted->systemAddress).ToString(),
              "127.0.0.1:" + std::to_string(PortOf(client)));
    EXPECT_EQ(server.NumberOfConnections(), 1);
    EXPECT_TRUE(client.IsConnected(accepted->systemAddress));
    EXPECT_GE(client.GetLastPing(accepted->systemAddress), 0);
    EXPECT_EQ(client.GetLastPing(SystemAddress(0x0100007F, 1)), -1);
}

TEST_F(PeerPair, RefusalsArriveAsTheirIds)
{
    struct Case
    {
        const char* name;
        std::function<void(Peer& server)> prepare;
        const char* password;
        uint8_t expected;
    };
    const Case cases[] = {
        {"wrong password", [](Peer& s) { s.SetIncomingPassword("secret", 6); }, "guess", kIdInvalidPassword},
        {"password where none is set", [](Peer&) {}, "guess", kIdInvalidPassword},
        {"no free incoming", [](Peer& s) { s.SetMaximumIncomingConnections(0); }, nullptr, kIdNoFreeIncomingConnections},
        {"banned", [](Peer& s) { s.AddToBanList("127.0.0.1"); }, nullptr, kIdConnectionBanned},
    };
    for (const Case& c : cases)
    {
        Peer s, cl;
        ASSERT_TRUE(s.Startup(4, 1, 0));
        s.SetMaximumIncomingConnections(2);
        ASSERT_TRUE(cl.Startup(2, 1, 0));
        c.prepare(s);
        ASSERT_TRUE(cl.Connect("127.0.0.1", PortOf(s), c.password, c.password ? int(std::strlen(c.password)) : 0));
        auto refusal = WaitFor(cl, c.expected, 3000, [&](Packet& p) { ADD_FAILURE() << c.name << ": got " << int(p.data[0]); });
        EXPECT_TRUE(refusal) << c.name;
        EXPECT_EQ(s.NumberOfConnections(), 0) << c.name;
        // A refused attempt ends silently: neither 15 nor 19 follows.
        EXPECT_FALSE(WaitFor(cl, kIdConnectionAttemptFailed, 300)) << c.name;
    }
}

TEST_F(PeerPair, ConnectingTwiceToTheSameSystemAnswersAlreadyConnected)
{
    ASSERT_TRUE(ConnectPair(server, client));
    ASSERT_TRUE(client.Connect("127.0.0.1", PortOf(server), nullptr, 0));
    EXPECT_TRUE(WaitFor(client, kIdAlreadyConnected));
    EXPECT_EQ(server.NumberOfConnections(), 1);
}

TEST_F(PeerPair, PasswordsAreKeptToTheirLimit)
{
    const std::string longPassword(300, 'p');
    server.SetIncomingPassword(longPassword.data(), int(longPassword.size()));
    EXPECT_EQ(server.GetIncomingPassword().size(), Peer::kMaxPasswordBytes);
    ASSERT_TRUE(ConnectPair(server, client, longPassword.c_str()));
    server.SetIncomingPassword("", 0);
    EXPECT_EQ(server.GetIncomingPassword(), "");
}

TEST(Peer, AttemptAgainstAClosedPortFailsWithConnectionAttemptFailed)
{
    uint16_t closedPort;
    {
        Peer gone;
        ASSERT_TRUE(gone.Startup(1, 1, 0));
        closedPort = PortOf(gone);
        gone.Shutdown(0);
    }
    Peer client;
    ASSERT_TRUE(client.Startup(2, 1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", closedPort, nullptr, 0, 3, 100));
    EXPECT_FALSE(client.Connect("127.0.0.1", closedPort, nullptr, 0, 3, 100)); // already trying
    auto failed = WaitFor(client, kIdConnectionAttemptFailed, 3000);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->systemAddress.port, closedPort);
    EXPECT_FALSE(client.IsConnected(failed->systemAddress, true));
}

TEST(Peer, RefusesToConnectWhileInactiveOrToAnUnresolvableHost)
{
    Peer peer;
    EXPECT_FALSE(peer.Connect("127.0.0.1", 1, nullptr, 0));
    ASSERT_TRUE(peer.Startup(1, 1, 0));
    EXPECT_FALSE(peer.Connect("", 1, nullptr, 0));
    EXPECT_FALSE(peer.Connect("no-such-host.invalid", 1, nullptr, 0));
    EXPECT_FALSE(peer.Startup(1, 1, 0));
    EXPECT_FALSE(peer.InitializeSecurity());
    peer.Shutdown(0);
    EXPECT_TRUE(peer.InitializeSecurity());
    EXPECT_TRUE(peer.IsSecurityInitialized());
}

TEST_F(PeerPair, ANoticeGivesDisconnectionNotificationAndSilenceGivesConnectionLost)
{
    server.SetTimeoutTime(600);
    ASSERT_TRUE(ConnectPair(server, client));
    const SystemAddress serverAddress = client.GetConnectionList().at(0);
    client.CloseConnection(serverAddress, true);
    auto notice = WaitFor(server, kIdDisconnectionNotification);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->guid, client.GetGuid());
    EXPECT_EQ(server.NumberOfConnections(), 0);
    EXPECT_FALSE(WaitFor(client, kIdDisconnectionNotification, 200)); // the closing side hears nothing

    ASSERT_TRUE(ConnectPair(server, client));
    client.CloseConnection(serverAddress, false);
    EXPECT_FALSE(WaitFor(server, kIdDisconnectionNotification, 100));
    EXPECT_TRUE(WaitFor(server, kIdConnectionLost, 4000));
}

TEST_F(PeerPair, ShutdownNotifiesTheOtherSide)
{
    ASSERT_TRUE(ConnectPair(server, client));
    client.Shutdown(300);
    EXPECT_FALSE(client.IsActive());
    EXPECT_TRUE(WaitFor(server, kIdDisconnectionNotification));
}

TEST_F(PeerPair, ReliableOrderedPacketsArriveInOrder)
{
    ASSERT_TRUE(ConnectPair(server, client));
    const SystemAddress serverAddress = client.GetConnectionList().at(0);
    for (uint32_t i = 0; i < 300; ++i)
    {
        BitStream s;
        s.Write<uint8_t>(kIdUserPacketEnum + 3);
        s.Write(i);
        ASSERT_TRUE(client.Send(s, kHighPriority, kReliableOrdered, 0, serverAddress, false));
    }
    for (uint32_t i = 0; i < 300; ++i)
    {
        auto p = WaitFor(server, kIdUserPacketEnum + 3);
        ASSERT_TRUE(p) << i;
        BitStream in(p->data, p->length);
        in.IgnoreBytes(1);
        uint32_t value = 0;
        ASSERT_TRUE(in.Read(value));
        ASSERT_EQ(value, i);
    }
    EXPECT_FALSE(client.Send(nullptr, 0, kHighPriority, kReliableOrdered, 0, serverAddress, false));
    EXPECT_FALSE(client.Send(reinterpret_cast<const uint8_t*>("x"), 1, kHighPriority, kReliableOrdered, 0,
                             SystemAddress(0x0100007F, 9), false));
}

TEST_F(PeerPair, TimeStampsArriveInTheReceiversClock)
{
    server.SetClockSkewForTests(250000); // the server's clock runs 250 s ahead
    ASSERT_TRUE(ConnectPair(server, client));
    const SystemAddress serverAddress = client.GetConnectionList().at(0);
    // The server's offset comes from its first ping of the client.
    const SystemAddress clientAddress = server.GetConnectionList().at(0);
    for (int i = 0; i < 2000 && server.GetLastPing(clientAddress) < 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(server.GetLastPing(clientAddress), 0);
    BitStream s;
    s.Write<uint8_t>(kIdTimestamp);
    const uint64_t sent = client.GetTime();
    s.Write<uint64_t>(sent);
    s.Write<uint8_t>(kIdUserPacketEnum + 1);
    ASSERT_TRUE(client.Send(s, kHighPriority, kReliableOrdered, 0, serverAddress, false));
    auto p = WaitFor(server, kIdTimestamp);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->length, 10u);
    BitStream in(p->data, p->length);
    in.IgnoreBytes(1);
    uint64_t stamped = 0;
    in.Read(stamped);
    EXPECT_NEAR(static_cast<double>(stamped), static_cast<double>(sent + 250000), 50.0);
    EXPECT_EQ(p->data[9], kIdUserPacketEnum + 1);
}
