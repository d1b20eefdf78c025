#include "Runtime/Networking/PeerKit/StringCompressor.h"

#include <gtest/gtest.h>

using namespace Tarne::PeerKit;

TEST(PeerStringCoder, RoundTripsTextAndEveryByteValue)
{
    const StringCompressor& coder = StringCompressor::Instance();
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    for (const std::string& text : {std::string(), std::string("Hello, hero of Tarne!"), all})
    {
        BitStream s;
        s.Write(true);
        coder.EncodeString(text, 4096, s);
        s.Write<uint16_t>(0xBEEF);
        bool pad;
        s.Read(pad);
        std::string back = "junk";
        ASSERT_TRUE(coder.DecodeString(back, 4096, s));
        EXPECT_EQ(back, text);
        uint16_t after = 0;
        ASSERT_TRUE(s.Read(after));
        EXPECT_EQ(after, 0xBEEF);
    }
}

TEST(PeerStringCoder, EnglishTextCostsLessThanItsBytes)
{
    BitStream s;
    const std::string text = "the quick brown fox jumps over the lazy dog";
    StringCompressor::Instance().EncodeString(text, 4096, s);
    EXPECT_LT(s.GetNumberOfBitsUsed(), text.size() * 6);
    for (int c = 0; c < 256; ++c)
        EXPECT_LE(StringCompressor::Instance().CodeLength(static_cast<uint8_t>(c)), 32u);
}

TEST(PeerStringCoder, CutsTextAtTheCharacterLimit)
{
    const StringCompressor& coder = StringCompressor::Instance();
    for (size_t size : {size_t(4095), size_t(4096), size_t(5000)})
    {
        BitStream s;
        coder.EncodeString(std::string(size, 'a'), 4096, s);
        std::string back;
        ASSERT_TRUE(coder.DecodeString(back, 4096, s)) << size;
        EXPECT_EQ(back.size(), 4095u) << size;
    }
    // A sender with a larger limit: the receiver refuses what passes its own.
    BitStream s;
    coder.EncodeString(std::string(5000, 'a'), 10000, s);
    std::string back;
    EXPECT_FALSE(coder.DecodeString(back, 4096, s));
}

TEST(PeerStringCoder, RefusesCountsBeyondTheStreamAndCodesCutShort)
{
    const StringCompressor& coder = StringCompressor::Instance();
    BitStream claim;
    claim.WriteCompressed(1000); // 1000 coded bits announced, none present
    std::string back;
    EXPECT_FALSE(coder.DecodeString(back, 4096, claim));

    BitStream whole;
    coder.EncodeString("zq", 4096, whole); // rare letters have long codes
    whole.ResetReadPointer();
    uint32_t bits = 0;
    ASSERT_TRUE(whole.ReadCompressed(bits));
    BitStream cut;
    cut.WriteCompressed(bits - 1);
    cut.WriteUnreadBitsOf(whole);
    EXPECT_FALSE(coder.DecodeString(back, 4096, cut));
}
