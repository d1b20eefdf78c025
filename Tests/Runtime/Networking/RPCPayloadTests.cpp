#include "Runtime/Networking/RPCPayload.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using PeerKit::BitStream;

TEST(RPCPayload, LongStringsAreCutAtTheLastWholeCharacterAndStillArrive)
{
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    struct Case
    {
        const char* what;
        std::string text;
        bool whole;
        size_t arrives;
    };
    const Case cases[] = {
        {"4095 bytes", std::string(4095, 'a'), true, 4095},
        {"4096 bytes", std::string(4096, 'a'), false, 4095},
        // The euro sign takes bytes 4094-4096: the cut falls inside it and leaves it out.
        {"a character across the limit", std::string(4094, 'a') + euro, false, 4094},
        {"a character ending at the limit", std::string(4092, 'a') + euro + "b", false, 4095},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        EXPECT_EQ(WriteRPCString(stream, c.text), c.whole) << c.what;
        std::string back = "unread";
        ASSERT_TRUE(ReadRPCString(stream, back)) << c.what;
        EXPECT_EQ(back, c.text.substr(0, c.arrives)) << c.what;
    }
}

TEST(RPCPayload, HeadersCarryTheRelayOnlyForModeThree)
{
    const RPCHeader headers[] = {
        {NetworkViewID::MakeSceneID(3), kRPCAll | kRPCBuffered, false, -1},
        {NetworkViewID::MakeAllocatedID(70000), kRPCSpecificPlayer, true, 12},
        {NetworkViewID::MakeAllocatedID(5), kRPCSpecificPlayer, false, -1},
    };
    for (const RPCHeader& h : headers)
    {
        BitStream stream;
        WriteRPCHeader(stream, h);
        RPCHeader back;
        ASSERT_TRUE(ReadRPCHeader(stream, back));
        EXPECT_EQ(back.viewID, h.viewID);
        EXPECT_EQ(back.mode, h.mode);
        EXPECT_EQ(back.relay, h.relay);
        EXPECT_EQ(back.player, h.player);
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u) << "mode " << h.mode;
    }
    // A relay bit without its player is cut short.
    BitStream cut;
    NetworkViewID::Pack(NetworkViewID::MakeSceneID(1), cut);
    const uint8_t mode = kRPCSpecificPlayer;
    cut.WriteBits(&mode, 3);
    cut.Write(true);
    cut.Write<uint8_t>(0);
    RPCHeader back;
    EXPECT_FALSE(ReadRPCHeader(cut, back));
}

TEST(RPCPayload, ByteArrayCountsAreBoundedByTheBitsLeft)
{
    const uint8_t bytes[] = {9, 8, 7};
    BitStream good;
    WriteRPCByteArray(good, bytes, 3);
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadRPCByteArray(good, back));
    EXPECT_EQ(back, (std::vector<uint8_t>{9, 8, 7}));

    for (int32_t count : {-1, 4, 0x7FFFFFFF})
    {
        BitStream bad;
        bad.Write<int32_t>(count);
        bad.WriteBytes(bytes, 3);
        EXPECT_FALSE(ReadRPCByteArray(bad, back)) << count;
    }
}
} // namespace
} // namespace Tarne
