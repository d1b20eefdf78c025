#include "TarneTestPaths.h"
#include "Runtime/Networking/PeerKit/NatPunchthroughClient.h"
#include "Tests/Classes/ChildProcess.h"
#include "Tests/Runtime/Networking/PeerKit/PeerTestSupport.h"

#include <gtest/gtest.h>

using namespace Tarne::PeerKit;
using namespace Tarne::PeerKit::Testing;

namespace
{
constexpr const char* kListening = "NAT facilitator listening on 127.0.0.1:";

struct NatPunchthrough : ::testing::Test
{
    std::unique_ptr<Tarne::TestSupport::ChildProcess> facilitator;
    SystemAddress facilitatorAddress;
    Peer server, client;
    NatPunchthroughClient serverNat, clientNat;

    void SetUp() override
    {
        facilitator = std::make_unique<Tarne::TestSupport::ChildProcess>(
            std::vector<std::string>{TARNE_NAT_FACILITATOR_PATH, "--port", "0", "--seconds", "60"});
        ASSERT_TRUE(facilitator->Started());
        ASSERT_TRUE(facilitator->WaitForOutput("\n", 10)) << facilitator->Output();
        const std::string& out = facilitator->Output();
        ASSERT_NE(out.find(kListening), std::string::npos) << out;
        ASSERT_TRUE(facilitatorAddress.SetFromString(("127.0.0.1:" + std::to_string(std::stoi(out.substr(out.find(kListening) + std::strlen(kListening))))).c_str()));
        for (Peer* p : {&server, &client})
        {
            ASSERT_TRUE(p->Startup(4, 1, 0));
            p->SetMaximumIncomingConnections(2);
            ASSERT_TRUE(p->Connect("127.0.0.1", facilitatorAddress.port, nullptr, 0));
            ASSERT_TRUE(WaitFor(*p, kIdConnectionRequestAccepted));
        }
        server.AttachPlugin(&serverNat);
        client.AttachPlugin(&clientNat);
    }
};
} // namespace

TEST_F(NatPunchthrough, BothSidesReportSuccessAndTheAskingSideConnects)
{
    ASSERT_TRUE(clientNat.OpenNAT(client, server.GetGuid(), facilitatorAddress));
    auto atServer = WaitFor(server, kIdNatPunchthroughSucceeded);
    ASSERT_TRUE(atServer);
    ASSERT_EQ(atServer->length, 2u);
    EXPECT_EQ(atServer->data[1], 0);
    EXPECT_EQ(atServer->guid, client.GetGuid());
    EXPECT_EQ(atServer->systemAddress.port, PortOf(client));
    auto atClient = WaitFor(client, kIdNatPunchthroughSucceeded);
    ASSERT_TRUE(atClient);
    ASSERT_EQ(atClient->length, 2u);
    EXPECT_NE(atClient->data[1], 0);
    EXPECT_EQ(atClient->guid, server.GetGuid());
    EXPECT_EQ(atClient->systemAddress.port, PortOf(server));

    ASSERT_TRUE(client.Connect("127.0.0.1", atClient->systemAddress.port, nullptr, 0));
    EXPECT_TRUE(WaitFor(client, kIdConnectionRequestAccepted));
}

TEST_F(NatPunchthrough, AnUnknownGuidAnswersTargetNotConnected)
{
    const PeerGUID stranger = 0x1234567890ABCDEFull;
    ASSERT_TRUE(clientNat.OpenNAT(client, stranger, facilitatorAddress));
    auto answer = WaitFor(client, kIdNatTargetNotConnected);
    ASSERT_TRUE(answer);
    BitStream in(answer->data, answer->length);
    in.IgnoreBytes(1);
    uint64_t guid = 0;
    ASSERT_TRUE(in.Read(guid));
    EXPECT_EQ(guid, stranger);
    EXPECT_FALSE(clientNat.OpenNAT(client, stranger, SystemAddress(0x0100007F, 1)));
}

TEST(NatPunchthroughClient, AMalformedOrderBecomesPunchthroughFailed)
{
    Peer peer;
    NatPunchthroughClient nat;
    const struct
    {
        std::vector<uint8_t> order;
        bool initiator;
    } cases[] = {
        {{kIdNatConnectAt}, false},
        {{kIdNatConnectAt, 1, 0, 0}, true},
        {{kIdNatConnectAt, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1}, false},
    };
    for (const auto& c : cases)
    {
        Packet packet;
        packet.Assign(c.order.data(), static_cast<uint32_t>(c.order.size()));
        ASSERT_TRUE(nat.OnReceive(peer, packet));
        ASSERT_EQ(packet.length, 2u);
        EXPECT_EQ(packet.data[0], kIdNatPunchthroughFailed);
        EXPECT_EQ((packet.data[1] & 0x80) != 0, c.initiator);
    }
}
