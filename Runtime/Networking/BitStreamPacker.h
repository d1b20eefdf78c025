#pragma once
// Reads or writes the typed values of one message through a bit stream, with the same calls in
// both directions. A delta packer (one given a new state) compares every value with the slot at
// the same position of the previous state and sends one 0 bit instead of a value close enough to
// it, building the new remembered state as it goes; sender and receiver stay in step because both
// make the same calls in the same order. The remembered state never travels.
//
// Remembered slots, native little-endian: bool and char 1 byte, int and float 4, view id 12
// (prefix, id, type), Vector3 12, Quaternion 16. Slots past the end of the previous state read
// as zero.

#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/PeerKit/BitStream.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tarne
{
class BitStreamPacker
{
public:
    // Delta packer; previous may be null with size 0. The new state is written from its start.
    BitStreamPacker(PeerKit::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previous,
                    uint32_t previousSize, bool reading);
    BitStreamPacker(PeerKit::BitStream& stream, bool reading);

    void Serialize(bool& value);
    void Serialize(char& value);
    void Serialize(int& value);
    void Serialize(NetworkViewID& value);
    // A plain writer's floats are the hot path of state packing: inline stores into the stream.
    void Serialize(float& value, float maxDelta)
    {
        if (m_PlainWriter)
        {
            m_Stream.Write(value);
            m_Changed = true;
            return;
        }
        SerializeFloat(value, maxDelta);
    }
    void Serialize(Vector3f& value, float maxDelta)
    {
        if (m_PlainWriter)
        {
            m_Stream.WriteValues(value.x, value.y, value.z);
            m_Changed = true;
            return;
        }
        SerializeComponents(value, maxDelta);
    }
    void Serialize(Quaternionf& value, float maxDelta)
    {
        if (m_PlainWriter)
        {
            m_Stream.WriteValues(value.x, value.y, value.z, value.w);
            m_Changed = true;
            return;
        }
        SerializeComponents(value, maxDelta);
    }
    // A transform's state (local position, rotation, scale) in one call, on the wire exactly as
    // the three calls above in that order. A plain writer sends its ten floats under one bound
    // check, which is what keeps packing many states close to copying them.
    void SerializeTransformState(Vector3f& position, Quaternionf& rotation, Vector3f& scale, float positionDelta,
                                 float rotationDelta, float scaleDelta)
    {
        if (m_PlainWriter)
        {
            // Components in memory order are the wire order.
            static_assert(offsetof(Vector3f, z) == 8 && offsetof(Quaternionf, w) == 12);
            // Marked first, so that the stream's out-of-line path is the last call (a jump).
            m_Changed = true;
            m_Stream.WriteFloatRuns(position, rotation, scale);
            return;
        }
        SerializeTransformStateSlow(position, rotation, scale, positionDelta, rotationDelta, scaleDelta);
    }
    // Plain packers only; the caller sends the count first.
    void SerializeBytes(uint8_t* bytes, uint32_t count);

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    bool HasChanged() const { return m_Changed; }
    bool HasReadOK() const { return m_Success; }

private:
    // Out of line, so the plain writers above stay small enough to inline.
    void SerializeFloat(float& value, float maxDelta);
    void SerializeComponents(Vector3f& value, float maxDelta);
    void SerializeComponents(Quaternionf& value, float maxDelta);
    void SerializeTransformStateSlow(Vector3f& position, Quaternionf& rotation, Vector3f& scale, float positionDelta,
                                     float rotationDelta, float scaleDelta);
    bool IsDelta() const { return m_NewState != nullptr; }
    // The previous slot at the read position (zeros past the end); advances the position.
    void ReadPrevious(void* slot, uint32_t size);
    void AppendState(const void* slot, uint32_t size);
    template <class T, class Equal, class Write, class Read>
    void SerializeValue(T& value, Equal equal, Write write, Read read);

    PeerKit::BitStream& m_Stream;
    uint32_t m_ReadPosition = 0;
    const uint8_t* m_Previous = nullptr;
    uint32_t m_PreviousSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    uint32_t m_WritePosition = 0;
    bool m_Changed = false;
    bool m_Reading;
    bool m_Success = true;
    // Neither reading nor delta: the one test of the inline float writers.
    bool m_PlainWriter;
};
} // namespace Tarne
