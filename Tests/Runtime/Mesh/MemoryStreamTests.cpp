#include "Runtime/Mesh/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
TEST(CookingStream, GrowsByAPageForSmallStoresAndByTwiceTheSizeForLargeOnes)
{
    MemoryStream stream(nullptr, 0);
    const std::vector<uint8_t> ten(10, 7), large(5000, 9);
    stream.storeBuffer(ten.data(), 10);
    EXPECT_EQ(stream.GetCapacity(), 4096u);
    stream.storeBuffer(large.data(), 5000);
    EXPECT_EQ(stream.GetCapacity(), 4096u + 10000u);
    EXPECT_EQ(stream.GetSize(), 5010u);
    EXPECT_EQ(stream.GetData()[9], 7);
    EXPECT_EQ(stream.GetData()[10], 9);
    // A store that exactly reaches the capacity grows as well.
    MemoryStream exact(nullptr, 8);
    exact.storeBuffer(large.data(), 8);
    EXPECT_EQ(exact.GetCapacity(), 8u + 4096u);
}

TEST(CookingStream, ScalarsReadBackInTheirOrder)
{
    MemoryStream stream;
    stream.storeByte(0xAB).storeWord(0x1234).storeDword(0xDEADBEEF).storeFloat(1.5f).storeDouble(-2.25);
    EXPECT_EQ(stream.readByte(), 0xAB);
    EXPECT_EQ(stream.readWord(), 0x1234);
    EXPECT_EQ(stream.readDword(), 0xDEADBEEFu);
    EXPECT_EQ(stream.readFloat(), 1.5f);
    EXPECT_EQ(stream.readDouble(), -2.25);
    EXPECT_FALSE(stream.hasFailed());
}

TEST(CookingStream, AReadPastTheWrittenSizeFailsAndLeavesTheDestination)
{
    // The capacity is 4096 after one store, but only four bytes were written.
    MemoryStream stream;
    stream.storeDword(42);
    uint8_t out[8];
    std::memset(out, 0x5A, sizeof(out));
    stream.readBuffer(out, 8);
    EXPECT_TRUE(stream.hasFailed());
    EXPECT_EQ(stream.GetReadPosition(), 0u);
    for (uint8_t b : out)
        EXPECT_EQ(b, 0x5A);
    stream.Rewind();
    EXPECT_EQ(stream.readDword(), 42u);
    EXPECT_EQ(stream.readByte(), 0); // the failed read's zero value
    EXPECT_TRUE(stream.hasFailed());
}

TEST(CookingStream, ABorrowedBufferIsWrittenInPlaceAndNeverFreedWhenTheStreamGrows)
{
    std::vector<uint8_t> caller(16, 0);
    {
        MemoryStream stream(caller.data(), 16);
        EXPECT_FALSE(stream.OwnsBuffer());
        stream.storeDword(0x01020304);
        EXPECT_EQ(stream.GetData(), caller.data());
        const std::vector<uint8_t> more(20, 3);
        stream.storeBuffer(more.data(), 20); // past the borrowed block: an owned copy takes over
        EXPECT_TRUE(stream.OwnsBuffer());
        EXPECT_NE(stream.GetData(), caller.data());
        EXPECT_EQ(stream.GetSize(), 24u);
        EXPECT_EQ(stream.readDword(), 0x01020304u);
    }
    // The caller's block is intact (the sanitizer pass would catch a free of it).
    uint32_t first;
    std::memcpy(&first, caller.data(), 4);
    EXPECT_EQ(first, 0x01020304u);
}
} // namespace
} // namespace Tarne
