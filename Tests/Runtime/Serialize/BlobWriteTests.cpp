/*
 * Checks the byte image BlobWrite builds in a vector, where pointers become offsets counted from
 * their own position. Transfer reserves room for a structure, fills its fields in order and
 * appends what its pointers refer to behind it. Other tests call Push and the write methods by
 * hand to look at alignment, pointer width and byte order before the contexts are unwound.
 */
#include "Runtime/Serialize/BlobWrite.h"

#include <gtest/gtest.h>

namespace Tarne
{
namespace
{
using Bytes = std::vector<uint8_t>;

struct Leaf
{
    static constexpr std::string_view kTypeName = "Leaf";
    uint32_t value = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
    }
};

struct Node
{
    static constexpr std::string_view kTypeName = "Node";
    // id, the offset pointer and its cache slot, tail.
    static constexpr uint32_t kBlobSize = 16;
    uint32_t id = 0;
    // Not owned; the blob reads through it during the transfer, so the leaf must live until then.
    Leaf* leaf = nullptr;
    uint32_t tail = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(id, "id");
        transfer.TransferOffsetPtr(leaf, "leaf");
        transfer.Transfer(tail, "tail");
    }
};

// Copies the bytes because a position in the vector need not be aligned for an int. The caller
// must leave four bytes after it.
int32_t Int32At(const Bytes& bytes, size_t position)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + position, sizeof(value));
    return value;
}
} // namespace

TEST(BlobWrite, PointersAreStoredRelativeToThemselves)
{
    Leaf leaf{0xABCD};
    Node node{7, &leaf, 9};
    Bytes out;
    BlobWrite blob(out, 0, BlobWrite::kRunningPlatform);
    blob.Transfer(node, "Base");
    // Node: id at 0, offset at 4, cache slot at 8, tail at 12; the leaf at 16.
    ASSERT_EQ(out.size(), 20u);
    EXPECT_EQ(Int32At(out, 0), 7);
    // The leaf starts at 16 and the pointer field at 4, so the stored offset is 12.
    EXPECT_EQ(Int32At(out, 4), 16 - 4);
    EXPECT_EQ(Int32At(out, 12), 9);
    EXPECT_EQ(Int32At(out, 16), 0xABCD);
    EXPECT_TRUE(blob.GetContexts().empty());
}

TEST(BlobWrite, ANullPointerStoresZeroAndPushesNothing)
{
    Node node{1, nullptr, 2};
    Bytes out;
    BlobWrite blob(out, 0, BlobWrite::kRunningPlatform);
    blob.Transfer(node, "Base");
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(Int32At(out, 4), 0);
    EXPECT_FALSE(blob.IsAllocatingNext());
}

TEST(BlobWrite, PushAlignsTheStructureAndZeroFillsTheGap)
{
    Bytes out(20, 0xEE);
    BlobWrite blob(out, 0, BlobWrite::kRunningPlatform);
    blob.Push(12, nullptr, 16);
    ASSERT_EQ(out.size(), 44u);
    // From 20 the next multiple of 16 is 32, and 12 more bytes end at 44. The zero check covers
    // both the gap and the new structure, while the old 20 bytes are left out.
    EXPECT_EQ(blob.GetContexts().back().offset, 32u);
    EXPECT_TRUE(std::all_of(out.begin() + 20, out.end(), [](uint8_t b) { return b == 0; }));
}

TEST(BlobWrite, PointerWidthAndByteOrderFollowTheTarget)
{
    struct Case
    {
        const char* what;
        int target;
        uint32_t options;
        Bytes stored;  // the pointer's bytes at the structure start
        uint32_t step; // write-position advance
    };
    const Case cases[] = {
        {"64-bit, swapped", 19, BlobWrite::kSwapEndianess, {0, 0, 0, 0, 0, 0, 0, 0x10}, 8},
        {"64-bit, machine order", 24, 0, {0x10, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"32-bit, swapped", 9, BlobWrite::kSwapEndianess, {0, 0, 0, 0x10}, 4},
        {"running platform reserves a cache slot", BlobWrite::kRunningPlatform, 0, {0x10, 0, 0, 0}, 8},
    };
    for (const Case& c : cases)
    {
        Bytes out;
        BlobWrite blob(out, c.options, c.target);
        // Reserves 16 zeroed bytes, more than the widest pointer needs, and pushes the target of
        // the pointer to position 16.
        blob.Push(16, nullptr, 4);
        blob.WriteOffsetPtr(true, 4); // the target goes at 16: offset 16 from position 0
        EXPECT_TRUE(std::equal(c.stored.begin(), c.stored.end(), out.begin())) << c.what;
        EXPECT_EQ(blob.GetContexts().back().writePosition, c.step) << c.what;
        EXPECT_TRUE(blob.IsAllocatingNext()) << c.what;
    }
}

TEST(BlobWrite, SwappedValuesAreByteReversed)
{
    Bytes out;
    BlobWrite blob(out, BlobWrite::kSwapEndianess, 19);
    blob.Push(8, nullptr, 4);
    blob.WriteValue<uint16_t>(0x0102);
    // The first value ends at 2, so two bytes are skipped and keep the zeros from Push.
    blob.WriteValue<uint32_t>(0x03040506); // aligned to 4 first
    EXPECT_EQ(out, (Bytes{1, 2, 0, 0, 3, 4, 5, 6}));
}
} // namespace Tarne
