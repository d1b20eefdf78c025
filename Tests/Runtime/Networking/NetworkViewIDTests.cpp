/*
 * Pins down the wire form of view ids and the bookkeeping that hands them out in batches. The
 * first group packs ids to exact bits, reads them back and probes the limits and short streams.
 * The second drives the allocator alone, without a manager or sockets: Reset sets the batch size
 * and the minimum stock, batches are then assigned or received, and allocation, ownership and
 * requests follow from them. An id belongs to the batch found by dividing it by the batch size.
 */
#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/NetworkViewIDAllocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tarne
{
namespace
{
NetworkViewID Scene(uint32_t id, uint32_t prefix)
{
    NetworkViewID v = NetworkViewID::MakeSceneID(id);
    v.SetLevelPrefix(prefix);
    return v;
}

std::vector<uint8_t> Packed(const NetworkViewID& id)
{
    PeerKit::BitStream s;
    NetworkViewID::Pack(id, s);
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}

// Gives the exact bit count, which Packed hides by rounding up to bytes; 0 means that Pack wrote
// nothing.
uint32_t PackedBits(const NetworkViewID& id)
{
    PeerKit::BitStream s;
    NetworkViewID::Pack(id, s);
    return s.GetNumberOfBitsUsed();
}
} // namespace

TEST(NetworkViewID, PacksToTheDocumentedBytesAndBack)
{
    // A leading 0 bit selects the 16-bit form, and the next bit is 1 for an allocated id. Values
    // go low byte first: for 5 the bits are 0, 1, 00000101, 000000, which gives 0x41 0x40. A scene
    // id puts a 4-bit prefix before its 10-bit id. The 32-bit form starts with 1, 0 and the type
    // bit, then holds a 29-bit allocated id or a 15-bit prefix and a 14-bit scene id.
    const struct
    {
        NetworkViewID id;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {NetworkViewID::MakeAllocatedID(5), {0x41, 0x40}},
        {NetworkViewID::MakeAllocatedID(1000), {0x7A, 0x03}},
        {NetworkViewID::MakeAllocatedID(20000), {0xA4, 0x09, 0xC0, 0x00}},
        {Scene(3, 1), {0x04, 0x0C}},
        {Scene(700, 2), {0x0A, 0xF2}},
        {Scene(5, 20), {0x82, 0x80, 0x01, 0x40}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Packed(c.id), c.bytes) << c.id.ToString();
        // Not byte-aligned: the form starts wherever the stream stands.
        PeerKit::BitStream s;
        // One extra bit in front shifts the whole id off the byte boundary.
        s.Write(true);
        NetworkViewID::Pack(c.id, s);
        bool pad;
        s.Read(pad);
        NetworkViewID back;
        ASSERT_TRUE(NetworkViewID::Unpack(s, back));
        EXPECT_EQ(back, c.id) << c.id.ToString();
    }
}

TEST(NetworkViewID, PicksTheFormAtItsLimitsAndWritesNothingOutsideThem)
{
    // The limits are the field widths: 16383 is 14 bits and 536870911 is 29 bits for allocated
    // ids. For scene ids 1023 and 15 fill the short form, 16383 and 32767 the long one. Exceeding
    // either field is enough to move to the next form, or to write nothing.
    const struct
    {
        NetworkViewID id;
        uint32_t bits;
    } cases[] = {
        {NetworkViewID::MakeAllocatedID(16383), 16},   {NetworkViewID::MakeAllocatedID(16384), 32},
        {NetworkViewID::MakeAllocatedID(536870911), 32}, {NetworkViewID::MakeAllocatedID(536870912), 0},
        {Scene(1023, 15), 16},                         {Scene(1024, 15), 32},
        {Scene(1023, 16), 32},                         {Scene(16383, 32767), 32},
        {Scene(16384, 0), 0},                          {Scene(5, 32768), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackedBits(c.id), c.bits) << c.id.ToString();
    // Any nonzero type is a scene id on the wire.
    NetworkViewID odd;
    PeerKit::BitStream s;
    s.Write<uint8_t>(0x00);
    s.Write<uint8_t>(0x03);
    ASSERT_TRUE(NetworkViewID::Unpack(s, odd));
    EXPECT_TRUE(odd.IsSceneID());
}

TEST(NetworkViewID, UnpackFailsOnShortStreamsAndSkipsTheWideForm)
{
    const uint8_t longForm[2] = {0x80, 0x00}; // says 32 bits, holds 16
    PeerKit::BitStream shortLong(longForm, 2);
    // Starts out nonzero to show that a failed Unpack resets the output and does not leave the old
    // id in place.
    NetworkViewID id = NetworkViewID::MakeAllocatedID(9);
    EXPECT_FALSE(NetworkViewID::Unpack(shortLong, id));
    EXPECT_EQ(id, NetworkViewID());

    const uint8_t one[1] = {0x41};
    PeerKit::BitStream tooShort(one, 1);
    EXPECT_FALSE(NetworkViewID::Unpack(tooShort, id));

    const uint8_t wide[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    PeerKit::BitStream wideForm(wide, 8);
    ASSERT_TRUE(NetworkViewID::Unpack(wideForm, id));
    EXPECT_EQ(id.GetID(), 0u);
    EXPECT_EQ(id.GetLevelPrefix(), 0u);
    // Only the three leading bits are consumed, yet all 64 must be present: the same bytes cut to
    // seven fail.
    EXPECT_EQ(wideForm.GetReadOffset(), 3u);
    PeerKit::BitStream wideShort(wide, 7);
    EXPECT_FALSE(NetworkViewID::Unpack(wideShort, id));
}

TEST(NetworkViewID, TextAndEquality)
{
    EXPECT_EQ(NetworkViewID().ToString(), "AllocatedID: 0");
    EXPECT_EQ(NetworkViewID::MakeAllocatedID(77).ToString(), "AllocatedID: 77");
    EXPECT_EQ(Scene(12, 3).ToString(), "SceneID: 12 Level Prefix: 3");
    EXPECT_NE(Scene(12, 3), Scene(12, 4));
    EXPECT_NE(Scene(12, 0), NetworkViewID::MakeAllocatedID(12));
    EXPECT_EQ(Scene(12, 3), Scene(12, 3));
}

TEST(ViewIDAllocator, ServerHandsOutBatchZeroWithoutIdZero)
{
    NetworkViewIDAllocator allocator;
    // Batch 0 covers ids 0 to 49, but 0 is the unassigned id, so 49 can be given out. The fiftieth
    // call returns the default id.
    allocator.Reset(50, 100, 0, -1);
    allocator.AddServerBatch(allocator.AssignBatch(0));
    for (uint32_t expected = 1; expected <= 49; ++expected)
        ASSERT_EQ(allocator.AllocateViewID(), NetworkViewID::MakeAllocatedID(expected));
    EXPECT_EQ(allocator.AllocateViewID(), NetworkViewID());
    EXPECT_TRUE(allocator.GetFreeRanges().empty());
}

TEST(ViewIDAllocator, OwnersOnServerAndClient)
{
    NetworkViewIDAllocator server;
    server.Reset(50, 100, 0, -1);
    EXPECT_EQ(server.AssignBatch(0), 0u);
    EXPECT_EQ(server.AssignBatch(4), 1u);
    // With 50 ids to a batch, 60 falls in batch 1, which player 4 holds, and 100 falls in batch 2,
    // which nobody holds yet. Scene ids belong to player 0 whatever their number.
    EXPECT_EQ(server.FindOwner(NetworkViewID::MakeAllocatedID(60)), 4);
    EXPECT_EQ(server.FindOwner(NetworkViewID::MakeAllocatedID(10)), 0);
    EXPECT_EQ(server.FindOwner(NetworkViewID::MakeAllocatedID(100)), -1);
    EXPECT_EQ(server.FindOwner(NetworkViewID::MakeSceneID(100)), 0);

    NetworkViewIDAllocator client;
    client.Reset(50, 100, 0, 7);
    client.ReceiveBatch(3);
    // A client knows only its own batches: 160 / 50 = 3 is its own, and anything else counts as
    // player 0's. Batch 3 starts at 3 * 50 = 150.
    EXPECT_EQ(client.FindOwner(NetworkViewID::MakeAllocatedID(160)), 7);
    EXPECT_EQ(client.FindOwner(NetworkViewID::MakeAllocatedID(40)), 0);
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::MakeAllocatedID(150));

    // A hostile batch size of 0 owns nothing and divides nothing.
    NetworkViewIDAllocator zero;
    zero.Reset(0, 100, 0, 1);
    zero.ReceiveBatch(2);
    EXPECT_EQ(zero.FindOwner(NetworkViewID::MakeAllocatedID(5)), 0);
    EXPECT_EQ(zero.GetBatchesToRequest(), 0);
}

TEST(ViewIDAllocator, BatchesToRequestCountWhatIsInHandAndInFlight)
{
    NetworkViewIDAllocator allocator;
    allocator.Reset(50, 100, 0, 1);
    EXPECT_EQ(allocator.GetBatchesToRequest(), 2);
    allocator.ReceiveBatch(1);
    for (int i = 0; i < 20; ++i)
        allocator.AllocateViewID(); // 30 left
    allocator.AddBatchesInFlight(1);
    // In hand are 30 and in flight 50, so 20 of the wanted 100 are lacking, and that rounds up to
    // one batch. A second batch in flight makes 130 and ends the need.
    EXPECT_EQ(allocator.GetBatchesToRequest(), 1);
    allocator.AddBatchesInFlight(1);
    EXPECT_EQ(allocator.GetBatchesToRequest(), 0);
}
} // namespace Tarne
