#include "Runtime/Networking/PeerKit/BitStream.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tarne::PeerKit;

namespace
{
std::vector<uint8_t> Bytes(const BitStream& s)
{
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}
} // namespace

TEST(PeerBitStream, PacksBitsMostSignificantFirstAndValuesInNetworkOrder)
{
    BitStream s;
    s.Write(true);
    s.Write(false);
    s.Write<int32_t>(0x01020304);
    s.Write<uint16_t>(0xABCD);
    s.Write(1.0f);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 2u + 32 + 16 + 32);
    // 10 then 0x01020304 shifted by two bits.
    const std::vector<uint8_t> expected = {0x80, 0x40, 0x80, 0xC1, 0x2A, 0xF3, 0x4F, 0xE0, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(s), expected);

    bool a = false, b = true;
    int32_t i = 0;
    uint16_t u = 0;
    float f = 0;
    ASSERT_TRUE(s.Read(a) && s.Read(b) && s.Read(i) && s.Read(u) && s.Read(f));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(u, 0xABCD);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(s.GetNumberOfUnreadBits(), 0u);
}

TEST(PeerBitStream, RightAlignedPartialBytesUseTheirLowBits)
{
    BitStream s;
    const uint8_t id[2] = {0x05, 0x00}; // 14 bits of the little-endian value 5
    s.Write(false);
    s.Write(true);
    s.WriteBits(id, 14);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x41, 0x40}));
    s.IgnoreBits(2);
    uint8_t back[2] = {0xFF, 0xFF};
    ASSERT_TRUE(s.ReadBits(back, 14));
    EXPECT_EQ(back[0], 0x05);
    EXPECT_EQ(back[1], 0x00);
}

TEST(PeerBitStream, ReadsPastTheEndFailWithoutMoving)
{
    const uint8_t data[3] = {1, 2, 3};
    BitStream s(data, 3);
    int32_t value = 7;
    EXPECT_FALSE(s.Read(value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(s.GetReadOffset(), 0u);
    EXPECT_FALSE(s.IgnoreBits(25));
    EXPECT_FALSE(s.SetReadOffset(25));
    uint16_t half = 0;
    EXPECT_TRUE(s.Read(half));
    EXPECT_EQ(half, 0x0102);
    uint64_t big = 0;
    EXPECT_FALSE(s.Read(big));
}

TEST(PeerBitStream, CompressedValuesRoundTripAndSmallOnesStaySmall)
{
    const uint32_t cases[] = {0, 5, 15, 16, 255, 256, 70000, 0x01000000, 0xFFFFFFFF};
    for (uint32_t value : cases)
    {
        BitStream s;
        s.Write(true); // not aligned
        s.WriteCompressed(value);
        if (value < 16)
        {
            EXPECT_EQ(s.GetNumberOfBitsUsed(), 1u + 3 + 1 + 4) << value;
        }
        bool skip;
        s.Read(skip);
        uint32_t back = 1234;
        ASSERT_TRUE(s.ReadCompressed(back)) << value;
        EXPECT_EQ(back, value);
    }
    const uint8_t cut[1] = {0x00}; // a 0 bit says bytes follow, and they do not
    BitStream truncated(cut, 1);
    uint32_t value = 9;
    EXPECT_FALSE(truncated.ReadCompressed(value));
    EXPECT_EQ(truncated.GetReadOffset(), 0u);
}

TEST(PeerBitStream, RefusesToGrowPastItsBound)
{
    BitStream s;
    std::vector<uint8_t> block(BitStream::kMaxBytes - 1, 0xAA);
    s.WriteBytes(block.data(), static_cast<uint32_t>(block.size()));
    EXPECT_FALSE(s.Overflowed());
    s.Write<uint16_t>(1);
    EXPECT_TRUE(s.Overflowed());
    EXPECT_EQ(s.GetNumberOfBytesUsed(), BitStream::kMaxBytes - 1);
}

TEST(PeerBitStream, CopiesTheUnreadBitsOfAnotherStream)
{
    BitStream source;
    source.Write(true);
    source.Write<uint32_t>(0xDEADBEEF);
    source.Write(false);
    bool first;
    source.Read(first);
    BitStream copy;
    copy.Write(false);
    copy.WriteUnreadBitsOf(source);
    EXPECT_EQ(copy.GetNumberOfBitsUsed(), 1u + 33);
    bool pad, last = true;
    uint32_t value = 0;
    ASSERT_TRUE(copy.Read(pad) && copy.Read(value) && copy.Read(last));
    EXPECT_EQ(value, 0xDEADBEEF);
    EXPECT_FALSE(last);
    EXPECT_EQ(source.GetReadOffset(), 1u);
}
