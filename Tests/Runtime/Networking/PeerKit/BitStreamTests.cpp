#include "Runtime/Networking/PeerKit/BitStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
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

namespace
{
// The wire form written one bit at a time: the oracle for the stream's word-wide writers.
struct BitReference
{
    std::vector<bool> bits;

    void Append(const uint8_t* bytes, uint32_t count)
    {
        for (uint32_t i = 0; i < count * 8; ++i)
            bits.push_back((bytes[i / 8] >> (7 - i % 8)) & 1);
    }
    template <class T>
    void AppendValue(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        std::reverse(bytes, bytes + sizeof(T)); // network order on a little-endian host
        Append(bytes, sizeof(T));
    }
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i])
                out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
        return out;
    }
};
} // namespace

TEST(PeerBitStream, WordWideWritesMatchABitByBitReferenceAtEveryOffset)
{
    static_assert(std::endian::native == std::endian::little);
    std::mt19937 random(60);
    auto randomFloat = [&] {
        const uint32_t raw = static_cast<uint32_t>(random());
        float f;
        std::memcpy(&f, &raw, 4);
        return f;
    };
    // What a reader meets: a value of `size` bytes (its raw bits), or bits to skip (size 0).
    struct Step
    {
        uint32_t size;
        uint64_t raw;
        uint32_t skipBits;
    };
    auto rawOf = [](auto value) {
        uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof(value));
        return Step{static_cast<uint32_t>(sizeof(value)), raw, 0};
    };
    BitStream s;
    for (int round = 0; round < 200; ++round)
    {
        // Storage reused after Reset holds old bytes past the end; a fresh one starts empty.
        if (round % 3 == 0)
            s = BitStream();
        else
        {
            const std::vector<uint8_t> ones(64 + random() % 512, 0xFF);
            s.Reset();
            s.WriteBytes(ones.data(), static_cast<uint32_t>(ones.size()));
        }
        s.Reset();
        BitReference reference;
        std::vector<Step> steps;
        const uint32_t offset = round % 16;
        for (uint32_t i = 0; i < offset; ++i)
        {
            const bool bit = random() & 1;
            s.Write(bit);
            reference.bits.push_back(bit);
        }
        steps.push_back({0, 0, offset});
        for (int i = 0; i < 40; ++i)
        {
            switch (random() % 8)
            {
            case 0: { // a rotation's four floats in one call
                const float q[4] = {randomFloat(), randomFloat(), randomFloat(), randomFloat()};
                s.WriteValues(q[0], q[1], q[2], q[3]);
                for (float f : q)
                    reference.AppendValue(f), steps.push_back(rawOf(f));
                break;
            }
            case 1: {
                const float f = randomFloat();
                s.Write(f);
                reference.AppendValue(f);
                steps.push_back(rawOf(f));
                break;
            }
            case 2: {
                const uint16_t a = static_cast<uint16_t>(random());
                const uint8_t b = static_cast<uint8_t>(random());
                s.Write(a);
                s.Write(b);
                reference.AppendValue(a);
                reference.AppendValue(b);
                steps.push_back(rawOf(a));
                steps.push_back(rawOf(b));
                break;
            }
            case 3: {
                const double d = randomFloat();
                s.Write(d);
                reference.AppendValue(d);
                steps.push_back(rawOf(d));
                break;
            }
            case 4: {
                uint8_t bytes[20];
                const uint32_t count = random() % 21;
                for (uint32_t b = 0; b < count; ++b)
                    bytes[b] = static_cast<uint8_t>(random());
                s.WriteBytes(bytes, count);
                reference.Append(bytes, count);
                steps.push_back({0, 0, count * 8});
                break;
            }
            case 5: {
                const bool bit = random() & 1;
                s.Write(bit);
                reference.bits.push_back(bit);
                steps.push_back({0, 0, 1});
                break;
            }
            case 6: { // a transform's state: three runs of floats in one call
                struct Run3
                {
                    float v[3];
                };
                struct Run4
                {
                    float v[4];
                };
                Run3 position, scale;
                Run4 rotation;
                for (float& f : position.v)
                    f = randomFloat();
                for (float& f : rotation.v)
                    f = randomFloat();
                for (float& f : scale.v)
                    f = randomFloat();
                s.WriteFloatRuns(position, rotation, scale);
                for (const float* run : {position.v, rotation.v, scale.v})
                    for (int k = 0; k < (run == rotation.v ? 4 : 3); ++k)
                        reference.AppendValue(run[k]), steps.push_back(rawOf(run[k]));
                break;
            }
            default: { // a few bits, right aligned, to move the offset
                const uint32_t n = 1 + random() % 7;
                const uint8_t value = static_cast<uint8_t>(random() & ((1u << n) - 1));
                s.WriteBits(&value, n);
                for (uint32_t b = 0; b < n; ++b)
                    reference.bits.push_back((value >> (n - 1 - b)) & 1);
                steps.push_back({0, 0, n});
                break;
            }
            }
        }
        ASSERT_EQ(s.GetNumberOfBitsUsed(), reference.bits.size()) << "round " << round;
        ASSERT_EQ(Bytes(s), reference.Bytes()) << "round " << round;

        for (const Step& step : steps)
        {
            uint64_t raw = 0;
            bool ok = false;
            switch (step.size)
            {
            case 0: ok = s.IgnoreBits(step.skipBits); break;
            case 1: { uint8_t v = 0; ok = s.Read(v); raw = v; break; }
            case 2: { uint16_t v = 0; ok = s.Read(v); raw = v; break; }
            case 4: { float v = 0; ok = s.Read(v); std::memcpy(&raw, &v, 4); break; }
            default: { double v = 0; ok = s.Read(v); std::memcpy(&raw, &v, 8); break; }
            }
            ASSERT_TRUE(ok) << "round " << round;
            ASSERT_EQ(raw, step.raw) << "round " << round;
        }
        EXPECT_EQ(s.GetNumberOfUnreadBits(), 0u);
    }
}
