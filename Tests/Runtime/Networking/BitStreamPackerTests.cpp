/*
 * Checks how values are packed into a bit stream and read back, in two modes. The plain packer
 * writes values in full. The delta packer is also given the state left by the previous message,
 * puts a one-bit marker before an int or float, sends the value only if it differs enough, and
 * builds the state for the next message. Sender and receiver must each keep that state and hand it
 * on from message to message, so several tests compare the two copies byte by byte.
 */
#include "Runtime/Networking/BitStreamPacker.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tarne
{
namespace
{
// One message of a delta exchange: its bits, and the state the next message is compared against.
struct DeltaRound
{
    PeerKit::BitStream stream;
    std::vector<uint8_t> newState;
};
} // namespace

TEST(BitStreamPacker, PlainValuesTravelInFullInNetworkOrder)
{
    PeerKit::BitStream s;
    BitStreamPacker writer(s, false);
    bool b = true;
    char c = 'A';
    int i = 0x01020304;
    float f = 2.0f;
    NetworkViewID id = NetworkViewID::MakeAllocatedID(5);
    Vector3f v(1, 2, 3);
    Quaternionf q(0, 0, 0, 1);
    writer.Serialize(b);
    writer.Serialize(c);
    writer.Serialize(i);
    // The tolerance has no effect in the plain packer, and the float still takes its 32 bits.
    writer.Serialize(f, 0.5f);
    writer.Serialize(id);
    writer.Serialize(v, 0);
    writer.Serialize(q, 0);
    EXPECT_TRUE(writer.HasChanged());
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 1u + 8 + 32 + 32 + 16 + 96 + 128);
    // The bool takes one bit and nothing is padded to a byte, so the first byte is 1 followed by
    // 0100000, the top seven bits of 'A'.
    EXPECT_EQ(s.GetData()[0], 0xA0); // 1, then 'A' = 0x41 from the second bit
    s.ResetReadPointer();
    BitStreamPacker reader(s, true);
    bool b2 = false;
    char c2 = 0;
    int i2 = 0;
    float f2 = 0;
    NetworkViewID id2;
    Vector3f v2(0, 0, 0);
    Quaternionf q2(1, 1, 1, 1);
    reader.Serialize(b2);
    reader.Serialize(c2);
    reader.Serialize(i2);
    reader.Serialize(f2, 0.5f);
    reader.Serialize(id2);
    reader.Serialize(v2, 0);
    reader.Serialize(q2, 0);
    EXPECT_TRUE(reader.HasReadOK());
    EXPECT_TRUE(b2);
    EXPECT_EQ(c2, 'A');
    EXPECT_EQ(i2, i);
    EXPECT_EQ(f2, f);
    EXPECT_EQ(id2, id);
    EXPECT_EQ(v2, v);
    EXPECT_EQ(q2.w, 1.0f);
    // The 313 bits written leave at most 7 spare bits in the last byte, too few for an int. The
    // read fails, clears HasReadOK and leaves the variable as it was.
    int extra = 42;
    reader.Serialize(extra);
    EXPECT_FALSE(reader.HasReadOK());
    EXPECT_EQ(extra, 42);
}

TEST(BitStreamPacker, TransformStateWritesWhatItsThreePartsWrite)
{
    // Plain and delta packers, from a byte boundary and off it; the delta one against a previous
    // state where only the rotation's y and the scale moved beyond their deltas.
    const Vector3f position(1.5f, -2.0f, 3.25f), scale(1, 2, 1);
    const Quaternionf rotation(0, 0.38268343f, 0, 0.9238795f);
    std::vector<uint8_t> previous;
    {
        PeerKit::BitStream first;
        BitStreamPacker p(first, &previous, nullptr, 0, false);
        Vector3f a = position, c(1, 1, 1);
        // The y of 0.3 is about 0.083 away from the 0.3827 sent later, far above the tolerance of
        // 0.0001.
        Quaternionf b(0, 0.3f, 0, 0.9238795f);
        p.Serialize(a, 0.00001f);
        p.Serialize(b, 0.0001f);
        p.Serialize(c, 0.00001f);
    }
    for (const bool delta : {false, true})
        for (const int leadingBits : {0, 3, 8})
        {
            PeerKit::BitStream byParts, whole;
            std::vector<uint8_t> stateByParts, stateWhole;
            // Both streams get the same leading bits, so 3 starts the packers inside a byte and 8
            // starts them on the boundary after one.
            for (int k = 0; k < leadingBits; ++k)
                byParts.Write(k % 2 == 0), whole.Write(k % 2 == 0);
            const uint32_t previousSize = static_cast<uint32_t>(previous.size());
            BitStreamPacker a = delta ? BitStreamPacker(byParts, &stateByParts, previous.data(), previousSize, false)
                                      : BitStreamPacker(byParts, false);
            BitStreamPacker b = delta ? BitStreamPacker(whole, &stateWhole, previous.data(), previousSize, false)
                                      : BitStreamPacker(whole, false);
            // Serialize takes its values by reference and can write to them, so each packer gets
            // copies of its own.
            Vector3f p1 = position, s1 = scale, p2 = position, s2 = scale;
            Quaternionf r1 = rotation, r2 = rotation;
            a.Serialize(p1, 0.00001f);
            a.Serialize(r1, 0.0001f);
            a.Serialize(s1, 0.00001f);
            b.SerializeTransformState(p2, r2, s2, 0.00001f, 0.0001f, 0.00001f);
            SCOPED_TRACE(testing::Message() << "delta " << delta << ", leading bits " << leadingBits);
            ASSERT_EQ(whole.GetNumberOfBitsUsed(), byParts.GetNumberOfBitsUsed());
            EXPECT_EQ(std::memcmp(whole.GetData(), byParts.GetData(), whole.GetNumberOfBytesUsed()), 0);
            EXPECT_EQ(stateWhole, stateByParts);
            EXPECT_TRUE(b.HasChanged());
        }
}

TEST(BitStreamPacker, DeltaCostsOneBitForUnchangedValuesAndComparesAgainstZeroPastThePrevious)
{
    // First message: no previous state; 0 at a new position counts as unchanged.
    DeltaRound first;
    {
        BitStreamPacker p(first.stream, &first.newState, nullptr, 0, false);
        int a = 7, zero = 0;
        bool flag = true;
        p.Serialize(a);
        p.Serialize(zero);
        p.Serialize(flag);
        EXPECT_TRUE(p.HasChanged());
    }
    // The 7 costs a marker and 32 bits, the unchanged 0 only its marker, and the bool its single
    // bit. The state still holds all three in full, 4 + 4 + 1 = 9 bytes.
    EXPECT_EQ(first.stream.GetNumberOfBitsUsed(), 33u + 1 + 1);
    EXPECT_EQ(first.newState.size(), 9u);
    // Second message: the same values cost a bit each; a bool always costs exactly one.
    DeltaRound second;
    {
        BitStreamPacker p(second.stream, &second.newState, first.newState.data(),
                          static_cast<uint32_t>(first.newState.size()), false);
        int a = 7, zero = 0;
        bool flag = true;
        p.Serialize(a);
        p.Serialize(zero);
        p.Serialize(flag);
        EXPECT_FALSE(p.HasChanged());
    }
    EXPECT_EQ(second.stream.GetNumberOfBitsUsed(), 3u);
    // The receiver in step: its previous state comes from reading the first message.
    std::vector<uint8_t> received;
    {
        BitStreamPacker r(first.stream, &received, nullptr, 0, true);
        // The variables start with wrong values on purpose. The 5 must become 0 although no value
        // was sent for it, because the receiver has no previous state there and takes zero.
        int a = 0, zero = 5;
        bool flag = false;
        r.Serialize(a);
        r.Serialize(zero);
        r.Serialize(flag);
        EXPECT_EQ(a, 7);
        EXPECT_EQ(zero, 0);
        EXPECT_TRUE(flag);
    }
    EXPECT_EQ(received, first.newState);
}

// The state keeps the value last sent, not the value last seen. Against the initial 0, the values
// 0.4 and 0.8 stay within 1.0 and cost one bit each, and 1.2 exceeds it and goes out with 33. Were
// the state updated each time, steps of 0.4 would never be sent.
TEST(BitStreamPacker, SmallFloatChangesAccumulateUntilTheySend)
{
    std::vector<uint8_t> senderState, receiverState;
    float value = 0, received = 0;
    std::vector<uint32_t> bits;
    for (int message = 0; message < 3; ++message)
    {
        value += 0.4f;
        PeerKit::BitStream s;
        std::vector<uint8_t> next;
        BitStreamPacker w(s, &next, senderState.data(), static_cast<uint32_t>(senderState.size()), false);
        float sent = value;
        w.Serialize(sent, 1.0f);
        // The writer compares against senderState while it serializes, so the new state may
        // replace it only afterwards.
        senderState.swap(next);
        bits.push_back(s.GetNumberOfBitsUsed());
        std::vector<uint8_t> nextReceived(receiverState.size(), 0);
        BitStreamPacker r(s, &nextReceived, receiverState.data(), static_cast<uint32_t>(receiverState.size()), true);
        r.Serialize(received, 1.0f);
        receiverState.swap(nextReceived);
    }
    EXPECT_EQ(bits, (std::vector<uint32_t>{1, 1, 33}));
    EXPECT_FLOAT_EQ(received, 1.2f);
    float remembered;
    std::memcpy(&remembered, senderState.data(), 4);
    EXPECT_FLOAT_EQ(remembered, 1.2f);
    EXPECT_EQ(senderState, receiverState);
}

// A marker that cannot be read counts as unchanged. The ints keep their previous values and the
// new state equals the old one, so a cut-off message is reported by HasReadOK but does not disturb
// the state.
TEST(BitStreamPacker, ExhaustedDeltaMarkersYieldThePreviousValues)
{
    std::vector<uint8_t> previous(8, 0);
    const int a = 11, b = 22;
    std::memcpy(previous.data(), &a, 4);
    std::memcpy(previous.data() + 4, &b, 4);
    PeerKit::BitStream empty;
    std::vector<uint8_t> next;
    BitStreamPacker r(empty, &next, previous.data(), 8, true);
    int x = 0, y = 0;
    r.Serialize(x);
    r.Serialize(y);
    EXPECT_FALSE(r.HasReadOK());
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
    EXPECT_EQ(next, previous);
}
} // namespace Tarne
