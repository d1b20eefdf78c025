#include "Tests/Runtime/Networking/PeerKit/PeerTestSupport.h"

#include <gtest/gtest.h>

using namespace Tarne::PeerKit;
using namespace Tarne::PeerKit::Testing;

namespace
{
struct Call
{
    int calls = 0;
    std::string name;
    SystemAddress sender;
    uint64_t timestamp = 0;
    uint32_t bits = 0;
    int32_t value = 0;
    bool flag = false;
};

struct PeerRPC : ::testing::Test
{
    Peer server, client;
    SystemAddress serverAddress;
    Call received;
    void SetUp() override
    {
        ASSERT_TRUE(server.Startup(4, 1, 0));
        server.SetMaximumIncomingConnections(2);
        ASSERT_TRUE(client.Startup(2, 1, 0));
        ASSERT_TRUE(ConnectPair(server, client));
        serverAddress = client.GetConnectionList().at(0);
        server.RegisterAsRemoteProcedureCall("Greet", [this](const RPCParameters& p) {
            ++received.calls;
            received.name = p.functionName;
            received.sender = p.sender;
            received.timestamp = p.remoteTimestamp;
            received.bits = p.numberOfBitsOfData;
            BitStream in(p.input, (p.numberOfBitsOfData + 7) / 8);
            in.Read(received.value);
            in.Read(received.flag);
        });
    }
    BitStream Arguments()
    {
        BitStream args;
        args.Write<int32_t>(-77);
        args.Write(true);
        return args;
    }
};
} // namespace

TEST_F(PeerRPC, RunsTheHandlerRegisteredUnderTheNameWithPayloadSenderAndTime)
{
    const BitStream args = Arguments();
    const uint64_t before = client.GetTime();
    ASSERT_TRUE(client.RPC("Greet", &args, kHighPriority, kReliableOrdered, 0, serverAddress, false, true));
    auto packet = WaitFor(server, kIdTimestamp);
    ASSERT_TRUE(packet);
    ASSERT_GT(packet->length, kTimestampHeaderBytes);
    EXPECT_EQ(packet->data[kTimestampHeaderBytes], kIdRemoteProcedureCall);
    EXPECT_EQ(server.HandleRPCPacket(packet->data, packet->length, packet->systemAddress), "");
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(received.name, "Greet");
    EXPECT_EQ(received.sender, packet->systemAddress);
    EXPECT_EQ(received.bits, 33u);
    EXPECT_EQ(received.value, -77);
    EXPECT_TRUE(received.flag);
    EXPECT_NEAR(double(received.timestamp), double(before), 100.0);

    // Without a time stamp the packet starts with the call id and the time reads 0.
    ASSERT_TRUE(client.RPC("Greet", &args, kHighPriority, kReliableOrdered, 0, serverAddress, false, false));
    packet = WaitFor(server, kIdRemoteProcedureCall);
    ASSERT_TRUE(packet);
    EXPECT_EQ(server.HandleRPCPacket(packet->data, packet->length, packet->systemAddress), "");
    EXPECT_EQ(received.calls, 2);
    EXPECT_EQ(received.timestamp, 0u);
}

TEST_F(PeerRPC, AnswersAnErrorTextForUnknownNamesAndMalformedCalls)
{
    const BitStream args = Arguments();
    ASSERT_TRUE(client.RPC("Unknown", &args, kHighPriority, kReliableOrdered, 0, serverAddress, false, false));
    auto packet = WaitFor(server, kIdRemoteProcedureCall);
    ASSERT_TRUE(packet);
    EXPECT_NE(server.HandleRPCPacket(packet->data, packet->length, packet->systemAddress), "");
    // Every prefix of a good call is refused, never read past.
    ASSERT_TRUE(client.RPC("Greet", &args, kHighPriority, kReliableOrdered, 0, serverAddress, false, true));
    packet = WaitFor(server, kIdTimestamp);
    ASSERT_TRUE(packet);
    for (uint32_t length = 0; length < packet->length; ++length)
    {
        std::vector<uint8_t> cut(packet->data, packet->data + length);
        EXPECT_NE(server.HandleRPCPacket(cut.data(), length, packet->systemAddress), "") << length;
    }
    EXPECT_EQ(received.calls, 0);
    EXPECT_FALSE(client.RPC("", &args, kHighPriority, kReliableOrdered, 0, serverAddress, false, false));
    EXPECT_FALSE(client.RPC(std::string(256, 'n').c_str(), &args, kHighPriority, kReliableOrdered, 0, serverAddress,
                            false, false));
}

TEST_F(PeerRPC, ARelayedCallTravelsInsideTheWrapperWithTheFinalReceiver)
{
    const BitStream args = Arguments();
    SystemAddress finalReceiver;
    ASSERT_TRUE(finalReceiver.SetFromString("10.1.2.3:4567"));
    ASSERT_TRUE(client.RPC("Greet", &args, kHighPriority, kReliableOrdered, 0, serverAddress, false, false,
                           finalReceiver, 134));
    auto packet = WaitFor(server, 134);
    ASSERT_TRUE(packet);
    ASSERT_GT(packet->length, 1 + kRelayedAddressBytes);
    // The complement of 10.1.2.3, then port 4567 in network order.
    EXPECT_EQ(std::vector<uint8_t>(packet->data + 1, packet->data + 7),
              (std::vector<uint8_t>{0xF5, 0xFE, 0xFD, 0xFC, 0x11, 0xD7}));
    BitStream in(packet->data, packet->length);
    in.IgnoreBytes(1);
    SystemAddress read;
    ASSERT_TRUE(ReadRelayedAddress(in, read));
    EXPECT_EQ(read, finalReceiver);
    EXPECT_EQ(server.HandleRPCPacket(packet->data + 7, packet->length - 7, read), "");
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(received.sender, finalReceiver);
}
